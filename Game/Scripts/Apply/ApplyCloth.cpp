/*
 * Looks up its targets by tag at start and binds the click, which closes the dialog, dresses the
 * duck and then raises the sound and banner events.
 */
#include "Game/Scripts/Apply/ApplyCloth.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyCloth::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) {
        duck = o->GetComponent<Duck>();
        clothChanger = o->GetComponent<ClothChanger>();
    }
    clothDialog = Engine::Scene::FindWithTag("ClothDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { ClothClick(); });
}

void ApplyCloth::ClothClick() {
    if (auto* dialog = clothDialog.Get()) dialog->SetActive(false);
    // clothId is read at click time, so a value changed after start still applies.
    if (auto* changer = clothChanger.Get()) changer->SetCloth(clothId);
    if (auto* d = duck.Get()) {
        d->PlayClothAnimation(true);
        d->blockHit = false;
    }
    EventBus::playClothSound.Raise();
    EventBus::showBanner.Raise();
}

}  // namespace Game
