// Scene 2 "Game2", the shooter: the duck at the near end of a fenced lane,
// chickens running down it; the joystick moves the duck, the fire button
// blows bubbles up the lane.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Joystick.h"
#include "Game/Assets/AnimationGraphs.h"
#include "Game/Assets/Art.h"
#include "Game/Assets/ArtGames.h"
#include "Game/Assets/ArtKit.h"
#include "Game/Scenes/MiniGameKit.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsGame2.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Game2/Bullet.h"
#include "Game/Scripts/Game2/Enemy.h"
#include "Game/Scripts/Game2/Game2Difficulty.h"
#include "Game/Scripts/Game2/Game2Manager.h"
#include "Game/Scripts/Game2/Game2PlayerController.h"
#include "Game/Scripts/Game2/JoystickKnob.h"
#include "Game/Scripts/Game2/Shot.h"

namespace Game {

using Art::Kit::Rgb;
using Engine::SceneObject;
using namespace UiKit;

namespace {

constexpr float kDuckZ = -6.0f;

Engine::Template EnemyTemplate() {
    return {"Enemy", [](SceneObject& o) {
                o.SetTag("Enemy");
                // Stands at the far end facing down the lane (-z); each copy picks its x.
                o.transform.localPosition = {0.0f, 0.0f, static_cast<float>(Enemy::Z_SPAWN_POSITION)};
                o.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
                o.transform.SetLocalScale(1.25f);  // big enough to read down the lane
                SceneObject& look = Engine::Scene::Create("ChickenVisual", &o);
                Art::BuildChicken(look);
                auto& animator = o.AddComponent<Engine::AnimationPlayer>();
                animator.graph = AnimationGraphs::Chicken();
                animator.visual = &look;
                auto& box = o.AddComponent<Engine::BoxCollider>();
                box.center = {0.0f, 0.45f, 0.0f};
                box.size = {0.62f, 0.9f, 0.7f};
                // Moved by its own code; bubbles and the duck bump into it.
                o.AddComponent<Engine::RigidBody>().isKinematic = true;
                o.AddComponent<Enemy>().explosionParticle =
                    MiniGameKit::Burst("Puff", Rgb(0xFFFFFF, 0.95f), 36, 2.5f, 0.13f);
            }};
}

Engine::Template BulletTemplate() {
    return {"Bullet", [](SceneObject& o) {
                o.SetTag("Bullet");
                SceneObject& look = Engine::Scene::Create("BubbleVisual", &o);
                Art::BuildBubble(look);
                o.AddComponent<Engine::SphereCollider>().radius = Art::kBubbleRadius;
                auto& body = o.AddComponent<Engine::RigidBody>();
                body.mass = 0.05f;
                body.useGravity = false;
                o.AddComponent<Bullet>();
            }};
}

SceneObject& BuildDuck2() {
    SceneObject& duck = Engine::Scene::Create("Duck");
    duck.SetTag("Duck");
    duck.transform.localPosition = {0.0f, 0.0f, kDuckZ};  // faces up the lane (+z)
    SceneObject& visual = Engine::Scene::Create("DuckVisual", &duck);
    Art::BuildDuck(visual);
    duck.AddComponent<Duck>();
    auto& animator = duck.AddComponent<Engine::AnimationPlayer>();
    animator.graph = AnimationGraphs::Duck();
    animator.visual = &visual;
    auto& collider = duck.AddComponent<Engine::SphereCollider>();
    collider.center = {0.0f, 0.5f, 0.0f};
    collider.radius = 0.38f;  // its front stays behind where bubbles appear (z + 0.5)
    auto& body = duck.AddComponent<Engine::RigidBody>();
    body.useGravity = false;
    body.drag = 3.0f;
    body.freezePosition = {false, true, false};
    body.freezeRotation = glm::bvec3(true);
    return duck;
}

// Bottom left: the stick; bottom right: the fire button, filling as it recharges.
void BuildControls(SceneObject& game, Game2PlayerController& controller) {
    SceneObject& stick = Panel(game, "Joystick", {{250, -290}, {380, 380}, {0.0f, 1.0f}},
                               {1.0f, 1.0f, 1.0f, 0.55f}, true, 190.0f);
    auto& joystick = stick.AddComponent<Engine::Joystick>();
    joystick.radius = 150.0f;
    joystick.keyboard = true;
    SceneObject& knob = Panel(stick, "JoystickKnob", {{0, 0}, {170, 170}}, Palette::kSky, false, 85.0f);
    knob.AddComponent<JoystickKnob>().joystick = &joystick;
    controller.joystick = &joystick;

    SceneObject& fire = ButtonObject(game, "FireButton", {{-240, -290}, {320, 320}, {1.0f, 1.0f}},
                                     Palette::kRose, "fire", "Fire");
    auto& image = *fire.GetComponent<Engine::Image>();
    image.fillMethod = Engine::Image::FillMethod::Vertical;
    image.cornerRadius = 160.0f;
    fire.AddComponent<Shot>();
}

}  // namespace

void BuildGame2Scene() {
    MiniGameKit::CameraAt({0.0f, 7.5f, -15.0f}, 28.0f, 60.0f, Rgb(0xCDEBFF));
    MiniGameKit::Sun({50.0f, -25.0f, 0.0f}, 0.35f);
    SceneObject& lane = Engine::Scene::Create("Lane");
    Art::BuildLane(lane);
    lane.SetStatic(true);  // the window may keep it in a cached layer; chickens and duck move

    const MiniGameKit::Views views =
        MiniGameKit::BuildViews({"Game2", "Blaster", "Bubble every chicken on its way!", Palette::kRose});
    auto& manager = MiniGameKit::Wire<Game2Manager, AdsGame2, Game2Difficulty>(views, "Game2Manager");
    manager.enemyPrefab = EnemyTemplate();

    SceneObject& duck = BuildDuck2();
    auto& controller = duck.AddComponent<Game2PlayerController>();
    controller.bulletPrefab = BulletTemplate();
    BuildControls(*views.game, controller);
}

}  // namespace Game
