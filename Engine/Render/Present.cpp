/*
 * Finds out once, at construction, whether the current GLX context can copy part of its back
 * buffer; frames then go out by swap or by that copy.
 */
#include "Engine/Render/Present.h"

#include <SDL.h>
#include <epoxy/glx.h>

#include <cstring>

#include "Engine/Log/Log.h"

namespace Engine {

Presenter::Presenter(SDL_Window* window) : window_(window) {
    // Only where SDL made a GLX context (X11 without EGL).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    Display* display = glXGetCurrentDisplay();
    GLXContext context = glXGetCurrentContext();
    // The window's context must already be current here, otherwise part_ stays false and only Swap
    // is of use.
    if (!display || !context || !glXGetCurrentDrawable() || !epoxy_has_glx(display)) return;
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return;
    part_ = epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer");
    if (part_) Log::Info("RENDER: frames without vsync present only what changed (GLX_MESA_copy_sub_buffer)");
}

void Presenter::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Presenter::PresentPart(const PixelBox& box) {
    if (box.Empty()) return;
    // GLX takes the box's lower left corner and size, y counted upwards as in GL, so nothing is
    // flipped.
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), box.x0, box.y0, box.x1 - box.x0,
                         box.y1 - box.y0);
}

}  // namespace Engine
