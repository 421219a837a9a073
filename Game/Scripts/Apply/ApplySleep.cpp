/*
 * A click starts the duck's and the bed's animations together, plays the sound and stores the
 * time.
 */
#include "Game/Scripts/Apply/ApplySleep.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ApplySleep::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    if (auto* o = Engine::Scene::FindWithTag("Bed")) bed = o->GetComponent<Bed>();
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { SleepClick(); });
}

void ApplySleep::SleepClick() {
    if (auto* d = duck.Get()) d->PlaySleepAnimation(true);
    // Only starts the bed's animation; BedBehavior ends it later by passing false.
    if (auto* b = bed.Get()) b->PlayBedAnimation(true);
    EventBus::playSleepSound.Raise();
    // This is the moment of the click, not the end of the sleep.
    Prefs::SetLastSleepTime(Timestamp::Now());
}

}  // namespace Game
