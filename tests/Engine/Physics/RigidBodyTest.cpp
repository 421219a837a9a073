/*
 * Tests how bodies move: under gravity, forces and frozen axes, when kinematic or moved by code,
 * when switched off, and how they are drawn between steps. Most tests use the fixture's runtime
 * and compare positions and velocities with values worked out from the fixed step of 0.02 s. The
 * last one builds two separate runtimes and asks for identical results down to the bit. Bodies
 * being measured alone have gravity turned off so that just the effect under test shows.
 */
#include <cstring>

#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::PhysicsFixture;
using PhysicsTest::Recorder;

namespace {

class RigidBodyTest : public PhysicsFixture {};

TEST_F(RigidBodyTest, AFallingBallLandsOnAStaticBoxAndRests) {
    Ground();
    SceneObject& ball = Ball({0.0f, 3.0f, 0.0f});
    // Caught in flight: after 0.3 s the ball moves down at about 2.9 and has not yet reached the
    // ground.
    Seconds(0.3f);
    EXPECT_LT(ball.transform.Position().y, 3.0f);
    EXPECT_LT(Body(ball).Velocity().y, -1.0f);
    Seconds(3.0f);
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(Body(ball).Velocity()), 0.05f);
}

TEST_F(RigidBodyTest, ACapsuleStandsOnItsEnd) {
    Ground();
    SceneObject& o = Scene::Create("Pill");
    o.transform.localPosition = {0.0f, 2.0f, 0.0f};
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 1.5f;
    // Without this the capsule could tip over, and the test would measure its lying height
    // instead.
    o.AddComponent<RigidBody>().freezeRotation = glm::bvec3(true);
    Seconds(3.0f);
    // The height counts the rounded ends, so the centre stands at half of 1.5.
    EXPECT_NEAR(o.transform.Position().y, 0.75f, 0.02f);
}

// Impulses and velocity changes act at once; forces and accelerations during the next step only.
TEST_F(RigidBodyTest, EachForceModeChangesTheVelocityAsItShould) {
    // The field dv is the whole change of velocity expected from one push on a body at rest.
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 push, dv;
    };
    const float dt = Time::kFixedStep;
    // Impulse and Force are divided by the mass, the other two are not. An impulse of (0, 10, -5)
    // on 2.5 gives (0, 4, -2). A force of 10 on 2 acts for one step and gives 10 / 2 * 0.02 = 0.1,
    // while an acceleration of 10 gives 0.2 although the mass is 5.
    const Case cases[] = {
        {ForceMode::Impulse, 1.0f, {0, 12, 0}, {0, 12, 0}},
        {ForceMode::Impulse, 2.5f, {0, 10, -5}, {0, 4, -2}},
        {ForceMode::Impulse, 0.2f, {1, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, 4.0f, {0, 3, 0}, {0, 3, 0}},
        {ForceMode::Force, 2.0f, {10, 0, 0}, {10 / 2.0f * dt, 0, 0}},
        {ForceMode::Force, 1.0f, {0, 200, 0}, {0, 200 * dt, 0}},  // the world scene's jump
        {ForceMode::Acceleration, 5.0f, {0, 0, 10}, {0, 0, 10 * dt}},
    };
    for (const Case& c : cases) {
        SceneObject& ball = Ball({0, 10, 0}, c.mass);
        RigidBody& body = Body(ball);
        body.useGravity = false;
        body.AddForce(c.push, c.mode);
        const bool atOnce = c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange;
        // Read before any step: the immediate modes must already show their full change and the
        // other two none.
        EXPECT_EQ(body.Velocity(), atOnce ? c.dv : glm::vec3(0.0f));
        Steps(1);
        EXPECT_NEAR(glm::length(body.Velocity() - c.dv), 0.0f, 1e-4f);
        // The step moves the body with the velocity it has after the push, so the force of 200
        // gives 4 and moves the ball 0.08 in that same step.
        EXPECT_NEAR(glm::length(ball.transform.Position() - (glm::vec3(0, 10, 0) + c.dv * dt)), 0.0f, 1e-4f);
        // Five more steps with no new push: a force that was not cleared after its step would keep
        // speeding the ball up.
        Steps(5);
        EXPECT_NEAR(glm::length(body.Velocity() - c.dv), 0.0f, 1e-4f);
        Scene::Destroy(ball);
        Steps(1);
    }
}

TEST_F(RigidBodyTest, AnAngularImpulseSpinsUnlessRotationIsFrozen) {
    SceneObject& free = Ball({0, 10, 0});
    // Placed 5 away so that the two balls do not touch and change each other's spin.
    SceneObject& frozen = Ball({5, 10, 0});
    Body(frozen).freezeRotation = glm::bvec3(true);
    for (SceneObject* o : {&free, &frozen}) {
        Body(*o).useGravity = false;
        // Drag would slow the spin within the step, and the exact value below would be missed.
        Body(*o).angularDrag = 0.0f;
        Body(*o).AddTorque({1, 2, 3}, ForceMode::Impulse);
    }
    Steps(1);
    // A solid ball: I = 2/5 m r² = 0.1.
    EXPECT_NEAR(glm::length(Body(free).AngularVelocity() - glm::vec3(10, 20, 30)), 0.0f, 1e-3f);
    // Frozen rotation is compared exactly, since nothing may leak into it. The free ball gets (1,
    // 2, 3) / 0.1.
    EXPECT_EQ(Body(frozen).AngularVelocity(), glm::vec3(0.0f));
    Steps(10);
    EXPECT_NE(free.transform.Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(frozen.transform.Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidBodyTest, FrozenPositionAxesDoNotMove) {
    SceneObject& ball = Ball({1, 10, 2});
    RigidBody& body = Body(ball);
    // Only y is left free. The push is the same on all three axes, so any movement in x or z comes
    // from the freeze failing.
    body.freezePosition = {true, false, true};
    body.AddForce({5, 5, 5}, ForceMode::Impulse);
    Steps(20);
    const glm::vec3 p = ball.transform.Position();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.z, 2.0f);
    // Gravity still acts here: after 0.4 s at a starting speed of 5 the ball has risen about 1.2.
    EXPECT_GT(p.y, 10.5f);
    EXPECT_EQ(body.Velocity().x, 0.0f);
}

TEST_F(RigidBodyTest, GravityIsGlobalAndEachBodyMayIgnoreIt) {
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Physics::SetGravity(Physics::Gravity() * 1.5f);
    SceneObject& falling = Ball({0, 100, 0});
    SceneObject& floating = Ball({5, 100, 0});
    Body(floating).useGravity = false;
    Steps(10);
    // Ten steps are 0.2 s, so the speed is 9.81 * 1.5 * 0.2, about 2.94 downwards.
    EXPECT_NEAR(Body(falling).Velocity().y, -9.81f * 1.5f * 0.2f, 1e-3f);
    EXPECT_EQ(Body(floating).Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(floating.transform.Position(), glm::vec3(5, 100, 0));
    // Changed mid-flight, it applies from the next step.
    Physics::SetGravity({0, 0, 0});
    // With gravity now zero the ball keeps the speed it had gained; it is not stopped.
    const glm::vec3 v = Body(falling).Velocity();
    Steps(5);
    EXPECT_NEAR(glm::length(Body(falling).Velocity() - v), 0.0f, 1e-5f);
}

// Gravity is set while the first scene is loaded and read after the second has replaced it.
TEST_F(RigidBodyTest, GravityLastsAcrossSceneLoads) {
    runtime.RegisterScene(0, "A", [] { Scene::Create("a"); });
    runtime.RegisterScene(1, "B", [] { Scene::Create("b"); });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Physics::SetGravity({0, -3, 0});
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -3, 0));
}

// The pusher is moved through its transform, a little before each step, and shoves the box along.
// It must arrive exactly where it was put, with no push back from the box or the ground.
TEST_F(RigidBodyTest, KinematicBodiesPushDynamicOnesAndAreNotPushed) {
    Ground();
    SceneObject& box = Scene::Create("Box");
    box.transform.localPosition = {0, 0.5f, 0};
    box.AddComponent<BoxCollider>();
    box.AddComponent<RigidBody>();
    SceneObject& pusher = Scene::Create("Pusher");
    pusher.transform.localPosition = {-2, 0.5f, 0};
    pusher.AddComponent<BoxCollider>();
    pusher.AddComponent<RigidBody>().isKinematic = true;
    Steps(5);                       // settle
    // Sixty moves of 0.05 take the pusher from -2 to 1. One big jump would not test pushing, as it
    // would land inside or beyond the box.
    for (int i = 0; i < 60; ++i) {  // 3 m at 2.5 m/s
        pusher.transform.localPosition.x += 0.05f;
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher.transform.Position().y, 0.5f, 1e-6f);
    // The pusher's face ends at 1.5 and the box is half a unit deep, so its centre should be near
    // 2; 1.9 leaves room for slight overlap.
    EXPECT_GT(box.transform.Position().x, 1.9f);  // ahead of the pusher's face
    // MovePosition moves it at the next step.
    Body(pusher).MovePosition({-5, 0.5f, 0});
    // The request alone changes nothing: the transform still shows the old place until the step
    // has run.
    EXPECT_NEAR(pusher.transform.Position().x, 1.0f, 1e-4f);
    Steps(1);
    EXPECT_EQ(pusher.transform.Position(), glm::vec3(-5, 0.5f, 0));
}

TEST_F(RigidBodyTest, ABodyMovedByCodeKeepsItsVelocity) {
    SceneObject& ball = Ball({0, 0, 0});
    RigidBody& body = Body(ball);
    body.useGravity = false;
    body.SetVelocity({3, 0, 0});
    Steps(1);
    ball.transform.localPosition = {10, 2, 0};
    Steps(1);
    // The move to x 10 is taken as the new start, and the step then adds 3 * 0.02 = 0.06. The jump
    // itself must not be turned into speed.
    EXPECT_NEAR(glm::length(ball.transform.Position() - glm::vec3(10.06f, 2, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.Velocity() - glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
}

// Switches off the object, then its body, then the ground's collider, and checks each time both
// what stops and what goes on. The counts tell bodies and objects apart: the ground has a collider
// but no body.
TEST_F(RigidBodyTest, InactiveObjectsAndDisabledComponentsLeaveTheWorld) {
    SceneObject& ground = Ground();
    SceneObject& ball = Ball({0, 2, 0});
    Steps(1);
    EXPECT_EQ(physics.BodiesInWorld(), 1);
    EXPECT_EQ(physics.ObjectsInWorld(), 2);

    ball.SetActive(false);
    const glm::vec3 held = ball.transform.Position();
    Steps(10);
    EXPECT_EQ(physics.BodiesInWorld(), 0);
    // Held exactly where it was, with no gravity acting while it is inactive.
    EXPECT_EQ(ball.transform.Position(), held);
    ball.SetActive(true);
    Steps(10);
    EXPECT_LT(ball.transform.Position().y, held.y);

    Body(ball).SetEnabled(false);
    const glm::vec3 still = ball.transform.Position();
    Steps(5);
    EXPECT_EQ(ball.transform.Position(), still);
    Body(ball).SetEnabled(true);

    // Without its collider the ground lets the ball through.
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    // Long enough to fall far past the ground's top. With the collider on, the ball would have
    // stopped at 0.5.
    Seconds(2.0f);
    EXPECT_LT(ball.transform.Position().y, -1.0f);
    EXPECT_EQ(physics.ObjectsInWorld(), 1);
}

// After a frame that ends between two steps, the drawn pose lies behind the pose physics has
// reached. Children of a body follow its drawn pose, and an object without a body has none.
TEST_F(RigidBodyTest, DrawnPosesAreInterpolatedBetweenTheLastTwoSteps) {
    SceneObject& ball = Ball({0, 0, 0});
    SceneObject& child = Scene::Create("Child", &ball);
    child.transform.localPosition = {0, 1, 0};
    Body(ball).useGravity = false;
    Body(ball).SetVelocity({10, 0, 0});
    runtime.Frame(0.03f);  // one step (x 0 -> 0.2), half of the next one gone
    glm::vec3 p;
    glm::quat q;
    ASSERT_TRUE(physics.DrawnPose(ball, p, q));
    EXPECT_NEAR(p.x, 0.1f, 1e-4f);
    ASSERT_TRUE(physics.DrawnPose(child, p, q));
    // The child keeps its offset of 1 in y on top of the parent's drawn x of 0.1.
    EXPECT_NEAR(glm::length(p - glm::vec3(0.1f, 1, 0)), 0.0f, 1e-4f);
    const glm::mat4 m = PhysicsSystem::DrawnMatrix(child.transform);
    // Column 3 of a glm matrix holds the translation, so this is the drawn x once more.
    EXPECT_NEAR(m[3].x, 0.1f, 1e-4f);
    // Moved by code since the step: drawn where it is.
    ball.transform.localPosition = {7, 0, 0};
    // The move replaces the blend at once and exactly; blending from the old pose would draw the
    // ball somewhere on the way.
    ASSERT_TRUE(physics.DrawnPose(ball, p, q));
    EXPECT_EQ(p, glm::vec3(7, 0, 0));
    // No body: the transform.
    SceneObject& plain = Scene::Create("Plain");
    EXPECT_FALSE(physics.DrawnPose(plain, p, q));
}

// Several bodies piling up, from a fresh runtime each time.
std::vector<float> RunPile() {
    std::vector<float> poses;
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    {
        SceneObject& ground = Scene::Create("Ground");
        ground.transform.localPosition = {0, -0.5f, 0};
        ground.AddComponent<BoxCollider>().size = {10, 1, 10};
    }
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 24; ++i) {
        SceneObject& o = Scene::Create("Body");
        // The small x and z offsets and the tilts make the bodies land on each other unevenly, so
        // that many different contacts are solved and not just a neat stack.
        o.transform.localPosition = {0.3f * (i % 3), 1.0f + 0.9f * i, 0.2f * (i % 4)};
        o.transform.SetLocalEulerAngles({i * 7.0f, i * 13.0f, 0});
        if (i % 3 == 0) {
            o.AddComponent<SphereCollider>().radius = 0.4f;
        } else if (i % 3 == 1) {
            o.AddComponent<BoxCollider>().size = {0.6f, 0.5f, 0.8f};
        } else {
            o.AddComponent<CapsuleCollider>().height = 1.2f;
        }
        auto& body = o.AddComponent<RigidBody>();
        body.mass = 0.5f + i * 0.1f;
        body.AddTorque({0.1f * i, 0, 0}, ForceMode::Impulse);
        bodies.push_back(&o);
    }
    // A frame of 1/60 s is shorter than the fixed step, so some frames run a step and others none;
    // carrying over the remainder has to repeat exactly as well.
    for (int i = 0; i < 150; ++i) runtime.Frame(1.0f / 60.0f);
    for (SceneObject* o : bodies) {
        const glm::vec3 p = o->transform.Position();
        const glm::quat q = o->transform.Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    // Declared after runtime, physics is destroyed before it, so it must be removed first.
    runtime.RemoveSystem(&physics);
    return poses;
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSamePosesBitForBit) {
    Log::SetEcho(false);
    const std::vector<float> a = RunPile();
    const std::vector<float> b = RunPile();
    ASSERT_EQ(a.size(), b.size());
    // Compares the raw bits, stricter than comparing floats: even 0 and -0 would count as
    // different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And something did move.
    EXPECT_LT(a[1], 0.9f);
}

}  // namespace
