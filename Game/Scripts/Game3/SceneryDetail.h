#pragma once
// SceneryDetail: the runner's scenery and crates drawn coarser far down the lane,
// where they are a few pixels wide and the software renderer would still pay for
// every triangle (and for shadows too small to see). The owner moves only along z.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Graphics/MeshRenderer.h"

namespace Game {

class SceneryDetail : public Engine::Behaviour {
public:
    // The far look of the owner's children called `name`: `mesh` (none: the same
    // mesh) and whether it casts a shadow (from `mesh` itself).
    struct FarLook {
        std::string name;
        Engine::MeshRef mesh;
        bool castsShadow = false;
    };

    float farZ = 40.0f;  // world z (down the lane) past which the far looks are drawn
    std::vector<FarLook> farLooks;

    void OnStart() override;
    void OnFrame() override;

private:
    struct Part {
        Engine::Ref<Engine::MeshRenderer> renderer;
        float z = 0.0f;   // along the owner
        size_t look = 0;  // in farLooks
        Engine::MeshRef nearMesh, nearShadowMesh;
        bool nearShadow = true;
        bool isFar = false;
    };
    std::vector<Part> parts_;
};

}  // namespace Game
