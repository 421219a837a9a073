// Walking and jumping: the joystick walks `speed` units a second where the
// camera faces, level whatever the pitch; the last speed override wins; a
// jump needs a contact since the last one.

#include "Engine/Physics/Collider.h"
#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

using glm::vec3;

// Each test loads the world, lets the player settle, then drives it with the joystick or direct
// JumpButton calls. Walk returns the displacement over one simulated second, so its result reads
// as units per second. Tests that walk again first put the player back and play a few frames.
// Jumps are judged by isGrounded, the height and the playJumpSound trace count.
class PlayerMuvmentTest : public WorldFixture {
protected:
    vec3 At() { return Player().transform.Position(); }
    // Walks one second with the joystick held at (h, v); returns the way gone.
    vec3 Walk(float h, float v) {
        const vec3 from = At();
        HoldJoystick(h, v);
        Seconds(1.0f);
        HoldJoystick(0.0f, 0.0f);
        return At() - from;
    }
    void Turn(float yaw) { Player().transform.SetEulerAngles({0.0f, yaw, 0.0f}); }
};

TEST_F(PlayerMuvmentTest, ItStartsOnTheGroundWithNothingNear) {
    LoadWorld();
    Settle();
    EXPECT_NEAR(At().y, 0.0f, 0.05f);
    EXPECT_TRUE(Muvment().isGrounded);
    EXPECT_NEAR(glm::length(Walk(0.0f, 0.0f)), 0.0f, 0.001f);  // released: it stands still
}

TEST_F(PlayerMuvmentTest, FullyUpWalksSpeedUnitsASecondWhereItFaces) {
    LoadWorld();
    Settle();
    const float speed = Muvment().speed;
    const struct {
        const char* what;
        float yaw, pitch, h, v;
        vec3 way;  // per second, in units of `speed`
    } cases[] = {
        {"forward", 0.0f, 0.0f, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
        {"looking up, still level", 0.0f, -60.0f, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
        {"looking down", 0.0f, 80.0f, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
        {"turned right", 90.0f, 0.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
        {"sideways to the right", 0.0f, 0.0f, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {"half back", 0.0f, 0.0f, 0.0f, -0.5f, {0.0f, 0.0f, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player().transform.localPosition = {0.0f, 0.0f, -10.0f};
        Turn(c.yaw);
        Look().xRot = c.pitch;
        // The finger lifted by the previous walk registers only on a later frame, so these frames
        // use it up before Walk records its start.
        Seconds(0.2f);
        const vec3 way = Walk(c.h, c.v);
        // At a pitch of -60, a walk along the tilted view would cover only cos 60 = 0.5 of `speed`
        // on z; the full 1.0 is expected.
        EXPECT_NEAR(way.x, c.way.x * speed, 0.05f);
        EXPECT_NEAR(way.y, 0.0f, 0.02f);
        EXPECT_NEAR(way.z, c.way.z * speed, 0.05f);
    }
}

TEST_F(PlayerMuvmentTest, TheLastSpeedOverrideWins) {
    LoadWorld();
    Settle();
    Game::PlayerMuvment& m = Muvment();
    m.speed = 1.0f;
    m.speedOverrides.push_back([] { return 10.0f; });
    EXPECT_NEAR(Walk(0.0f, 1.0f).z, 10.0f, 0.1f);
    // 2.5 lies between the base 1 and the earlier 10, so taking the largest, the first or the sum
    // would fail here.
    m.speedOverrides.push_back([] { return 2.5f; });
    Player().transform.localPosition = {0.0f, 0.0f, -10.0f};
    Seconds(0.2f);
    EXPECT_NEAR(Walk(0.0f, 1.0f).z, 2.5f, 0.05f);
    m.speedOverrides.clear();
    Player().transform.localPosition = {0.0f, 0.0f, -10.0f};
    Seconds(0.2f);
    EXPECT_NEAR(Walk(0.0f, 1.0f).z, 1.0f, 0.05f);
}

TEST_F(PlayerMuvmentTest, ASecondJumpNeedsANewContact) {
    LoadWorld();
    Settle();
    Game::PlayerMuvment& m = Muvment();
    ASSERT_TRUE(m.isGrounded);
    m.JumpButton();
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 1);
    // Checked before a frame runs: the jump itself clears the flag, not a later physics step.
    EXPECT_FALSE(m.isGrounded);
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        highest = std::max(highest, At().y);
    }
    ASSERT_GT(highest, 0.3f);
    // In the air: nothing.
    m.JumpButton();
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 1);
    // The 20 frames above already took about 0.33 s; the 3 s limit ends the loop if the player
    // never lands.
    float seconds = 20.0f / 60.0f;
    while (!m.isGrounded && seconds < 3.0f) {
        Frames(1);
        seconds += 1.0f / 60.0f;
    }
    EXPECT_TRUE(m.isGrounded) << "still in the air after 3 s";
    EXPECT_NEAR(At().y, 0.0f, 0.05f);
    m.JumpButton();
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 2);
}

TEST_F(PlayerMuvmentTest, BrushingAWallInTheAirAllowsTheNextJump) {
    LoadWorld();
    Settle();
    Game::PlayerMuvment& m = Muvment();
    m.JumpButton();
    Frames(12);  // rising
    ASSERT_FALSE(m.isGrounded);
    ASSERT_GT(At().y, 0.2f);
    {
        // A wall that appears right beside the player.
        Engine::BuildScope scope;
        Engine::SceneObject& wall = runtime.CreateObject("Wall");
        // The box is 0.5 wide, so its near face is 0.55 - 0.25 = 0.30 from the player's axis; 3
        // high and centred 1 up, it spans from 0.5 below the player's position to 2.5 above.
        wall.transform.localPosition = At() + vec3(0.55f, 1.0f, 0.0f);
        wall.AddComponent<Engine::BoxCollider>().size = {0.5f, 3.0f, 3.0f};
    }
    Frames(3);
    EXPECT_TRUE(m.isGrounded);
    // Still above the ground, so the contact came from the wall.
    EXPECT_GT(At().y, 0.1f);
    m.JumpButton();
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 2);
}

}  // namespace
}  // namespace GameTest
