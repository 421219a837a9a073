#include "Engine/Render/MessageBox.h"

#include <SDL.h>

namespace Engine {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    // NOTE: works before SDL_Init and with no window of ours; without a display it fails at once.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace Engine
