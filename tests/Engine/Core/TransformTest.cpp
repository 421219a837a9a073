/*
 * Pins down the conventions of Transform: which way the axes and Euler angles turn, how a parent's
 * scale, rotation and position reach its child, and what Self and World mean for a move. Each test
 * makes its own Runtime first, since the scene objects live in it.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"

using namespace Engine;

namespace {
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, LeftHandedAxesAndEulerOrder) {
    Runtime runtime;
    Transform& t = Scene::Create("t").transform;
    t.SetLocalEulerAngles({0, 90, 0});
    ExpectVec(t.Forward(), {1, 0, 0});  // turning right about +y
    ExpectVec(t.Right(), {0, 0, -1});
    t.SetLocalEulerAngles({30, 200, 10});
    ExpectVec(t.LocalEulerAngles(), {30, 200, 10});
    t.SetLocalEulerAngles({-30, -90, 0});
    ExpectVec(t.LocalEulerAngles(), {330, 270, 0});  // read back in 0..360
}

TEST(Transform, ParentChildAndTranslateInSelfOrWorld) {
    Runtime runtime;
    SceneObject& parent = Scene::Create("p");
    SceneObject& child = Scene::Create("c", &parent);
    parent.transform.localPosition = {1, 0, 0};
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    parent.transform.localScale = glm::vec3(2);
    child.transform.localPosition = {0, 0, 1};
    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and shifts
    // by (1, 0, 0).
    ExpectVec(child.transform.Position(), {3, 0, 0});
    child.transform.Translate({0, 0, 1}, Space::Self);  // along the child's forward = world +x
    // One unit further, not two: the parent's scale does not stretch a Self move.
    ExpectVec(child.transform.Position(), {4, 0, 0});
    child.transform.Translate({0, 1, 0}, Space::World);
    ExpectVec(child.transform.Position(), {4, 1, 0});
    child.transform.SetPosition({0, 0, 0});
    ExpectVec(child.transform.Position(), {0, 0, 0});
    child.transform.Rotate({0, 90, 0}, Space::Self);
    // The parent's 90 degrees and the child's own 90 add up to 180.
    ExpectVec(child.transform.Forward(), {0, 0, -1});
}
