#pragma once
// Present: puts a drawn frame on the screen. Either the buffers are swapped (the back
// buffer's content is then undefined), or, where the platform can copy a part of the
// back buffer into the window (GLX_MESA_copy_sub_buffer, which software GL on X11
// offers), only the changed box is copied and the back buffer keeps the whole frame,
// so the next frame need redraw only what it changes (RenderSystem's damage).

#include "Engine/Render/Damage.h"

struct SDL_Window;

namespace Engine {

class Presenter {
public:
    explicit Presenter(SDL_Window* window);
    // Whether PresentPart works here.
    bool CanPresentPart() const { return part_; }
    // The whole frame, by a swap.
    void Swap();
    // The back buffer's `box` into the window (GL pixels); the back buffer is kept.
    void PresentPart(const PixelBox& box);

private:
    SDL_Window* window_;
    bool part_ = false;
};

}  // namespace Engine
