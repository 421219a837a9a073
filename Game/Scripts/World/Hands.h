#pragma once
// Hands: the player's hands (tagged "Hands"). The hit control plays their hit
// and throws one object straight ahead from them.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Game {

class Hands : public Engine::Behaviour {
public:
    Engine::Template bulletPrefab;                          // copied by each throw
    static constexpr float BULLET_Y_SPAWN_POSITION = 1.2f;  // height of thrown objects
    Engine::Ref<Engine::AnimationPlayer> animator;
    int hitCount = 0;  // 1 from a throw until the hit is switched off

    void OnStart() override;
    bool WantsFrame() const override { return false; }

    // The hit control calls it with true, the hit state's behaviour with false.
    void PlayHitAnimation(bool play);

private:
    void Shot();
};

}  // namespace Game
