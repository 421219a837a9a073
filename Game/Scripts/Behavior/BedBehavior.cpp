/*
 * Adds up frame time from state entry and, past BED_TIME, clears the bed's animation flag.
 */
#include "Game/Scripts/Behavior/BedBehavior.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Game/Scripts/Bed.h"

namespace Game {

void BedBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    // Zeroed on each entry, or a second sleep would end at once.
    time = 0.0f;
    bed = Engine::Scene::FindWithTag("Bed");
}

void BedBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > BED_TIME)
        if (auto* b = bed.Get())
            if (auto* component = b->GetComponent<Bed>()) component->PlayBedAnimation(false);
}

}  // namespace Game
