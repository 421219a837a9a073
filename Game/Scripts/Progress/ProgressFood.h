#pragma once
// ProgressFood: the food need bar. Fills over three hours from the stored
// time the need was last met; recomputed every frame from the store.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace Game {

class ProgressFood : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> progress;
    float value = 0.0f;
    static constexpr float MAX_VALUE = 100.0f;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Game
