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

}  // namespace
}  // namespace Engine
