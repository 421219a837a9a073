#pragma once
// PurchasePop: after a purchase, the price ("−30") rises from the item and
// fades while a small burst of sparks flies out (drawing only).

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class PurchasePop : public Engine::Behaviour {
public:
    static constexpr float kDuration = 0.9f;  // seconds
    static constexpr float kRise = 130.0f;    // reference pixels the price rises
    static constexpr float kBurst = 150.0f;   // reference pixels the sparks fly

    Engine::Ref<Engine::SceneObject> label;  // a Text, hidden until played
    std::vector<Engine::Ref<Engine::SceneObject>> sparks;

    void Play(const std::string& text);
    void OnFrame() override;

private:
    void Hide();
    float time_ = kDuration;
};

}  // namespace Game
