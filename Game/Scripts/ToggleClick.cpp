/*
 * Loads the stored setting into the toggle at start, then turns its later changes into events.
 */
#include "Game/Scripts/ToggleClick.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

void ToggleClick::OnStart() {
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle) return;
    // Set without notifying, so showing the stored value does not raise switchMusic.
    toggle->SetIsOnWithoutNotify(Prefs::GetMusic());
    Engine::Ref<Engine::Toggle> ref(toggle);
    toggle->onValueChanged.Add(*this, [ref](bool) {
        if (auto* t = ref.Get()) EventBus::switchMusic.Raise(t->IsOn());
    });
}

}  // namespace Game
