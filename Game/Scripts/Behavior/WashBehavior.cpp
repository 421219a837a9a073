/*
 * Takes the outfit off and puts it back around a timed wash. Entry remembers the four stored ids
 * and shows item 1 of each family, the update waits for WASH_TIME and then clears the wash flag,
 * and exit restores the remembered ids.
 */
#include "Game/Scripts/Behavior/WashBehavior.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/Behavior/MainButtons.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

void WashBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    MainButtons::Find(duck, shop, game, food, wash, sleep);
    if (auto* d = duck.Get()) {
        clothChanger = d->GetComponent<ClothChanger>();
        glassesChanger = d->GetComponent<GlassesChanger>();
        hatChanger = d->GetComponent<HatChanger>();
        bagChanger = d->GetComponent<BagChanger>();
    }
    MainButtons::Switch(false, shop, game, food, wash, sleep);
    // The ids come from the store because the changers keep no record of what they show.
    currentClothId = Prefs::GetClothId();
    currentGlassesId = Prefs::GetGlassesId();
    currentHatId = Prefs::GetHatId();
    currentBagId = Prefs::GetBagId();
    if (auto* c = clothChanger.Get()) c->ShowCloth(1);
    if (auto* c = glassesChanger.Get()) c->ShowGlasses(1);
    if (auto* c = hatChanger.Get()) c->ShowHat(1);
    if (auto* c = bagChanger.Get()) c->ShowBag(1);
}

void WashBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > WASH_TIME) {
        if (auto* d = duck.Get()) d->PlayWashAnimation(false);
        MainButtons::Switch(true, shop, game, food, wash, sleep);
    }
}

void WashBehavior::OnStateExit(Engine::AnimationPlayer&) {
    // Set also writes to the store, so an id stored by other code during the wash is overwritten
    // with the one read on entry.
    if (auto* c = clothChanger.Get()) c->SetCloth(currentClothId);
    if (auto* c = glassesChanger.Get()) c->SetGlasses(currentGlassesId);
    if (auto* c = hatChanger.Get()) c->SetHat(currentHatId);
    if (auto* c = bagChanger.Get()) c->SetBag(currentBagId);
    if (auto* d = duck.Get()) d->PlayClothAnimation(true);
}

}  // namespace Game
