#pragma once
// The OpenGL entry points, from the platform's loader: libepoxy on the desktop
// (desktop GL 3.3 core or GLES 3.0), the browser's WebGL 2 through
// <GLES3/gl3.h> on the web. The renderer uses the GLES 3.0 subset of both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Named by desktop-GL paths only (taken when `IsDesktopGl()`), which WebGL never runs.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

// The current context's version as major * 10 + minor, and whether it is desktop GL
// (otherwise GLES / WebGL 2).
int ContextVersion();
bool IsDesktopGl();
// How an offscreen buffer is copied (glBlitFramebuffer) into the window here.
struct WindowCopy {
    // The window's framebuffer is cleared before the copy that starts a frame. A WebGL canvas
    // is cleared after each frame goes to the page, lazily: at the next clear, draw or read.
    // Chromium does not count a blit as one, so the copied pixels were wiped by the draw after
    // it (the still layer came out black, with no GL error).
    bool clearFirst = false;
    // The buffer is drawn upside down and the copy flips it back: llvmpipe then copies depth
    // and stencil as plain memory. A browser's software rasteriser rounds some edge pixels of
    // the upside-down drawing otherwise than the window's, and its copy costs the same.
    bool flipped = true;
    // Whether the still layer is used at all. Software WebGL copies a 1080 x 1920 layer's
    // stencil slower than it draws the room (40 fps with the layer, 56 without, at 60 Hz), and
    // a phone's GPU draws the room in hardware: the browser draws the scene each frame.
    bool stillLayer = true;
};
WindowCopy WindowCopyRules();

}  // namespace Engine::Gl
