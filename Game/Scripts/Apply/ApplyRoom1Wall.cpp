/*
 * Finds the duck, the house and the dialog at start; a click then changes the wallpaper through
 * the house and raises the sound and banner events.
 */
#include "Game/Scripts/Apply/ApplyRoom1Wall.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyRoom1Wall::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    // The changer sits on the house, unlike those for worn items, which are on the duck; the duck
    // is needed here only to clear blockHit.
    if (auto* o = Engine::Scene::FindWithTag("House")) room1WallChanger = o->GetComponent<Room1WallChanger>();
    room1WallDialog = Engine::Scene::FindWithTag("Room1WallDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { Room1WallClick(); });
}

void ApplyRoom1Wall::Room1WallClick() {
    if (auto* dialog = room1WallDialog.Get()) dialog->SetActive(false);
    if (auto* changer = room1WallChanger.Get()) changer->SetRoom1Wall(room1WallId);
    // NOTE: a wallpaper starts no animation, but touches on the duck work again.
    if (auto* d = duck.Get()) d->blockHit = false;
    EventBus::playClothSound.Raise();
    EventBus::showBanner.Raise();
}

}  // namespace Game
