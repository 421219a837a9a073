#pragma once
// LockLook: how an item lock looks and answers (drawing only; the lock's own
// component does the buying). Its price tag is bright while the player can
// afford the item and grey while not; a tap that bought nothing shakes the
// item, a purchase pops the price off it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"

namespace Game {

class PurchasePop;
class Shake;

class LockLook : public Engine::Behaviour {
public:
    // The same price and currency as the lock's.
    int price = 0;
    bool isCoin = false;
    bool isDiamond = false;
    Engine::Ref<Engine::Image> tag;    // the price tag
    Engine::Ref<Engine::Image> badge;  // the little padlock
    Engine::Ref<Shake> shake;          // on the item's button
    Engine::Ref<PurchasePop> pop;      // on the item's button

    static constexpr glm::vec4 kAffordable{0.20f, 0.62f, 0.44f, 1.0f};
    static constexpr glm::vec4 kTooDear{0.45f, 0.42f, 0.50f, 1.0f};

    bool Affordable() const;
    void OnStart() override;
    void OnFrame() override;

private:
    void AfterClick();
};

}  // namespace Game
