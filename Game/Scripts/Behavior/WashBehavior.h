#pragma once
// WashBehavior: on the duck's "Wash" state. Shows the plain duck (item 1 of
// each family) for the wash, ends it after 4.167 s, then dresses the duck
// again and starts the dressing animation.
//
// NOTE: the worn items stay in the store all through the wash (the changers
// only show item 1, they do not store it), so closing the game mid-wash
// keeps the outfit.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Changer/BagChanger.h"
#include "Game/Scripts/Changer/ClothChanger.h"
#include "Game/Scripts/Changer/GlassesChanger.h"
#include "Game/Scripts/Changer/HatChanger.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class WashBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr float WASH_TIME = 4.167f;
    Engine::Ref<Duck> duck;
    Engine::Ref<Engine::Button> shop, game, food, wash, sleep;
    Engine::Ref<ClothChanger> clothChanger;
    Engine::Ref<GlassesChanger> glassesChanger;
    Engine::Ref<HatChanger> hatChanger;
    Engine::Ref<BagChanger> bagChanger;
    int currentClothId = 1;
    int currentGlassesId = 1;
    int currentHatId = 1;
    int currentBagId = 1;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
    void OnStateExit(Engine::AnimationPlayer& player) override;
};

}  // namespace Game
