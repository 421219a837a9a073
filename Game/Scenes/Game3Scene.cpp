// Scene 3 "Game3", the runner: the duck waddles on the spot while crates and
// the scenery slide towards it; the jump button hops it over the crates.

#include <cstring>
#include <vector>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Assets/AnimationGraphs.h"
#include "Game/Assets/Art.h"
#include "Game/Assets/ArtGames.h"
#include "Game/Assets/ArtKit.h"
#include "Game/Scenes/MiniGameKit.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsGame3.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Game3/Game3Difficulty.h"
#include "Game/Scripts/Game3/Game3Manager.h"
#include "Game/Scripts/Game3/Obstacle.h"
#include "Game/Scripts/Game3/PlayerController3.h"
#include "Game/Scripts/Game3/RepeatBackground.h"
#include "Game/Scripts/Game3/SceneryDetail.h"

namespace Game {

using Art::Kit::Rgb;
using Engine::SceneObject;
using namespace UiKit;

namespace {

constexpr float kFarZ = 40.0f;  // world z down the lane past which things are drawn coarser

void AddFarLooks(SceneObject& o, std::vector<SceneryDetail::FarLook> looks) {
    auto& detail = o.AddComponent<SceneryDetail>();
    detail.farZ = kFarZ;
    detail.farLooks = std::move(looks);
}

Engine::Template ObstacleTemplate() {
    return {"Obstacle", [](SceneObject& o) {
                o.SetTag("Obstacle");
                // Its backward axis (-z) points down the lane, towards the duck.
                SceneObject& look = Engine::Scene::Create("CrateVisual", &o);
                Art::BuildCrate(look);
                AddFarLooks(look, {{"Box", Art::CrateFarMesh("Box"), true},
                                   {"Plank", Art::CrateFarMesh("Plank"), false}});
                auto& box = o.AddComponent<Engine::BoxCollider>();
                box.center = {0.0f, Art::kCrateSize.y * 0.5f + 0.02f, 0.0f};  // just clear of the ground
                box.size = Art::kCrateSize;
                auto& body = o.AddComponent<Engine::RigidBody>();
                body.mass = 2.0f;
                body.useGravity = false;
                body.freezePosition = {false, true, false};
                body.freezeRotation = glm::bvec3(true);
                o.AddComponent<Obstacle>();
            }};
}

SceneObject& BuildDuck3() {
    SceneObject& duck = Engine::Scene::Create("Duck");
    duck.SetTag("Duck");  // faces down the lane (+z), the way it runs
    SceneObject& visual = Engine::Scene::Create("DuckVisual", &duck);
    const Art::DuckParts parts = Art::BuildDuck(visual);
    // NOTE: the camera only ever sees this duck from behind and above: its eyes and
    // cheeks lie wholly behind its head, so they are not drawn (the software renderer
    // would still set up each of their triangles). They cast no shadow.
    for (const char* name : {"EyeL", "EyeR", "CheekL", "CheekR"})
        if (SceneObject* part = parts.head ? parts.head->Child(name) : nullptr) {
            std::vector<Engine::MeshRenderer*> renderers;
            part->GetComponentsInChildren(renderers);
            for (Engine::MeshRenderer* r : renderers) r->SetEnabled(false);
        }
    duck.AddComponent<Duck>();
    auto& animator = duck.AddComponent<Engine::AnimationPlayer>();
    animator.graph = AnimationGraphs::Duck();
    animator.visual = &visual;
    auto& collider = duck.AddComponent<Engine::SphereCollider>();
    collider.center = {0.0f, 0.45f, 0.0f};
    collider.radius = 0.42f;
    auto& body = duck.AddComponent<Engine::RigidBody>();
    body.freezePosition = {true, false, false};
    body.freezeRotation = glm::bvec3(true);
    return duck;
}

}  // namespace

void BuildGame3Scene() {
    MiniGameKit::CameraAt({0.0f, 3.6f, -7.5f}, 14.0f, 55.0f, Rgb(0xBFE6FF));
    MiniGameKit::Sun({55.0f, -30.0f, 0.0f}, 0.35f);

    SceneObject& ground = Engine::Scene::Create("Ground");
    ground.SetTag("Ground");
    ground.transform.localPosition = {0.0f, -0.5f, 50.0f};
    ground.AddComponent<Engine::BoxCollider>().size = {10.0f, 1.0f, 140.0f};

    SceneObject& background = Engine::Scene::Create("Background");
    Art::BuildRunnerScenery(background);  // not static: it slides towards the duck
    background.AddComponent<RepeatBackground>();
    // Far down the lane (a crown there is about 40 px wide, a post 3) the scenery is
    // drawn coarser and the posts and trunks cast no shadow: their triangles cost more
    // than they show.
    std::vector<SceneryDetail::FarLook> far;
    for (const char* part : {"Crown", "Trunk", "Post", "Flower"})
        far.push_back({part, Art::RunnerFarMesh(part), !std::strcmp(part, "Crown")});
    AddFarLooks(background, std::move(far));

    const MiniGameKit::Views views =
        MiniGameKit::BuildViews({"Game3", "Runner", "Hop over the crates!", Palette::kSky});
    auto& manager = MiniGameKit::Wire<Game3Manager, AdsGame3, Difficulty3Button>(views, "Game3Manager");
    manager.obstaclePrefab = ObstacleTemplate();

    SceneObject& duck = BuildDuck3();
    auto& controller = duck.AddComponent<PlayerController3>();
    SceneObject& jump = ButtonObject(*views.game, "JumpButton", {{0, -250}, {560, 260}, {0.5f, 1.0f}},
                                     Palette::kLemon, "jump", "Jump!");
    Engine::Ref<PlayerController3> ref(controller);
    MiniGameKit::OnClick(jump, [ref] {
        if (PlayerController3* p = ref.Get()) p->Jump();
    });
}

}  // namespace Game
