#pragma once
// The five main buttons of the home scene, looked up by their tags in the
// order "Shop", "Game", "Food", "Wash", "Sleep", and the duck.

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"

namespace Game {

struct MainButtons {
    using ButtonRef = Engine::Ref<Engine::Button>;

    static ButtonRef ButtonOf(const char* tag) {
        Engine::SceneObject* o = Engine::Scene::FindWithTag(tag);
        return o ? ButtonRef(o->GetComponent<Engine::Button>()) : ButtonRef();
    }
    // Returns whether all five were found.
    static bool Find(Engine::Ref<Duck>& duck, ButtonRef& shop, ButtonRef& game, ButtonRef& food,
                     ButtonRef& wash, ButtonRef& sleep) {
        Engine::SceneObject* d = Engine::Scene::FindWithTag("Duck");
        duck = d ? Engine::Ref<Duck>(d->GetComponent<Duck>()) : Engine::Ref<Duck>();
        shop = ButtonOf("Shop");
        game = ButtonOf("Game");
        food = ButtonOf("Food");
        wash = ButtonOf("Wash");
        sleep = ButtonOf("Sleep");
        return shop && game && food && wash && sleep;
    }
    static void Switch(bool on, ButtonRef& shop, ButtonRef& game, ButtonRef& food, ButtonRef& wash,
                       ButtonRef& sleep) {
        for (ButtonRef* b : {&shop, &game, &food, &wash, &sleep})
            if (auto* button = b->Get()) button->SetEnabled(on);
    }
};

}  // namespace Game
