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
// Whether the window's framebuffer must be cleared before a copy (glBlitFramebuffer) into it
// starts a frame. A WebGL canvas is cleared after each frame goes to the page, lazily: at the
// frame's first clear, draw or read. Chromium does not count a blit as one, so the copied
// pixels were wiped by the draw after it (the still layer came out black, with no GL error).
bool ClearWindowBeforeCopy();

}  // namespace Engine::Gl
