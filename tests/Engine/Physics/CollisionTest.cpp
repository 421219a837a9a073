/*
 * Tests which contacts and trigger overlaps physics reports, to whom, how often, and what a
 * callback may do while it runs. Scenes are built from the fixture's ground and ball or from plain
 * colliders, stepped for a while, and then judged by the Recorder logs and the resting positions.
 * Several tests change the scene from inside OnCollide by destroying, spawning or pushing objects.
 * Those that build several scenes in a loop destroy their objects and run one more step before the
 * next round.
 */
#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::PhysicsFixture;
using PhysicsTest::Recorder;

namespace {

class CollisionTest : public PhysicsFixture {};

// A contact is reported when it begins, not on each step it lasts, so two seconds of falling and
// resting give one entry per side. Each side gets its own view of the same hit, with the other
// object filled in and the normal reversed.
TEST_F(CollisionTest, AContactBeginsOnceAndAgainAfterSeparating) {
    SceneObject& ground = Ground();
    auto& groundLog = ground.AddComponent<Recorder>();
    SceneObject& ball = Ball({0, 2, 0});
    auto& ballLog = ball.AddComponent<Recorder>();
    Seconds(2.0f);  // lands and rests
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions[0];
    EXPECT_EQ(hit.Other(), &ground);
    EXPECT_EQ(hit.otherCollider.Get(), ground.GetComponent<BoxCollider>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    // The velocity is that of the other object seen from this one. The ball falls 1.5 before
    // touching, which gives about 5.4, well over the limit of 3.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);             // the ground came up at it
    EXPECT_EQ(groundLog.collisions[0].Other(), &ball);
    EXPECT_NEAR(groundLog.collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);

    // Going up at 5, the ball is about 1 above its resting height after 0.3 s and is back down
    // after about 1 s, so the next two seconds hold exactly one new landing.
    Body(ball).SetVelocity({0, 5, 0});
    Seconds(0.3f);
    EXPECT_EQ(ballLog.collisions.size(), 1u);  // in the air
    Seconds(2.0f);
    EXPECT_EQ(ballLog.collisions.size(), 2u);
    EXPECT_EQ(groundLog.collisions.size(), 2u);
}

// The zone fills y -2.5 to -1.5 in the ball's way. The ball must pass through without being
// stopped, and each side gets one trigger entry, naming the other's collider, and no collision.
TEST_F(CollisionTest, TriggersReportTheFirstOverlapToBothSidesAndStopNothing) {
    SceneObject& zone = Scene::Create("Zone");
    zone.transform.localPosition = {0, -2, 0};
    auto& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.size = {4, 1, 4};
    zoneBox.isTrigger = true;
    auto& zoneLog = zone.AddComponent<Recorder>();
    SceneObject& ball = Ball({0, 0, 0});
    auto& ballLog = ball.AddComponent<Recorder>();
    Seconds(1.5f);
    EXPECT_LT(ball.transform.Position().y, -4.0f);  // fell through
    ASSERT_EQ(ballLog.triggers.size(), 1u);
    EXPECT_EQ(ballLog.triggers[0], &zoneBox);
    ASSERT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_EQ(zoneLog.triggers[0], ball.GetComponent<SphereCollider>());
    EXPECT_TRUE(ballLog.collisions.empty());
    EXPECT_TRUE(zoneLog.collisions.empty());
}

// Two overlapping cubes of each kind: which pairs report.
TEST_F(CollisionTest, WhoReports) {
    // The kinds differ in two ways: whether the cube has a body, and whether its collider is a
    // trigger.
    enum Kind { Static, Dynamic, Kinematic, StaticTrigger, KinematicTrigger };
    struct Case {
        Kind a, b;
        bool collide, trigger;
    };
    // The rows follow two rules. A collision needs two solid colliders and at least one dynamic
    // body. A trigger report needs exactly one trigger and a body on at least one side: a static
    // trigger does not report a static cube, a kinematic trigger does, and two triggers ignore
    // each other.
    const Case cases[] = {
        {Static, Static, false, false},
        {Static, Dynamic, true, false},
        {Kinematic, Dynamic, true, false},
        {Dynamic, Dynamic, true, false},
        {Kinematic, Static, false, false},
        {Kinematic, Kinematic, false, false},
        {StaticTrigger, Static, false, false},
        {StaticTrigger, Kinematic, false, true},
        {StaticTrigger, Dynamic, false, true},
        {KinematicTrigger, Static, false, true},
        {StaticTrigger, KinematicTrigger, false, false},
    };
    auto make = [](Kind k, float x) -> SceneObject& {
        SceneObject& o = Scene::Create("Cube");
        o.transform.localPosition = {x, 0, 0};
        o.AddComponent<BoxCollider>().isTrigger = k == StaticTrigger || k == KinematicTrigger;
        if (k == Dynamic || k == Kinematic || k == KinematicTrigger) {
            auto& body = o.AddComponent<RigidBody>();
            // Without gravity a dynamic cube does not fall away from its partner during the steps.
            body.useGravity = false;
            body.isKinematic = k != Dynamic;
        }
        o.AddComponent<Recorder>();
        return o;
    };
    for (const Case& c : cases) {
        SceneObject& a = make(c.a, 0.0f);
        // Cubes one unit wide with centres 0.9 apart overlap by 0.1 from the start, so no movement
        // is needed to make them meet.
        SceneObject& b = make(c.b, 0.9f);
        Steps(2);
        const auto& la = *a.GetComponent<Recorder>();
        const auto& lb = *b.GetComponent<Recorder>();
        SCOPED_TRACE(testing::Message() << "case " << c.a << "," << c.b);
        EXPECT_EQ(la.collisions.size(), c.collide ? 1u : 0u);
        EXPECT_EQ(lb.collisions.size(), c.collide ? 1u : 0u);
        EXPECT_EQ(la.triggers.size(), c.trigger ? 1u : 0u);
        EXPECT_EQ(lb.triggers.size(), c.trigger ? 1u : 0u);
        // Both cubes are destroyed and a step is run, so that they are gone before the next pair
        // is built in the same place.
        Scene::Destroy(a);
        Scene::Destroy(b);
        Steps(1);
    }
}

// Destroys an object from inside its collision callback.
struct DestroyOnHit : Component {
    bool destroyOther = false;
    int hits = 0;
    void OnCollide(const Collision& c) override {
        ++hits;
        Scene::Destroy(destroyOther ? *c.Other() : Owner());
    }
    bool WantsFrame() const override { return false; }
};

// Runs once with the ball destroying itself and once with it destroying the ground. The ball
// starts at y 0.5 with radius 0.5, just touching the ground, so the hit comes early in the frame
// and steps are left over in which a second callback could show up.
TEST_F(CollisionTest, AnObjectDestroyedInACollisionCallbackGetsNoMoreCallbacks) {
    for (bool destroyOther : {false, true}) {
        SceneObject& ground = Ground();
        auto& groundLog = ground.AddComponent<Recorder>();
        SceneObject& ball = Ball({0, 0.5f, 0});
        auto& killer = ball.AddComponent<DestroyOnHit>();
        killer.destroyOther = destroyOther;
        auto& ballLog = ball.AddComponent<Recorder>();
        // These turn false once their object is destroyed, which the plain references cannot show.
        // After the frame, the side that may be gone is reached through its Ref.
        const Ref<SceneObject> ballRef(ball), groundRef(ground);
        // Several steps in one frame: the destroyed object stays until the frame ends.
        runtime.Frame(Time::kFixedStep * 6);
        SCOPED_TRACE(destroyOther ? "other" : "self");
        if (destroyOther) {
            EXPECT_FALSE(groundRef);
            ASSERT_TRUE(ballRef);
            EXPECT_EQ(ballRef->GetComponent<DestroyOnHit>()->hits, 1);
            // The ball's Recorder sits beside the component that destroyed the ground and still
            // gets this one collision.
            EXPECT_EQ(ballRef->GetComponent<Recorder>()->collisions.size(), 1u);
            Seconds(0.5f);
            EXPECT_LT(ballRef->transform.Position().y, -0.5f);  // no ground any more
            Scene::Destroy(*ballRef);
        } else {
            EXPECT_FALSE(ballRef);
            ASSERT_TRUE(groundRef);
            EXPECT_EQ(groundLog.collisions.size(), 1u);
            Scene::Destroy(*groundRef);
        }
        (void)ballLog;
        Steps(1);
        // Whichever side survived was destroyed above, so after one more step the world must be
        // empty before the next round.
        EXPECT_EQ(physics.ObjectsInWorld(), 0);
    }
}

struct SpawnOnHit : Component {
    int spawned = 0;
    void OnCollide(const Collision&) override {
        // Only the first hit spawns; later ones just raise the count.
        if (spawned++ > 0) return;
        Template t{"Spawned", [](SceneObject& o) {
                       o.AddComponent<SphereCollider>();
                       o.AddComponent<RigidBody>();
                       o.AddComponent<Recorder>();
                   }};
        // High enough to fall and land by itself, and 3 to the side, clear of the ball that caused
        // it.
        Scene::Spawn(t, {3, 2, 0}, glm::quat(1, 0, 0, 0));
    }
    bool WantsFrame() const override { return false; }
};

// The spawned sphere must take part fully: it falls, rests with its centre one radius above the
// ground, and its own Recorder gets the landing.
TEST_F(CollisionTest, ObjectsSpawnedInACallbackJoinTheWorld) {
    Ground();
    SceneObject& ball = Ball({0, 0.5f, 0});
    ball.AddComponent<SpawnOnHit>();
    runtime.Frame(Time::kFixedStep * 4);
    SceneObject* spawned = Scene::Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    Seconds(2.0f);
    EXPECT_NEAR(spawned->transform.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(spawned->GetComponent<Recorder>()->collisions.size(), 1u);
}

TEST_F(CollisionTest, ACallbackSeesTheBodyAfterTheStepAndMayPushIt) {
    // The runner's obstacle: pushed away on touching the duck.
    struct PushBack : Component {
        void OnCollide(const Collision&) override {
            GetComponent<RigidBody>()->AddForce({0, 0, 10}, ForceMode::Impulse);
        }
        bool WantsFrame() const override { return false; }
    };
    SceneObject& wall = Scene::Create("Wall");
    wall.transform.localPosition = {0, 0, -1};
    wall.AddComponent<BoxCollider>();
    // The wall's face is at z -0.5 and the ball reaches back to -0.55, so they overlap by 0.05 and
    // the contact begins at once.
    SceneObject& ball = Ball({0, 0, -0.05f});
    Body(ball).useGravity = false;
    ball.AddComponent<PushBack>();
    Steps(3);
    // An impulse of 10 on a mass of 1 adds 10, so a speed above 5 shows that the push made in the
    // callback was kept.
    EXPECT_GT(Body(ball).Velocity().z, 5.0f);
}

}  // namespace

namespace {

TEST_F(CollisionTest, CollidersOfChildObjectsMoveWithTheirBodyAndNeverMeetIt) {
    Ground();
    SceneObject& body = Scene::Create("Body");
    body.transform.localPosition = {0, 3, 0};
    // Rotation is frozen so that the foot stays straight above the body's origin and the resting
    // height below is one known number.
    body.AddComponent<RigidBody>().freezeRotation = glm::bvec3(true);
    auto& bodyLog = body.AddComponent<Recorder>();
    SceneObject& foot = Scene::Create("Foot", &body);
    foot.transform.localPosition = {0, 1, 0};
    foot.AddComponent<SphereCollider>();
    SceneObject& sensor = Scene::Create("Sensor", &body);  // overlaps the foot
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.isTrigger = true;
    // The box reaches from 0.4 to 1.6 above the body's origin. With the body resting at -0.5 its
    // lower side is at -0.1, just inside the ground, while it surrounds the foot all along.
    sensorBox.center = {0, 1, 0};
    sensorBox.size = glm::vec3(1.2f);
    auto& sensorLog = sensor.AddComponent<Recorder>();
    Seconds(3.0f);
    // The foot's centre rests at 0.5 and lies 1 above the body, so the body's own origin ends
    // below the ground; it has no collider there to stop it.
    EXPECT_NEAR(body.transform.Position().y, -0.5f, 0.02f);  // the foot rests on the ground
    ASSERT_EQ(bodyLog.collisions.size(), 1u);
    EXPECT_EQ(bodyLog.collisions[0].Other()->Name(), "Ground");
    EXPECT_EQ(sensorLog.triggers.size(), 1u);  // the ground only, not its own body's foot
    // Three objects but a single body: the foot and the sensor belong to their parent's.
    EXPECT_EQ(physics.BodiesInWorld(), 1);
}

}  // namespace

namespace {

// Turned and scaled bodies keep their contact (their shapes are not made again every step).
TEST_F(CollisionTest, TurnedAndScaledBodiesBeginARestingContactOnce) {
    struct Case {
        glm::vec3 euler, scale;
    };
    const Case cases[] = {
        {{0, 30, 0}, {1, 1, 1}}, {{0, 73, 0}, {1.3f, 0.7f, 2.1f}}, {{0, 0, 0}, {0.3f, 0.3f, 0.3f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.y << " " << c.scale.x);
        SceneObject& ground = Ground();
        SceneObject& box = Scene::Create("Box");
        box.transform.localPosition = {0, 2, 0};
        box.transform.SetLocalEulerAngles(c.euler);
        box.transform.localScale = c.scale;
        box.AddComponent<BoxCollider>();
        // A slow spin about y keeps the rotation changing while the box stays flat, so its pose
        // differs from step to step without a real loss of contact.
        box.AddComponent<RigidBody>().AddTorque({0, 0.5f, 0}, ForceMode::VelocityChange);
        auto& log = box.AddComponent<Recorder>();
        Seconds(3.0f);
        EXPECT_EQ(log.collisions.size(), 1u);
        // The boxes are turned about y only, so they land on their flat underside at half their
        // scaled height: 0.35 for a y scale of 0.7.
        EXPECT_NEAR(box.transform.Position().y, c.scale.y * 0.5f, 0.03f);
        Scene::Destroy(ground);
        Scene::Destroy(box);
        Steps(1);
    }
}

}  // namespace
