#pragma once
// ApplyFood: a dish button of the food dialog. Pays, closes the dialog, puts
// the dish on the table and starts the eating animation.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Table.h"

namespace Game {

class ApplyFood : public Engine::Behaviour {
public:
    int foodId = 1;
    int price = 0;
    bool isCoin = false;
    bool isDiamond = false;
    Engine::Ref<Duck> duck;
    Engine::Ref<Table> table;
    Engine::Ref<Engine::SceneObject> foodDialog;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void FoodClick();
};

}  // namespace Game
