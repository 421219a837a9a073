// What a thrown object does to what it strikes: a push of 10 for one physics
// step along the line from the contact point to its own centre, and nothing to
// the hands or to an object without a body. Then the same in the garden.

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Game/Scripts/World/ActionBullet.h"
#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;
using glm::vec3;

class ActionBulletTest : public WorldFixture {
protected:
    // A free body far from everything, and a thrown object beside it.
    struct Pair {
        SceneObject* target;
        Engine::RigidBody* body;
        Game::ActionBullet* bullet;
    };
    Pair Make(const char* tag, bool withBody) {
        Engine::BuildScope scope;
        SceneObject& target = runtime.CreateObject("Target");
        target.SetTag(tag);
        target.transform.localPosition = kTargetAt;
        target.AddComponent<Engine::BoxCollider>();
        Engine::RigidBody* body = nullptr;
        if (withBody) {
            body = &target.AddComponent<Engine::RigidBody>();
            body->mass = 2.0f;
            body->useGravity = false;
        }
        SceneObject& thrown = runtime.CreateObject("Thrown");
        thrown.transform.localPosition = kBulletAt;
        return {&target, body, &thrown.AddComponent<Game::ActionBullet>()};
    }
    static Engine::Collision Hit(SceneObject& other, std::vector<vec3> points) {
        Engine::Collision c;
        c.other = &other;
        for (vec3 p : points) c.contacts.push_back({p, vec3(0.0f, 0.0f, -1.0f)});
        return c;
    }
    static constexpr vec3 kTargetAt{100.0f, 50.0f, 100.0f};
    static constexpr vec3 kBulletAt{100.0f, 50.0f, 99.0f};
};

TEST_F(ActionBulletTest, PushesAlongTheLineFromTheContactPointToItsCentre) {
    const struct {
        const char* what;
        const char* tag;
        std::vector<vec3> contacts;
        vec3 velocity;  // of the 2 kg target after one 0.02 s step
    } cases[] = {
        // d = contact - centre = +z; the push is d x -10: 10 N towards the thrower, 0.1 m/s.
        {"ahead", "Untagged", {kBulletAt + vec3(0.0f, 0.0f, 0.5f)}, {0.0f, 0.0f, -0.1f}},
        {"only the first contact counts",
         "Untagged",
         {kBulletAt + vec3(0.3f, 0.0f, 0.0f), kBulletAt + vec3(0.0f, 0.0f, 0.5f)},
         {-0.1f, 0.0f, 0.0f}},
        {"contact at its own centre", "Untagged", {kBulletAt}, vec3(0.0f)},
        {"the hands", "Hands", {kBulletAt + vec3(0.0f, 0.0f, 0.5f)}, vec3(0.0f)},
        {"no contact points", "Untagged", {}, vec3(0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair = Make(c.tag, true);
        Frames(1, 0.0f);
        pair.bullet->OnCollide(Hit(*pair.target, c.contacts));
        Frames(1, Engine::Time::kFixedStep);
        const vec3 v = pair.body->Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
        // The push lasts one step only.
        Frames(1, Engine::Time::kFixedStep);
        EXPECT_NEAR(glm::length(pair.body->Velocity() - v), 0.0f, 1e-4f);
        runtime.Destroy(*pair.target);
        runtime.Destroy(pair.bullet->Owner());
        Frames(1, 0.0f);
    }
}

TEST_F(ActionBulletTest, AnObjectWithoutABodyIsLeftAlone) {
    Pair pair = Make("Untagged", false);
    Frames(1, 0.0f);
    pair.bullet->OnCollide(Hit(*pair.target, {kBulletAt + vec3(0.0f, 0.0f, 0.5f)}));
    Frames(1, Engine::Time::kFixedStep);
    EXPECT_EQ(pair.target->transform.Position(), kTargetAt);
}

TEST_F(ActionBulletTest, ItIsNotDestroyedByACollisionButByItsTime) {
    Pair pair = Make("Untagged", true);
    Frames(1, 0.0f);
    pair.bullet->OnCollide(Hit(*pair.target, {kBulletAt + vec3(0.0f, 0.0f, 0.5f)}));
    Frames(1);
    EXPECT_FALSE(pair.bullet->Owner().Destroying());
    Frames(40);
    EXPECT_EQ(runtime.FindByName("Thrown"), nullptr);
}

// In the garden: a throw at the crate pile moves a crate; the player, the
// fence, the trees and the house stay where they are.
TEST_F(ActionBulletTest, AStruckCrateMovesAndThePlayerAndStaticObjectsAreNotPushed) {
    LoadWorld();
    SceneObject& crate = Obj("Crate1");
    const vec3 crateAt = crate.transform.Position();
    // Stand 2 m in front of the crate, facing it, and let everything settle.
    Player().transform.localPosition = crateAt + vec3(0.0f, -crateAt.y, -2.0f);
    Seconds(0.5f);
    const vec3 playerAt = Player().transform.Position();
    const vec3 settledCrate = crate.transform.Position();
    std::vector<SceneObject*> statics = {&Obj("DuckHouse"), &Obj("Ground"), &Obj("Fence")};
    std::vector<vec3> staticsAt;
    for (SceneObject* s : statics) staticsAt.push_back(s->transform.Position());

    // Aim a little down at the crate's middle (it is 0.8 m high, the throw starts at 1.2 m).
    Look().xRot = 20.0f;
    Frames(1);
    Tap(Obj("Hit"));
    Seconds(1.0f);
    EXPECT_GT(glm::length(crate.transform.Position() - settledCrate), 0.01f);
    EXPECT_LT(crate.transform.Position().z, settledCrate.z);  // pushed back towards the thrower
    EXPECT_LT(glm::length(Player().transform.Position() - playerAt), 0.005f);
    for (size_t i = 0; i < statics.size(); ++i) EXPECT_EQ(statics[i]->transform.Position(), staticsAt[i]);
    EXPECT_EQ(Thrown(), 0);
}

}  // namespace
}  // namespace GameTest
