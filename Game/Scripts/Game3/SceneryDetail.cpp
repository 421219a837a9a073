#include "Game/Scripts/Game3/SceneryDetail.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Game {

void SceneryDetail::OnStart() {
    parts_.clear();
    for (const auto& child : Owner().Children())
        for (size_t i = 0; i < farLooks.size(); ++i)
            if (child->Name() == farLooks[i].name)
                if (auto* r = child->GetComponent<Engine::MeshRenderer>()) {
                    parts_.push_back({r, child->transform.localPosition.z, i, r->mesh, r->shadowMesh,
                                      r->material.castsShadow, false});
                    break;
                }
}

void SceneryDetail::OnFrame() {
    // NOTE: the owner only moves along z (the strip slides, a crate runs down the lane),
    // so a child's world z is the owner's plus its own.
    const float z0 = GetTransform().Position().z;
    for (Part& p : parts_) {
        const bool far = z0 + p.z > farZ;
        if (far == p.isFar) continue;
        Engine::MeshRenderer* r = p.renderer.Get();
        if (!r || p.look >= farLooks.size()) continue;
        const FarLook& look = farLooks[p.look];
        p.isFar = far;
        r->mesh = far && look.mesh ? look.mesh : p.nearMesh;
        // NOTE: far, no coarse shadow mesh: a shadow cast from another mesh than the drawn
        // one would reach past the window's damage box (taken from the drawn mesh).
        r->shadowMesh = far ? nullptr : p.nearShadowMesh;
        r->material.castsShadow = far ? look.castsShadow : p.nearShadow;
    }
}

}  // namespace Game
