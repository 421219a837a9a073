#pragma once
// The windowed front end: an SDL2 window with an OpenGL 3.3 core renderer.
// Runs the frame loop on the given runtime until the window closes.

#include <functional>
#include <string>

namespace Engine {

class InputSystem;
class Runtime;

struct WindowStats {
    double openSeconds = 0;        // from RunWindow's start to the window and GL being ready
    double firstFrameSeconds = 0;  // from RunWindow's start to the first presented frame
    int frames = 0;
    double seconds = 0;  // wall time of the frame loop
    bool vsync = false;  // whether swaps were found to wait for the display
    int drawCalls = 0;   // of the last frame, 3D and UI
    int triangles = 0;
    int stillLayerFrames = 0;  // frames whose still 3D meshes came from the cached layer
    int uiLayerFrames = 0;     // frames whose UI came from the cached layer (whole or patched)
    int partFrames = 0;        // frames that redrew only the box they changed
    int unchangedFrames = 0;   // frames that changed nothing (not drawn)
    double drawnShare = 0.0;   // the mean share of the window a frame redrew
};
struct WindowOptions {
    std::string title = "Game";
    std::string program = "game";  // starts its error lines and names F12 screenshots
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotPath;  // save a PNG after `frames` frames and exit
    int frames = 0;              // 0: run until closed
    bool mute = false;
    // The cached layers (the still 3D scene, the UI); false draws everything every frame.
    bool renderCache = true;
    // Tests: called before each frame of the loop, with the window's GL context current
    // (it may run frames of its own, which draw but do not present).
    std::function<void()> beforeFrame;
    // Called once the window and GL are ready, before anything of the runtime is used (the
    // scene may be built on another thread meanwhile); false ends the run with status 2.
    std::function<bool()> whenOpen;
    // Called once the first frame is on screen: for what the first frame need not wait for
    // (opening the sound device can take a tenth of a second).
    std::function<void()> afterFirstFrame;
    // Benchmarks: no vsync and no frame cap, and figures written to `stats`.
    bool uncapped = false;
    WindowStats* stats = nullptr;
};

// Whether a window can be opened at all (a display on the desktop; always in a browser).
bool DisplayAvailable();

// Returns the process exit code; prints one clear line and returns non-zero
// when no display or no OpenGL 3.3 is available.
// Drawing happens inside runtime.Frame, at its render step; events go to `input`.
int RunWindow(Runtime& runtime, InputSystem& input, const WindowOptions& options);

}  // namespace Engine
