/*
 * A click starts the duck's and the shower's animations side by side, raises the sound event and
 * stores the time.
 */
#include "Game/Scripts/Apply/ApplyWash.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ApplyWash::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    if (auto* o = Engine::Scene::FindWithTag("Shower")) shower = o->GetComponent<Shower>();
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { WashClick(); });
}

void ApplyWash::WashClick() {
    if (auto* d = duck.Get()) d->PlayWashAnimation(true);
    // Independent of the duck: if either object is missing, the other still plays.
    if (auto* s = shower.Get()) s->PlayShowerAnimation(true);
    EventBus::playWashSound.Raise();
    // Marks the start of the wash, since nothing here waits for the animations.
    Prefs::SetLastWashTime(Timestamp::Now());
}

}  // namespace Game
