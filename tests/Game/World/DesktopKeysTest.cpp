// Desktop play: WASD and the arrow keys drive the joystick's axes, Space
// presses the jump control and F the hit control (which ignores it while off).

#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

using Engine::Key;

class DesktopKeysTest : public WorldFixture {
protected:
    void Press(Key key) {
        input.KeyDown(key);
        Frames(1);
        input.KeyUp(key);
        Frames(1);
    }
};

TEST_F(DesktopKeysTest, KeysDriveTheJoystickAxes) {
    LoadWorld();
    const struct {
        Key key;
        float h, v;
    } cases[] = {{Key::W, 0, 1},  {Key::Up, 0, 1},    {Key::S, 0, -1}, {Key::Down, 0, -1},
                 {Key::A, -1, 0}, {Key::Left, -1, 0}, {Key::D, 1, 0},  {Key::Right, 1, 0}};
    for (const auto& c : cases) {
        input.KeyDown(c.key);
        Frames(3);
        EXPECT_FLOAT_EQ(Muvment().Hor, c.h);
        EXPECT_FLOAT_EQ(Muvment().Ver, c.v);
        input.KeyUp(c.key);
        Frames(3);
        EXPECT_FLOAT_EQ(Muvment().Hor, 0.0f);
        EXPECT_FLOAT_EQ(Muvment().Ver, 0.0f);
    }
    // Held W walks forward at the scene's speed.
    const float z0 = Player().transform.Position().z;
    input.KeyDown(Key::W);
    Seconds(1.0f);
    input.KeyUp(Key::W);
    Frames(1);
    EXPECT_NEAR(Player().transform.Position().z - z0, Muvment().speed, 0.1f);
}

TEST_F(DesktopKeysTest, SpaceJumpsAndFThrows) {
    LoadWorld();
    Settle();
    ASSERT_TRUE(Muvment().isGrounded);
    Press(Key::Space);
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 1);
    EXPECT_FALSE(Muvment().isGrounded);

    Press(Key::F);
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 1);
    EXPECT_EQ(Thrown(), 1);
    Press(Key::F);  // the hit plays: the control is off
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 1);
    Seconds(1.0f);
    Press(Key::F);
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 2);
}

}  // namespace
}  // namespace GameTest
