/*
 * Caches the duck, its glasses changer and the dialog at start, so that a click only has to follow
 * references and raise two events.
 */
#include "Game/Scripts/Apply/ApplyGlasses.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyGlasses::OnStart() {
    // The duck and the changer sit on the same object; without a "Duck" tag both stay empty and
    // the click skips them.
    if (auto* o = Engine::Scene::FindWithTag("Duck")) {
        duck = o->GetComponent<Duck>();
        glassesChanger = o->GetComponent<GlassesChanger>();
    }
    glassesDialog = Engine::Scene::FindWithTag("GlassesDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { GlasssesClick(); });
}

void ApplyGlasses::GlasssesClick() {
    if (auto* dialog = glassesDialog.Get()) dialog->SetActive(false);
    if (auto* changer = glassesChanger.Get()) changer->SetGlasses(glassesId);
    if (auto* d = duck.Get()) {
        d->PlayClothAnimation(true);
        d->blockHit = false;
    }
    EventBus::playClothSound.Raise();
    EventBus::showBanner.Raise();
}

}  // namespace Game
