/*
 * Adds a click handler at startup that raises playClickSound; an object without a button gets
 * none.
 */
#include "Game/Scripts/Click.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void Click::OnStart() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.Add(*this, [] { EventBus::playClickSound.Raise(); });
}

}  // namespace Game
