// The look panel: the drag of the finger that pressed it, found by its pointer
// id (not by its place in the list of touches), the mouse when no finger has
// that id; and the joystick and the look at once with two fingers.

#include "Engine/UI/UiRect.h"
#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

using glm::vec2;

class TouchPanelTest : public WorldFixture {
protected:
    vec2 Centre() { return Obj("TouchPanel").GetComponent<Engine::UiRect>()->CanvasRect().Center(); }
    // Degrees of pitch for a drag of `pixels` in one frame.
    float PitchFor(float pixels) { return pixels * Look().sens / 60.0f; }
    float Yaw() { return Player().transform.EulerAngles().y; }
};

TEST_F(TouchPanelTest, TheDragIsTheMoveOfThePressingPointerSinceTheLastFrame) {
    LoadWorld();
    input.PointerDown(0, Centre());
    Frames(1);
    EXPECT_TRUE(Panel().Pressed);
    EXPECT_EQ(Panel().TouchDist, vec2(0.0f));
    input.PointerMove(0, Centre() + vec2(30.0f, -100.0f));  // right and up the screen
    Frames(1);
    EXPECT_EQ(Panel().TouchDist, vec2(30.0f, 100.0f));  // screen pixels, y up
    EXPECT_NEAR(Look().xRot, -PitchFor(100.0f), 1e-3f);
    Frames(1);  // held still
    EXPECT_EQ(Panel().TouchDist, vec2(0.0f));
    input.PointerUp(0, Centre() + vec2(30.0f, -100.0f));
    Frames(1);
    EXPECT_FALSE(Panel().Pressed);
    EXPECT_EQ(Panel().TouchDist, vec2(0.0f));
}

TEST_F(TouchPanelTest, TheMouseDragsTheLook) {
    LoadWorld();
    const int mouse = Engine::InputSystem::kMouse;
    input.PointerDown(mouse, Centre());
    Frames(1);
    input.PointerMove(mouse, Centre() + vec2(0.0f, 50.0f));  // down the screen
    Frames(1);
    EXPECT_EQ(Panel().TouchDist, vec2(0.0f, -50.0f));
    EXPECT_NEAR(Look().xRot, PitchFor(50.0f), 1e-3f);
    input.PointerUp(mouse, Centre() + vec2(0.0f, 50.0f));
    input.MouseMove(Centre() + vec2(0.0f, 300.0f));  // moving without a press looks nowhere
    Frames(2);
    EXPECT_NEAR(Look().xRot, PitchFor(50.0f), 1e-3f);
}

// Two fingers: the joystick's first, then the look's. Whatever ids they
// carry, the look follows its own finger, and the joystick finger lifting
// (which closes up the list of touches) does not move the look.
TEST_F(TouchPanelTest, JoystickAndLookWithTwoFingersAtOnce) {
    const struct {
        const char* what;
        int lookFinger;  // the joystick's is kStickFinger (7), pressed first
    } cases[] = {
        {"the look finger's id is past the end of the list once the first lifts", 1},
        {"the look finger's id is the joystick finger's place in the list", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWorld();
        Settle();
        HoldJoystick(0.0f, 1.0f);
        Frames(1);
        input.PointerDown(c.lookFinger, Centre());
        Frames(1);
        const float z0 = Player().transform.Position().z;
        // Both at once: walking and turning.
        input.PointerMove(c.lookFinger, Centre() + vec2(60.0f, -40.0f));
        HoldJoystick(0.0f, 0.9f);  // the joystick finger moves too
        Frames(1);
        EXPECT_NEAR(Look().xRot, -PitchFor(40.0f), 1e-3f);
        EXPECT_NEAR(Yaw(), PitchFor(60.0f), 0.01f);
        Seconds(0.5f);
        EXPECT_GT(Player().transform.Position().z - z0, 1.0f);  // walked (mostly forward)
        EXPECT_NEAR(Look().xRot, -PitchFor(40.0f), 1e-3f);      // the look held still meanwhile

        // The joystick finger lifts; the look stays where it is.
        HoldJoystick(0.0f, 0.0f);
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            EXPECT_EQ(Panel().TouchDist, vec2(0.0f));
        }
        EXPECT_NEAR(Look().xRot, -PitchFor(40.0f), 1e-3f);
        EXPECT_NEAR(Yaw(), PitchFor(60.0f), 0.01f);
        // And still follows its own finger.
        input.PointerMove(c.lookFinger, Centre() + vec2(60.0f, -10.0f));
        Frames(1);
        EXPECT_NEAR(Look().xRot, -PitchFor(10.0f), 1e-3f);
        input.PointerUp(c.lookFinger, Centre());
        Frames(1);
    }
}

TEST_F(TouchPanelTest, NoOtherControlCoversTheCentre) {
    LoadWorld();
    EXPECT_EQ(services->ui.HitTest(Centre()), &Obj("TouchPanel"));
    EXPECT_EQ(Centre(), vec2(540.0f, 960.0f));
}

}  // namespace
}  // namespace GameTest
