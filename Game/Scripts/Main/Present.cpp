/*
 * Lets the present be opened by touch once: OnStart looks up the duck whose touches OnTouch later
 * blocks.
 */
#include "Game/Scripts/Main/Present.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void Present::OnStart() {
    duck = Engine::Scene::FindWithTag("Duck");
}

void Present::OnTouch() {
    if (blockHit) return;
    // Set before anything else, so a repeated touch stops at the check above.
    blockHit = true;
    if (auto* o = duck.Get())
        if (auto* d = o->GetComponent<Duck>()) d->blockHit = true;
    EventBus::playWinSound.Raise();
    if (auto* dialog = presentDialog.Get()) dialog->SetActive(true);
    Owner().SetActive(false);
}

}  // namespace Game
