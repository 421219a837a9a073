#include <SDL.h>

#include "Engine/Render/Present.h"

namespace Engine {

// NOTE: a WebGL canvas keeps no drawing buffer between frames: every frame is whole.
Presenter::Presenter(SDL_Window* window) : window_(window) {}

void Presenter::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Presenter::PresentPart(const PixelBox&) {}

}  // namespace Engine
