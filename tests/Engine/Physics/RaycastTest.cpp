/*
 * Tests what a ray hits, at which distance and with which normal, for colliders that are scaled,
 * turned, offset, hidden, moved or posed by another object. One table runs through the shapes,
 * each alone in the scene, and two further tests cover the choice among several colliders and the
 * pose a ray is tested against. Many rays are cast straight after a change with no step in
 * between, so the answers must not wait for the next physics step.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::PhysicsFixture;

namespace {

class RaycastTest : public PhysicsFixture {};

// A real distance is not negative, so -1 can mark the rows that expect no hit. The rows use this
// very constant, which makes the exact comparison in the loop sound.
constexpr float kNone = -1.0f;

// Each row builds one target, casts one ray and compares distance, normal and point with values
// worked out by hand from the default shapes: a box 1 across, a sphere of radius 0.5, and a
// capsule 2 long with radius 0.5.
TEST_F(RaycastTest, HitsEachShapeWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        glm::vec3 origin, direction;
        float distance;  // kNone: no hit
        glm::vec3 normal;
    };
    // Distances are in world units whatever the direction's length: from y 5 down to the box top
    // at 0.5 is 4.5, though the direction is 3 long. The grazing ray runs 0.3 above the sphere's
    // centre and meets it at x -0.4, so it travels 4.6, and the normal is (-0.4, 0.3) divided by
    // the radius 0.5. A ray that starts inside a box does not hit it.
    const Case cases[] = {
        {"box",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {0, 0, -5},
         {0, 0, 1},
         4.5f,
         {0, 0, -1}},
        {"box from above, unnormalised direction",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {0.2f, 5, 0.3f},
         {0, -3, 0},
         4.5f,
         {0, 1, 0}},
        {"box missed",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {0.6f, 0, -5},
         {0, 0, 1},
         kNone,
         {}},
        {"box behind",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {0, 0, -5},
         {0, 0, -1},
         kNone,
         {}},
        {"from inside",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {0, 0, 0},
         {0, 0, 1},
         kNone,
         {}},
        {"box scaled and turned",
         [](SceneObject& o) {
             // The long side reaches 2 towards the ray, so it travels 5 - 2 = 3. Without the turn
             // it would be 4.5.
             o.transform.localScale = {4, 1, 1};  // 4 long in x, then turned so that x runs along z
             o.transform.SetLocalEulerAngles({0, 90, 0});
             o.AddComponent<BoxCollider>();
         },
         {0, 0, -5},
         {0, 0, 1},
         3.0f,
         {0, 0, -1}},
        {"box centre offset and scaled",
         [](SceneObject& o) {
             // The scale applies to the centre offset as well as to the size: an offset of 1
             // becomes 2, and the near face lies at z -1.
             o.transform.localPosition = {3, 0, 0};
             o.transform.localScale = glm::vec3(2);
             o.AddComponent<BoxCollider>().center = {0, 1, 0};  // world centre (3, 2, 0), 2 across
         },
         {3, 2, -5},
         {0, 0, 1},
         4.0f,
         {0, 0, -1}},
        {"sphere",
         [](SceneObject& o) { o.AddComponent<SphereCollider>(); },
         {-5, 0, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
        {"sphere scaled by its largest axis",
         [](SceneObject& o) {
             // The ray comes along x, whose scale is 1, yet the radius grows to 0.5 * 3 = 1.5: a
             // sphere stays round and takes the largest scale.
             o.transform.localScale = {1, 3, 1};
             o.AddComponent<SphereCollider>();
         },
         {-5, 0, 0},
         {1, 0, 0},
         3.5f,
         {-1, 0, 0}},
        {"sphere grazed off centre",
         [](SceneObject& o) { o.AddComponent<SphereCollider>(); },
         {-5, 0.3f, 0},
         {1, 0, 0},
         4.6f,
         {-0.8f, 0.6f, 0}},
        {"capsule side",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
         {-5, 0, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
        {"capsule end",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
         {0, 5, 0},
         {0, -1, 0},
         4.0f,
         {0, 1, 0}},
        // The top sphere (centre y 0.5, radius 0.5) at y 0.9: x = -0.3.
        {"capsule shoulder",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
         {-5, 0.9f, 0},
         {1, 0, 0},
         4.7f,
         {-0.6f, 0.8f, 0}},
        {"capsule along x",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>().direction = 0; },
         {-5, 0, 0},
         {1, 0, 0},
         4.0f,
         {-1, 0, 0}},
        {"capsule turned and scaled",
         [](SceneObject& o) {
             // The ray meets the rounded end at 0.5 from the centre, giving 4.5. Had the turn been
             // ignored it would meet the side, at radius 0.25, and give 4.75.
             o.transform.SetLocalEulerAngles({0, 0, 90});  // its y axis now along -x
             o.transform.localScale = glm::vec3(0.5f);
             o.AddComponent<CapsuleCollider>();  // 1 long, 0.25 wide
         },
         {-5, 0, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
        {"trigger",
         [](SceneObject& o) { o.AddComponent<SphereCollider>().isTrigger = true; },
         {-5, 0, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = Scene::Create("Target");
        c.build(o);
        const auto hit = Physics::Raycast(c.origin, c.direction);
        if (c.distance == kNone) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->object, &o);
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
            // The expected point is found with the normalised direction, since the distance is
            // measured in world units.
            EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f,
                        1e-4f);
        }
        Scene::Destroy(o);
        // A destroyed object stays until its frame ends, so a frame is run to keep this target out
        // of the next row's ray.
        Steps(1);
    }
}

// The far box is created first, so a search that simply took the first collider would fail. The
// faces lie at 1.5 and 4.5 along the ray.
TEST_F(RaycastTest, TheNearestOfSeveralIsHit) {
    SceneObject& far = Scene::Create("Far");
    far.transform.localPosition = {0, 0, 5};
    far.AddComponent<BoxCollider>();
    SceneObject& near = Scene::Create("Near");
    near.transform.localPosition = {0, 0, 2};
    auto& nearBox = near.AddComponent<BoxCollider>();
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near);
    EXPECT_EQ(hit->collider, &nearBox);
    EXPECT_FLOAT_EQ(hit->distance, 1.5f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.0f));  // beyond maxDistance
    // Hidden objects and disabled colliders are not hit.
    near.SetActive(false);
    // Hiding the near box uncovers the far one at once, with no step run in between.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->object, &far);
    far.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The old entry point forwards.
    near.SetActive(true);
    EXPECT_EQ(Raycast({0, 0, 0}, {0, 0, 1})->object, &near);
}

TEST_F(RaycastTest, HitsCollidersWhereTheyAreDrawn) {
    // Moved by code this frame: hit at once where it now is.
    SceneObject& box = Scene::Create("Box");
    box.AddComponent<BoxCollider>();
    // The step lets physics take in the box at the origin, so the move below leaves an earlier
    // pose that the ray must not hit.
    Steps(1);
    box.transform.localPosition = {10, 0, 0};
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}));
    // A body between two steps: at its interpolated pose.
    SceneObject& ball = Ball({0, 5, 0});
    Body(ball).useGravity = false;
    Body(ball).SetVelocity({10, 0, 0});
    // One step of 0.02 is run and 0.01 is left over, half a step, which puts the drawn ball midway
    // between 0 and 0.2.
    runtime.Frame(0.03f);  // x 0.2 after the step, drawn at 0.1
    auto hit = Physics::Raycast({-5, 5, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ball);
    // From -5 to the near side of the ball at 0.1 - 0.5 = -0.4. Tested at the pose after the step
    // it would be 4.7.
    EXPECT_NEAR(hit->distance, 4.6f, 1e-4f);
    // Posed by an animated child: hit where the child is, reported as its own object.
    SceneObject& duck = Scene::Create("Duck");
    duck.transform.localPosition = {0, -10, 0};
    SceneObject& look = Scene::Create("Look", &duck);
    look.transform.localPosition = {2, 0, 0};
    auto& sphere = duck.AddComponent<SphereCollider>();
    // The collider belongs to the duck but now sits where the child is, at x 2, so a ray at the
    // duck's own x 0 finds nothing.
    sphere.posedBy = &look;
    EXPECT_FALSE(Physics::Raycast({0, -10, -5}, {0, 0, 1}));
    hit = Physics::Raycast({2, -10, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &duck);
}

}  // namespace
