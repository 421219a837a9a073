/*
 * Copies this button's own flag to the duck and the present on each click. The present is held as
 * an object and its component looked up at click time; either may be absent.
 */
#include "Game/Scripts/HitBlocker.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Main/Present.h"

namespace Game {

void HitBlocker::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    present = Engine::Scene::FindWithTag("Present");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { BlockClick(); });
}

void HitBlocker::BlockClick() {
    if (auto* d = duck.Get()) d->blockHit = blockHit;
    if (auto* o = present.Get())
        if (auto* p = o->GetComponent<Present>()) p->blockHit = blockHit;
}

}  // namespace Game
