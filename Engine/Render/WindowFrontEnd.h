#pragma once
// The windowed front end: an SDL2 window with an OpenGL 3.3 core renderer.
// Runs the frame loop on the given runtime until the window closes.

#include <string>

namespace Engine {

class Runtime;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotPath;  // save a PNG after `frames` frames and exit
    int frames = 0;              // 0: run until closed
    bool mute = false;
};

// Returns the process exit code; prints one clear line and returns non-zero
// when no display or no OpenGL 3.3 is available.
int RunWindow(Runtime& runtime, const WindowOptions& options);

}  // namespace Engine
