// Looking: the pitch follows the drag and stops at the bounds, the yaw turns
// the body, and nothing moves without a press.

#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

class PlayerLockTest : public WorldFixture {
protected:
    // Feeds the look a drag of `dist` screen pixels (y up) for one frame.
    void Drag(glm::vec2 dist) {
        Panel().SetEnabled(false);  // its own frame would reset the drag
        Panel().TouchDist = dist;
        Frames(1);
        Panel().TouchDist = glm::vec2(0.0f);
    }
    float Pitch() {
        float x = Camera().transform.LocalEulerAngles().x;  // 0..360
        return x > 180.0f ? x - 360.0f : x;
    }
    float Yaw() { return Player().transform.EulerAngles().y; }
    float Sens() { return Look().sens; }
};

TEST_F(PlayerLockTest, ItStartsLevelFacingForward) {
    LoadWorld();
    EXPECT_FLOAT_EQ(Look().xRot, 0.0f);
    EXPECT_NEAR(Pitch(), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    EXPECT_NEAR(Camera().transform.Forward().z, 1.0f, 1e-5f);
}

TEST_F(PlayerLockTest, ThePitchStopsAtNinetyAndDraggingBackMovesAtOnce) {
    LoadWorld();
    const float perPixel = Sens() / 60.0f;  // degrees per pixel of one frame's drag
    const struct {
        float dragY;  // pixels, up positive
        float pitch;  // degrees after the drag
    } steps[] = {
        {30.0f / perPixel, -30.0f},   // up tilts the view up (a negative pitch)
        {200.0f / perPixel, -90.0f},  // and stops there
        {100.0f / perPixel, -90.0f},
        {-10.0f / perPixel, -80.0f},  // back down: moves at once, no dead drag to undo
        {-400.0f / perPixel, 90.0f},  // straight down at most
        {20.0f / perPixel, 70.0f},
    };
    for (const auto& s : steps) {
        Drag({0.0f, s.dragY});
        EXPECT_NEAR(Look().xRot, s.pitch, 1e-3f);
        EXPECT_NEAR(Pitch(), s.pitch, 0.01f);
        EXPECT_NEAR(Yaw(), 0.0f, 0.01f);  // the body never pitches
        EXPECT_NEAR(Player().transform.Up().y, 1.0f, 1e-5f);
    }
}

TEST_F(PlayerLockTest, ADragToTheRightTurnsTheBodyRight) {
    LoadWorld();
    const float perPixel = Sens() / 60.0f;
    Drag({45.0f / perPixel, 0.0f});
    EXPECT_NEAR(Yaw(), 45.0f, 0.01f);
    EXPECT_GT(Camera().transform.Forward().x, 0.7f);  // +x is to the right
    Drag({-90.0f / perPixel, 0.0f});
    EXPECT_NEAR(Yaw(), 315.0f, 0.01f);
    Frames(10);  // the walking step keeps the yaw the camera has
    EXPECT_NEAR(Yaw(), 315.0f, 0.01f);
}

TEST_F(PlayerLockTest, NoPressNoLook) {
    LoadWorld();
    Frames(30);
    EXPECT_FALSE(Panel().Pressed);
    EXPECT_EQ(Panel().TouchDist, glm::vec2(0.0f));
    EXPECT_EQ(Look().LockAxis, glm::vec2(0.0f));
    EXPECT_NEAR(Pitch(), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(PlayerLockTest, TheHandsMoveWithTheLook) {
    LoadWorld();
    const glm::vec3 before = Obj("Hands").transform.Position() - Camera().transform.Position();
    Drag({0.0f, 45.0f / (Sens() / 60.0f)});
    const glm::vec3 after = Obj("Hands").transform.Position() - Camera().transform.Position();
    EXPECT_GT(after.y, before.y);  // looking up lifts them
    EXPECT_NEAR(glm::dot(Obj("Hands").transform.Forward(), Camera().transform.Forward()), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace GameTest
