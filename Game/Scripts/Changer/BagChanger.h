#pragma once
// BagChanger: on the duck. Shows bag 2..6 (or none), hides the others and
// stores the choice.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class BagChanger : public Engine::Behaviour {
public:
    // bag2..bag6, filled at start.
    std::vector<Engine::Ref<Engine::SceneObject>> bagAll;
    Engine::Ref<Engine::SceneObject> bag2, bag3, bag4, bag5, bag6;

    // Shows `bagId` (nothing for 1 or outside 2..6) and stores it as the choice.
    void SetBag(int bagId);
    // Shows `bagId` without storing it (the wash dresses the duck down this way).
    void ShowBag(int bagId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game
