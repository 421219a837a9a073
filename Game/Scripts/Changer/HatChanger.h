#pragma once
// HatChanger: on the duck. Shows hat 2..5 (or none), hides the others and
// stores the choice.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class HatChanger : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> hat2, hat3, hat4, hat5;
    // hat2..hat5, filled at start.
    std::vector<Engine::Ref<Engine::SceneObject>> hatAll;

    // Shows `hatId` (nothing for 1 or outside 2..5) and stores it as the choice.
    void SetHat(int hatId);
    // Shows `hatId` without storing it (the wash dresses the duck down this way).
    void ShowHat(int hatId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game
