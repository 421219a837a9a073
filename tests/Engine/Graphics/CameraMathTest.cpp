#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/CameraMath.h"

namespace Engine {
namespace {

class CameraMathTest : public ::testing::Test {
protected:
    Runtime runtime;
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        SceneObject& o = runtime.CreateObject("Camera");
        o.transform.localPosition = position;
        o.transform.SetLocalEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    static glm::vec3 Ndc(const CameraView& v, glm::vec3 world) {
        glm::vec4 c = v.viewProjection * glm::vec4(world, 1.0f);
        return glm::vec3(c) / c.w;
    }
};

// Left-handed world: +x right, +y up, +z forward. What the camera looks at lands
// in the middle of the view; right is right and up is up on the screen.
TEST_F(CameraMathTest, WorldAxesLandWhereTheyShould) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const CameraView v = MakeCameraView(camera, 9.0f / 16.0f);
    glm::vec3 ahead = Ndc(v, {0, 0, 5});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(Ndc(v, {1, 0, 5}).x, 0.0f);                  // right of the camera: right on screen
    EXPECT_GT(Ndc(v, {0, 1, 5}).y, 0.0f);                  // above: up on screen
    EXPECT_LT(Ndc(v, {0, 0, 5}).z, Ndc(v, {0, 0, 50}).z);  // nearer: smaller depth
    // Behind the camera is behind the eye (w < 0).
    EXPECT_LT((v.viewProjection * glm::vec4(0, 0, -5, 1)).w, 0.0f);
}

TEST_F(CameraMathTest, TurnedCameraLooksAlongItsForward) {
    Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});  // turned right: looks along +x
    const CameraView v = MakeCameraView(camera, 1.0f);
    EXPECT_NEAR(v.forward.x, 1.0f, 1e-5f);
    glm::vec3 ahead = Ndc(v, {11, 2, 3});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
}

TEST_F(CameraMathTest, RaysThroughCanvasPointsHitWhatIsDrawnThere) {
    Camera& camera = MakeCamera({0, 2.3f, -6.2f}, {11, 0, 0});
    const glm::vec2 canvas{1080, 1920};
    const CameraView v = MakeCameraView(camera, canvas.x / canvas.y);
    for (glm::vec3 target :
         {glm::vec3(0, 0.5f, 0.2f), glm::vec3(-1.2f, 0.4f, 1.1f), glm::vec3(1.3f, 0.2f, 1.3f)}) {
        // Where the target is drawn, in canvas pixels (y down).
        glm::vec3 ndc = Ndc(v, target);
        glm::vec2 p{(ndc.x + 1.0f) * 0.5f * canvas.x, (1.0f - ndc.y) * 0.5f * canvas.y};
        glm::vec2 back = CanvasToNdc(p, canvas);
        EXPECT_NEAR(back.x, ndc.x, 1e-5f);
        EXPECT_NEAR(back.y, ndc.y, 1e-5f);
        const Ray ray = RayThrough(v, back);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray passes through the target.
        glm::vec3 to = target - ray.origin;
        float along = glm::dot(to, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::length(to - ray.direction * along), 1e-3f);
    }
}

// View culling: a box is left out only when it lies wholly beyond one of the view's planes.
TEST_F(CameraMathTest, FrustumKeepsWhatReachesIntoTheView) {
    Camera& camera = MakeCamera({0, 1, 0}, {0, 0, 0});  // looks along +z, 50 degrees, far 100
    const Frustum view(MakeCameraView(camera, 9.0f / 16.0f).viewProjection);
    struct Case {
        const char* what;
        glm::vec3 lo, hi;
        bool inView;
    };
    const Case cases[] = {
        {"ahead", {-0.5f, 0.5f, 4.5f}, {0.5f, 1.5f, 5.5f}, true},
        {"behind the camera", {-0.5f, 0.5f, -5.5f}, {0.5f, 1.5f, -4.5f}, false},
        {"beside the view, right", {9.0f, 0.5f, 4.5f}, {10.0f, 1.5f, 5.5f}, false},
        {"beside the view, left", {-10.0f, 0.5f, 4.5f}, {-9.0f, 1.5f, 5.5f}, false},
        {"above the view", {-0.5f, 9.0f, 4.5f}, {0.5f, 10.0f, 5.5f}, false},
        {"beyond the far plane", {-0.5f, 0.5f, 101.0f}, {0.5f, 1.5f, 102.0f}, false},
        {"straddling the right edge", {1.0f, 0.5f, 4.5f}, {10.0f, 1.5f, 5.5f}, true},
        {"round the camera (a lawn under it)", {-50.0f, -0.1f, -50.0f}, {50.0f, 0.0f, 50.0f}, true},
        {"a long strip reaching ahead from behind", {-1.0f, 0.0f, -20.0f}, {1.0f, 0.1f, 3.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.Touches(c.lo, c.hi), c.inView) << c.what;
        const InView in = Cull(view, c.lo, c.hi, nullptr);
        EXPECT_EQ(in.mesh, c.inView) << c.what;
        EXPECT_FALSE(in.shadow) << c.what << ": casts none";
    }
}

TEST_F(CameraMathTest, GroundShadowMatrixMovesPointsAlongTheLightOntoThePlane) {
    const glm::vec3 travel = glm::normalize(glm::vec3(1.0f, -2.0f, 0.5f));
    const glm::mat4 flatten = GroundShadowMatrix(travel, 0.25f);
    for (glm::vec3 p : {glm::vec3(0, 2, 0), glm::vec3(-3, 0.25f, 4), glm::vec3(1, 5, -2)}) {
        const glm::vec3 s = glm::vec3(flatten * glm::vec4(p, 1.0f));
        EXPECT_NEAR(s.y, 0.25f, 1e-5f);
        // On the light's line through p.
        const glm::vec3 along = s - p;
        EXPECT_LT(glm::length(glm::cross(along, travel)), 1e-4f);
        EXPECT_GE(glm::dot(along, travel), -1e-5f);  // downwind of it
    }
}

// An object out of view is still drawn for its shadow when that falls into the view.
TEST_F(CameraMathTest, CullKeepsTheShadowsThatFallIntoTheView) {
    // Straight down from 10 above the ground: it sees about 4.6 either side of the middle.
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    const Frustum view(MakeCameraView(camera, 1.0f).viewProjection);
    const glm::mat4 flatten = GroundShadowMatrix(glm::normalize(glm::vec3(1, -1, 0)), 0.0f);  // to +x
    struct Case {
        const char* what;
        glm::vec3 lo, hi;
        bool mesh, shadow;
    };
    const Case cases[] = {
        {"in view, its shadow too", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, true, true},
        {"a pole left of the view, its shadow reaching in", {-7.0f, 0, -0.1f}, {-6.8f, 3, 0.1f}, false, true},
        {"a short post left of the view, its shadow short of it",
         {-7.0f, 0, -0.1f},
         {-6.8f, 1, 0.1f},
         false,
         false},
        {"right of the view, its shadow falling away", {6.0f, 0, -0.5f}, {7.0f, 4, 0.5f}, false, false},
        {"floating in view, its shadow beyond the right edge",
         {1.0f, 5, -0.5f},
         {1.5f, 5.5f, 0.5f},
         true,
         false},
        {"above the camera, its shadow far off", {-0.5f, 12, -0.5f}, {0.5f, 13, 0.5f}, false, false},
        {"far off to the left and tall: its long shadow reaches in",
         {-20.0f, 0, -0.5f},
         {-19.0f, 25, 0.5f},
         false,
         true},
    };
    for (const Case& c : cases) {
        const InView in = Cull(view, c.lo, c.hi, &flatten);
        EXPECT_EQ(in.mesh, c.mesh) << c.what;
        EXPECT_EQ(in.shadow, c.shadow) << c.what;
    }
}

}  // namespace
}  // namespace Engine
