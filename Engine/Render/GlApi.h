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
// Whether the still 3D layer (drawn once, copied into each frame) pays here. Not in a browser:
// software WebGL copies a 1080 x 1920 layer's depth and stencil slower than it draws the room
// (40 fps with the layer, 56 without), and a phone's GPU draws the room in hardware.
// NOTE: were it used there, the canvas must be cleared before the copy: a WebGL canvas is
// cleared lazily after each shown frame, at its next clear, draw or read, and Chromium does not
// count a blit as one, so the first draw after the copy wiped it (a black room, no GL error).
bool StillLayerPays();

}  // namespace Engine::Gl
