#pragma once
// ApplyDailyReward: the collect button of the reward dialog. Grants one
// diamond, records today's day number and closes the dialog.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class ApplyDailyReward : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> dailyRewardDialog;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void Apply();
};

}  // namespace Game
