// The world scene as built: its named objects and tags, the player's start,
// and a clear space round it.

#include <cmath>

#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Joystick.h"
#include "Game/Scripts/Ads/AdsWorld.h"
#include "Game/Scripts/World.h"
#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

using glm::vec3;

class WorldSceneTest : public WorldFixture {};

TEST_F(WorldSceneTest, TheObjectsTheControlsAndTheirTags) {
    LoadWorld();
    EXPECT_EQ(runtime.ActiveSceneName(), "World");
    for (const char* name : {"Player", "PlayerCamera", "Hands", "Hit", "JumpButton", "Joystick", "TouchPanel",
                             "HomeButton", "Ads"})
        EXPECT_NE(runtime.FindByName(name), nullptr) << name;
    EXPECT_EQ(runtime.FindWithTag("Hands"), &Obj("Hands"));
    EXPECT_EQ(runtime.FindWithTag("Hit"), &Obj("Hit"));
    EXPECT_EQ(Obj("PlayerCamera").Parent(), &Player());
    EXPECT_NE(Obj("Ads").GetComponent<Game::AdsWorld>(), nullptr);
    EXPECT_NE(Obj("Ads").GetComponent<Game::World>(), nullptr);
    EXPECT_TRUE(Get<Engine::Joystick>("Joystick").keyboard);
    EXPECT_TRUE(Get<Engine::Button>("Hit").Interactable());
    EXPECT_EQ(&Obj("Hands").GetComponent<Engine::AnimationPlayer>()->Owner(), &Obj("Hands"));
    // The camera the player sees through is the main one.
    EXPECT_EQ(Engine::Camera::Main(), Obj("PlayerCamera").GetComponent<Engine::Camera>());
}

TEST_F(WorldSceneTest, ThePlayerStartsUprightFacingForwardWithNothingWithinSixUnits) {
    LoadWorld();
    const Engine::Transform& body = Player().transform;
    EXPECT_NEAR(body.Up().y, 1.0f, 1e-6f);
    EXPECT_NEAR(body.Forward().z, 1.0f, 1e-6f);
    EXPECT_NEAR(Camera().transform.Forward().z, 1.0f, 1e-6f);  // level
    const float eye = Camera().transform.Position().y - body.Position().y;
    EXPECT_GT(eye, Game::Hands::BULLET_Y_SPAWN_POSITION);  // throws start below the eye
    EXPECT_LT(eye, 2.0f);
    // The hands are in view, below the middle of the screen.
    const vec3 toHands = Obj("Hands").transform.Position() - Camera().transform.Position();
    EXPECT_GT(glm::dot(toHands, Camera().transform.Forward()), 0.0f);
    EXPECT_LT(toHands.y, 0.0f);

    // Every collider but the ground's and the player's own lies more than 6 units away
    // (measured from the player's axis to the nearest point of the collider's box).
    std::vector<Engine::Collider*> colliders;
    for (auto& root : runtime.Roots()) root->GetComponentsInChildren(colliders);
    const glm::vec2 at{body.Position().x, body.Position().z};
    int checked = 0;
    for (Engine::Collider* c : colliders) {
        const Engine::SceneObject& o = c->Owner();
        if (&o == &Player() || o.Name() == "Ground") continue;
        vec3 centre = o.transform.Position();
        float reach = 0.0f;  // the collider's half extent on the ground, at most
        if (auto* box = dynamic_cast<Engine::BoxCollider*>(c)) {
            centre = o.transform.TransformPoint(box->center);
            const vec3 half = box->size * o.transform.LossyScale() * 0.5f;
            reach = std::sqrt(half.x * half.x + half.z * half.z);
            if (o.transform.Rotation() != glm::quat(1, 0, 0, 0)) reach = glm::length(half);
        } else if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(c)) {
            centre = o.transform.TransformPoint(sphere->center);
            reach = sphere->radius;
        }
        const float distance = glm::length(glm::vec2(centre.x, centre.z) - at) - reach;
        // The fence sides are long thin boxes: measure to their line instead.
        if (o.Name() == "FenceSide") {
            const vec3 across = o.transform.Forward();
            const float d =
                std::abs(glm::dot(vec3(at.x, 0, at.y) - vec3(centre.x, 0, centre.z), across)) - 0.2f;
            EXPECT_GT(d, 6.0f) << o.Path();
        } else {
            EXPECT_GT(distance, 6.0f) << o.Path();
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace GameTest
