/*
 * Hides every listed hat, then activates the one the switch picks, if there is one.
 */
#include "Game/Scripts/Changer/HatChanger.h"

#include "Game/Scripts/Prefs.h"

namespace Game {

void HatChanger::OnStart() {
    hatAll.push_back(hat2);
    hatAll.push_back(hat3);
    hatAll.push_back(hat4);
    hatAll.push_back(hat5);
    SetHat(Prefs::GetHatId());
}

void HatChanger::SetHat(int hatId) {
    ShowHat(hatId);
    Prefs::SetHatId(hatId);
}

// A new hat needs both a case here and an entry in hatAll; without the entry it would stay visible
// when another is chosen.
void HatChanger::ShowHat(int hatId) {
    for (const auto& object : hatAll)
        if (auto* o = object.Get()) o->SetActive(false);
    Engine::SceneObject* shown = nullptr;
    switch (hatId) {
        case 2:
            shown = hat2.Get();
            break;
        case 3:
            shown = hat3.Get();
            break;
        case 4:
            shown = hat4.Get();
            break;
        case 5:
            shown = hat5.Get();
            break;
        default:
            break;
    }
    // Null covers both an id without a case and an empty reference.
    if (shown) shown->SetActive(true);
}

}  // namespace Game
