/*
 * Finds the hands and the hit button on each entry, disables the button, and undoes this once the
 * summed frame time passes the limit.
 */
#include "Game/Scripts/Behavior/HandsHitBehavior.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Game {

void HandsHitBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    Engine::SceneObject* handsObject = Engine::Scene::FindWithTag("Hands");
    // Assigned even when nothing is found, so no reference from an earlier entry remains.
    hands = handsObject ? handsObject->GetComponent<Hands>() : nullptr;
    Engine::SceneObject* hit = Engine::Scene::FindWithTag("Hit");
    hitButton = hit ? hit->GetComponent<Engine::Button>() : nullptr;
    if (Engine::Button* button = hitButton.Get()) button->SetEnabled(false);
}

void HandsHitBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    // With frames of 0.5 s, the first update returns here and the second, at 1.0, ends the hit.
    if (time <= HIT_TIME) return;
    if (Hands* h = hands.Get()) h->PlayHitAnimation(false);
    if (Engine::Button* button = hitButton.Get()) button->SetEnabled(true);
}

}  // namespace Game
