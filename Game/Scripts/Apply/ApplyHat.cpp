/*
 * Resolves the duck, its hat changer and the dialog when it starts; the click handler uses them to
 * swap the hat and start the animation.
 */
#include "Game/Scripts/Apply/ApplyHat.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyHat::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) {
        duck = o->GetComponent<Duck>();
        hatChanger = o->GetComponent<HatChanger>();
    }
    hatDialog = Engine::Scene::FindWithTag("HatDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { GlasssesClick(); });
}

void ApplyHat::GlasssesClick() {
    if (auto* dialog = hatDialog.Get()) dialog->SetActive(false);
    if (auto* changer = hatChanger.Get()) changer->SetHat(hatId);
    // Without a duck the sound and the banner event are still raised, as they go through the bus.
    if (auto* d = duck.Get()) {
        d->PlayClothAnimation(true);
        d->blockHit = false;
    }
    EventBus::playClothSound.Raise();
    EventBus::showBanner.Raise();
}

}  // namespace Game
