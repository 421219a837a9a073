#pragma once
// GlassesChanger: on the duck. Glasses 2..8 are each a list of objects; the
// changer shows the chosen list, hides all the others and stores the choice.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class GlassesChanger : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> glasses2, glasses3, glasses4, glasses5, glasses6, glasses7,
        glasses8;
    // Every object of glasses2..glasses8, filled at start.
    std::vector<Engine::Ref<Engine::SceneObject>> glassesAll;

    // Shows `glassesId` (nothing for 1 or outside 2..8) and stores it as the choice.
    void SetGlasses(int glassesId);
    // Shows `glassesId` without storing it (the wash dresses the duck down this way).
    void ShowGlasses(int glassesId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game
