/*
 * Leaves at most one bag active by switching the whole list off and then the chosen bag on.
 * Startup takes the same path with the stored id.
 */
#include "Game/Scripts/Changer/BagChanger.h"

#include "Game/Scripts/Prefs.h"

namespace Game {

void BagChanger::OnStart() {
    bagAll.push_back(bag2);
    bagAll.push_back(bag3);
    bagAll.push_back(bag4);
    bagAll.push_back(bag5);
    bagAll.push_back(bag6);
    // Has to follow the push_backs: with an empty list nothing would be hidden, and a bag left
    // active in the scene would stay visible.
    SetBag(Prefs::GetBagId());
}

void BagChanger::SetBag(int bagId) {
    ShowBag(bagId);
    Prefs::SetBagId(bagId);
}

void BagChanger::ShowBag(int bagId) {
    for (const auto& object : bagAll)
        if (auto* o = object.Get()) o->SetActive(false);
    Engine::SceneObject* shown = nullptr;
    switch (bagId) {
        case 2:
            shown = bag2.Get();
            break;
        case 3:
            shown = bag3.Get();
            break;
        case 4:
            shown = bag4.Get();
            break;
        case 5:
            shown = bag5.Get();
            break;
        case 6:
            shown = bag6.Get();
            break;
        default:
            break;
    }
    if (shown) shown->SetActive(true);
}

}  // namespace Game
