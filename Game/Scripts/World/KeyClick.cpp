/*
 * Clicks the button on the same object in each frame the key reports as pressed.
 */
#include "Game/Scripts/World/KeyClick.h"

#include "Engine/UI/Button.h"

namespace Game {

void KeyClick::OnFrame() {
    if (!Engine::Input::Pressed(key)) return;
    if (auto* button = GetComponent<Engine::Button>()) button->Click();
}

}  // namespace Game
