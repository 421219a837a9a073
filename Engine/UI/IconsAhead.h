#pragma once
// Paints ahead, on the thread that built the scene, the icons its images show (through
// IconSource), so the first frame only uploads them. Call it before the main thread uses
// the scene (the window's `whenOpen` joins that thread).

namespace Engine {

class Runtime;

void PaintIconsAhead(const Runtime& runtime);

}  // namespace Engine
