#pragma once
// CooldownRing: while a main button is switched off because the duck is busy,
// a small ring beside it fills up until the button works again (drawing only).

#include <map>
#include <string>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace Game {

class CooldownRing : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> ring;  // shown while the button is off
    Engine::Ref<Engine::Image> fill;        // radial fill
    // Seconds each of the duck's states keeps the buttons off (scene data).
    std::map<std::string, float, std::less<>> durations;

    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::AnimationPlayer> duck_;
};

}  // namespace Game
