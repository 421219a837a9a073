/*
 * Finds the duck, its bag changer and the dialog by tag once at start; each click then works
 * through these stored references.
 */
#include "Game/Scripts/Apply/ApplyBag.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyBag::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) {
        duck = o->GetComponent<Duck>();
        bagChanger = o->GetComponent<BagChanger>();
    }
    bagDialog = Engine::Scene::FindWithTag("BagDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { GlasssesClick(); });
}

// Each reference is checked separately, so a missing one skips only its own step.
void ApplyBag::GlasssesClick() {
    if (auto* dialog = bagDialog.Get()) dialog->SetActive(false);
    if (auto* changer = bagChanger.Get()) changer->SetBag(bagId);
    if (auto* d = duck.Get()) {
        d->PlayClothAnimation(true);
        // Touches on the duck count again from here.
        d->blockHit = false;
    }
    EventBus::playClothSound.Raise();
    EventBus::showBanner.Raise();
}

}  // namespace Game
