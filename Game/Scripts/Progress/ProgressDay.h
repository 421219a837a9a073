#pragma once
// ProgressDay: the pet's age. Fills over thirty days from the first launch
// and shows the age in whole days (nearest, halves to even).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace Game {

class ProgressDay : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> dayText;
    Engine::Ref<Engine::Image> progress;
    float value = 0.0f;
    static constexpr float MAX_VALUE = 100.0f;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Game
