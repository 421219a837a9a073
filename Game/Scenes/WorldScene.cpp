// Scene 4 "World": a fenced garden walked in first person. The player (a
// body with a rigid body, the camera at eye height below it, the hands below
// the camera), the garden with things to push, the controls, and the ad
// component with the way home.
//
// Sections: scene data · the garden · the player · the controls · the scene.

#include <array>
#include <string>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Joystick.h"
#include "Game/Assets/AnimationGraphs.h"
#include "Game/Assets/ArtWorld.h"
#include "Game/Assets/Icons.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/SoundObject.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsWorld.h"
#include "Game/Scripts/Click.h"
#include "Game/Scripts/World.h"
#include "Game/Scripts/World/ActionBullet.h"
#include "Game/Scripts/World/Hands.h"
#include "Game/Scripts/World/KeyClick.h"
#include "Game/Scripts/World/PlayerLock.h"
#include "Game/Scripts/World/PlayerMuvment.h"
#include "Game/Scripts/World/TouchPanel.h"

namespace Game {

using Engine::Ref;
using Engine::SceneObject;
using glm::vec2;
using glm::vec3;
using namespace UiKit;

namespace {

// ---- Scene data -------------------------------------------------------------------

constexpr float kLawnSize = 36.0f;
constexpr float kFenceHalf = 17.0f;
constexpr vec3 kPlayerStart{0.0f, 0.0f, -10.0f};  // on the path, facing +z, 6+ m clear all round
constexpr float kEyeHeight = 1.5f;
constexpr vec3 kHandsOffset{0.0f, -0.14f, 0.45f};  // below and ahead of the eye
constexpr float kSpeed = 4.0f;                     // walking, units per second
// The jump: a force of 100 x jumpStrength over one 0.02 s step, 4 m/s up for a 10 kg body.
constexpr float kPlayerMass = 10.0f;
constexpr float kJumpStrength = 20.0f;
constexpr float kLookSensitivity = 12.0f;  // a drag across the screen turns about 200 degrees
constexpr float kPlayerRadius = 0.35f;
constexpr float kPlayerHeight = 1.8f;

constexpr float kPebbleRadius = 0.12f;
constexpr float kPebbleMass = 0.1f;
constexpr float kCrateSize = 0.8f;
constexpr float kCrateMass = 0.3f;
constexpr float kBallRadius = 0.35f;
constexpr float kBallMass = 0.2f;

struct TreeSpot {
    vec2 at;
    float height;
};
constexpr std::array<TreeSpot, 9> kTrees = {{{{-12.5f, -12.0f}, 4.2f},
                                             {{12.0f, -13.0f}, 3.6f},
                                             {{-14.0f, 1.0f}, 3.4f},
                                             {{14.0f, 2.5f}, 4.4f},
                                             {{-12.0f, 13.0f}, 3.8f},
                                             {{12.5f, 13.5f}, 3.2f},
                                             {{8.5f, -6.0f}, 3.0f},
                                             {{-7.5f, 11.5f}, 3.0f},
                                             {{6.5f, 12.5f}, 3.6f}}};
// Crates in a pile to knock over, right of the path, and two lying alone.
constexpr std::array<vec3, 8> kCrates = {{{1.6f, 0.4f, -2.0f},
                                          {2.45f, 0.4f, -2.0f},
                                          {3.3f, 0.4f, -2.0f},
                                          {2.02f, 1.2f, -2.0f},
                                          {2.88f, 1.2f, -2.0f},
                                          {2.45f, 2.0f, -2.0f},
                                          {-2.6f, 0.4f, -1.0f},
                                          {6.0f, 0.4f, 6.0f}}};
constexpr std::array<vec3, 4> kBalls = {{{-1.6f, kBallRadius, -3.2f},
                                         {1.5f, kBallRadius, 2.5f},
                                         {-4.5f, kBallRadius, 6.5f},
                                         {7.5f, kBallRadius, 3.0f}}};
constexpr std::array<vec3, 5> kClouds = {{{-14.0f, 16.0f, 34.0f},
                                          {10.0f, 19.0f, 40.0f},
                                          {30.0f, 15.0f, 10.0f},
                                          {-32.0f, 17.0f, -6.0f},
                                          {6.0f, 18.0f, -36.0f}}};
struct FlowerBedSpot {
    vec2 at;
    float yaw;  // degrees; the bed runs along its x
    float length;
};
// Either side of the house's door, and along the fence behind the start.
constexpr std::array<FlowerBedSpot, 4> kFlowerBeds = {{{{-1.9f, 8.6f}, 0.0f, 2.4f},
                                                       {{1.9f, 8.6f}, 0.0f, 2.4f},
                                                       {{-9.0f, -16.2f}, 180.0f, 7.0f},
                                                       {{9.0f, -16.2f}, 180.0f, 7.0f}}};
constexpr vec3 kHousePosition{0.0f, 0.0f, 11.0f};
constexpr vec3 kPondPosition{-8.0f, 0.0f, 3.0f};
constexpr float kPondRadius = 2.6f;

// ---- The garden -------------------------------------------------------------------

// A static box collider (no body) on `object`, sized in its space.
void Solid(SceneObject& object, vec3 size, vec3 center) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.center = center;
}

void BuildGarden() {
    SceneObject& sun = Engine::Scene::Create("Sun");
    sun.transform.SetLocalEulerAngles({42.0f, -25.0f, 0.0f});
    auto& light = sun.AddComponent<Engine::Light>();
    light.ambient = {0.5f, 0.52f, 0.58f};
    light.shadowStrength = 0.3f;

    SceneObject& ground = Engine::Scene::Create("Ground");
    Art::BuildLawn(ground, kLawnSize);
    // The garden keeps still (the window may keep it in a cached layer while the
    // player stands); the crates, balls and pebbles move.
    ground.SetStatic(true);
    Solid(ground, {kLawnSize + 8.0f, 1.0f, kLawnSize + 8.0f}, {0.0f, -0.5f, 0.0f});
    SceneObject& paths = Engine::Scene::Create("Paths");
    Art::BuildPath(paths, {0.0f, -16.0f}, {0.0f, kHousePosition.z - 2.3f}, 1.6f);
    Art::BuildPath(paths, {-13.0f, 0.5f}, {13.0f, 0.5f}, 1.2f);
    paths.SetStatic(true);

    SceneObject& fence = Engine::Scene::Create("Fence");
    Art::BuildFence(fence, kFenceHalf);
    fence.SetStatic(true);
    for (int side = 0; side < 4; ++side) {
        SceneObject& wall = Engine::Scene::Create("FenceSide", &fence);
        wall.transform.SetLocalEulerAngles({0.0f, 90.0f * side, 0.0f});
        Solid(wall, {2.0f * kFenceHalf + 1.0f, 3.0f, 0.4f}, {0.0f, 1.5f, kFenceHalf});
    }

    for (size_t i = 0; i < kTrees.size(); ++i) {
        SceneObject& tree = Engine::Scene::Create("Tree");
        tree.transform.localPosition = {kTrees[i].at.x, 0.0f, kTrees[i].at.y};
        tree.transform.SetLocalEulerAngles({0.0f, 40.0f * static_cast<float>(i), 0.0f});
        Art::BuildTree(tree, kTrees[i].height, static_cast<int>(i));
        tree.SetStatic(true);
        Solid(tree, {0.5f, kTrees[i].height, 0.5f}, {0.0f, kTrees[i].height * 0.5f, 0.0f});
    }

    SceneObject& house = Engine::Scene::Create("DuckHouse");
    house.transform.localPosition = kHousePosition;
    Art::BuildCottage(house);
    house.SetStatic(true);
    Solid(house, Art::kHouseSize + vec3(0.0f, 1.5f, 0.0f), {0.0f, (Art::kHouseSize.y + 1.5f) * 0.5f, 0.0f});

    for (size_t i = 0; i < kClouds.size(); ++i) {
        SceneObject& cloud = Engine::Scene::Create("Cloud");
        cloud.transform.localPosition = kClouds[i];
        cloud.transform.SetLocalEulerAngles({0.0f, 25.0f * static_cast<float>(i), 0.0f});
        Art::BuildCloud(cloud, 2.5f + 0.5f * static_cast<float>(i % 3));
        cloud.SetStatic(true);
    }

    for (const FlowerBedSpot& spot : kFlowerBeds) {
        SceneObject& bed = Engine::Scene::Create("FlowerBed");
        bed.transform.localPosition = {spot.at.x, 0.0f, spot.at.y};
        bed.transform.SetLocalEulerAngles({0.0f, spot.yaw, 0.0f});
        Art::BuildFlowerBed(bed, spot.length);
        bed.SetStatic(true);
    }

    SceneObject& pond = Engine::Scene::Create("Pond");
    pond.transform.localPosition = kPondPosition;
    Art::BuildPond(pond, kPondRadius);
    pond.SetStatic(true);

    for (size_t i = 0; i < kCrates.size(); ++i) {
        SceneObject& crate = Engine::Scene::Create("Crate" + std::to_string(i + 1));
        crate.SetTag("Crate");
        crate.transform.localPosition = kCrates[i];
        Art::BuildCrate(crate, kCrateSize);
        crate.AddComponent<Engine::BoxCollider>().size = vec3(kCrateSize);
        crate.AddComponent<Engine::RigidBody>().mass = kCrateMass;
    }
    for (size_t i = 0; i < kBalls.size(); ++i) {
        SceneObject& ball = Engine::Scene::Create("Ball" + std::to_string(i + 1));
        ball.SetTag("Ball");
        ball.transform.localPosition = kBalls[i];
        Art::BuildBall(ball, kBallRadius, static_cast<int>(i));
        ball.AddComponent<Engine::SphereCollider>().radius = kBallRadius;
        auto& body = ball.AddComponent<Engine::RigidBody>();
        body.mass = kBallMass;
        body.drag = 0.2f;
        body.angularDrag = 0.3f;
    }
}

// ---- The player -------------------------------------------------------------------

Engine::Template PebbleTemplate() {
    return {"ActionBullet", [](SceneObject& pebble) {
                pebble.SetTag("ActionBullet");
                Art::BuildPebble(pebble, kPebbleRadius);
                pebble.AddComponent<Engine::SphereCollider>().radius = kPebbleRadius;
                auto& body = pebble.AddComponent<Engine::RigidBody>();
                body.mass = kPebbleMass;
                body.useGravity = false;  // it flies straight; the code moves it
                pebble.AddComponent<ActionBullet>();
            }};
}

struct PlayerParts {
    PlayerMuvment* muvment = nullptr;
    PlayerLock* look = nullptr;
    Hands* hands = nullptr;
};

PlayerParts BuildPlayer() {
    PlayerParts parts;
    SceneObject& player = Engine::Scene::Create("Player");
    player.SetTag("Player");
    player.transform.localPosition = kPlayerStart;
    auto& capsule = player.AddComponent<Engine::CapsuleCollider>();
    capsule.radius = kPlayerRadius;
    capsule.height = kPlayerHeight;
    capsule.center = {0.0f, kPlayerHeight * 0.5f, 0.0f};
    auto& body = player.AddComponent<Engine::RigidBody>();
    body.mass = kPlayerMass;
    body.freezeRotation = glm::bvec3(true);  // the code turns it; it never topples

    SceneObject& camera = Engine::Scene::Create("PlayerCamera", &player);
    camera.transform.localPosition = {0.0f, kEyeHeight, 0.0f};
    auto& view = camera.AddComponent<Engine::Camera>();
    view.fieldOfView = 70.0f;
    view.nearPlane = 0.05f;
    view.farPlane = 60.0f;
    view.clearColor = {0.72f, 0.87f, 1.0f, 1.0f};

    SceneObject& hands = Engine::Scene::Create("Hands", &camera);
    hands.SetTag("Hands");
    hands.transform.localPosition = kHandsOffset;
    SceneObject& handsVisual = Engine::Scene::Create("HandsVisual", &hands);
    Art::BuildHands(handsVisual);
    auto& animator = hands.AddComponent<Engine::AnimationPlayer>();
    animator.graph = AnimationGraphs::Hands();
    animator.visual = &handsVisual;
    parts.hands = &hands.AddComponent<Hands>();
    parts.hands->bulletPrefab = PebbleTemplate();

    parts.muvment = &player.AddComponent<PlayerMuvment>();
    parts.muvment->speed = kSpeed;
    parts.muvment->jumpStrength = kJumpStrength;
    parts.muvment->isGrounded = true;  // it starts standing on the lawn
    parts.muvment->playerCamera = &camera;

    parts.look = &camera.AddComponent<PlayerLock>();
    parts.look->playerBody = &player;
    parts.look->sens = kLookSensitivity;
    parts.look->lockCursor = false;  // the mouse drags the look, as a finger does
    return parts;
}

// ---- The controls -----------------------------------------------------------------

void OnClick(SceneObject& button, std::function<void()> fn) {
    if (auto* b = button.GetComponent<Engine::Button>()) b->onClick.Add(std::move(fn));
}

// The look panel: the whole screen, under every other control. Made before the
// player, so that it reads the frame's drag before the look uses it.
TouchPanel& BuildLookPanel(SceneObject& canvas) {
    SceneObject& panel = Engine::Scene::Create("TouchPanel", &canvas);
    auto& panelRect = panel.AddComponent<Engine::UiRect>();
    panelRect.size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    panelRect.raycastTarget = true;
    return panel.AddComponent<TouchPanel>();
}

void BuildControls(SceneObject& canvas, const PlayerParts& player) {
    // A small aiming dot; it takes no touches.
    Panel(canvas, "Aim", {{0.0f, 0.0f}, {18.0f, 18.0f}}, {1.0f, 1.0f, 1.0f, 0.8f}, false, 9.0f);

    // The UI draws the stick's base and its knob.
    SceneObject& stickObject = Engine::Scene::Create("Joystick", &canvas);
    auto& stickRect = stickObject.AddComponent<Engine::UiRect>();
    stickRect.anchor = {0.0f, 1.0f};
    stickRect.position = {240.0f, -300.0f};
    stickRect.size = {360.0f, 360.0f};
    stickRect.raycastTarget = true;
    auto& stick = stickObject.AddComponent<Engine::Joystick>();
    stick.radius = 150.0f;
    stick.keyboard = true;  // WASD and the arrow keys on the desktop
    player.muvment->joystick = &stick;

    SceneObject& jump = ButtonObject(
        canvas, "JumpButton", {{-165.0f, -560.0f}, {200.0f, 200.0f}, {1.0f, 1.0f}}, Palette::kSky, "jump");
    jump.AddComponent<KeyClick>().key = Engine::Key::Space;
    Ref<PlayerMuvment> muvment(*player.muvment);
    OnClick(jump, [muvment] {
        if (PlayerMuvment* m = muvment.Get()) m->JumpButton();
    });

    SceneObject& hit = ButtonObject(canvas, "Hit", {{-200.0f, -280.0f}, {260.0f, 260.0f}, {1.0f, 1.0f}},
                                    Palette::kRose, "fire");
    hit.SetTag("Hit");
    hit.AddComponent<KeyClick>().key = Engine::Key::F;
    Ref<Hands> hands(*player.hands);
    OnClick(hit, [hands] {
        if (Hands* h = hands.Get()) h->PlayHitAnimation(true);
    });

    // The way home (the back key presses it too), where the other play scenes have theirs.
    SceneObject& homeButton =
        ButtonObject(canvas, "HomeButton", {{110, 130}, {170, 170}, {0.0f, 0.0f}}, Palette::kMint, "home");
    homeButton.AddComponent<Click>();
    SceneObject& ads = Engine::Scene::Create("Ads");
    auto& adsWorld = ads.AddComponent<AdsWorld>();
    auto& world = ads.AddComponent<World>();
    Ref<AdsWorld> adsRef(adsWorld);
    Ref<World> worldRef(world);
    OnClick(homeButton, [adsRef, worldRef] {
        if (World* w = worldRef.Get()) w->DestroyBanner();
        if (AdsWorld* a = adsRef.Get()) a->ShowInterstitial();
    });
}

}  // namespace

// ---- The scene --------------------------------------------------------------------

void BuildWorldScene() {
    Art::InstallIcons();  // a scenario or --scene may start here
    BuildSoundObject();
    BuildGarden();
    SceneObject& canvas = Canvas("WorldCanvas");
    TouchPanel& panel = BuildLookPanel(canvas);
    const PlayerParts player = BuildPlayer();
    player.look->touchPanel = &panel;
    BuildControls(canvas, player);
}

}  // namespace Game
