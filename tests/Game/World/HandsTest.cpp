// Throwing: one object and one crash sound a press, the hit control off while
// the hit plays, thrown objects that live half a second.

#include "Engine/UI/Button.h"
#include "Game/Scripts/Behavior/HandsHitBehavior.h"
#include "Game/Scripts/World/ActionBullet.h"
#include "tests/Game/World/WorldFixture.h"

namespace GameTest {
namespace {

class HandsTest : public WorldFixture {
protected:
    bool HitOn() { return Get<Engine::Button>("Hit").Interactable(); }
};

TEST_F(HandsTest, OnePressThrowsOneObjectAndOneCrashSound) {
    LoadWorld();
    Tap(Obj("Hit"));
    EXPECT_EQ(Thrown(), 1);
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 1);
    EXPECT_EQ(Hands().hitCount, 1);
    EXPECT_TRUE(Param("Hands", "Hit"));
    EXPECT_EQ(State("Hands"), "Hit");
    // Taps while the hit plays go nowhere: the control is off.
    Tap(Obj("Hit"));
    Frames(10);
    Tap(Obj("Hit"));
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 1);
    EXPECT_EQ(Thrown(), 1);
}

TEST_F(HandsTest, TheControlIsOffUntilTheFirstFrameAfterTheHitTime) {
    LoadWorld();
    Tap(Obj("Hit"));  // the hit state is entered in this frame
    EXPECT_FALSE(HitOn());
    // 49 frames of 1/60 s in the state: 0.817 s, not yet past 0.833 s.
    Frames(49);
    EXPECT_FALSE(HitOn());
    EXPECT_TRUE(Param("Hands", "Hit"));
    Frames(1);  // 0.8333 s > 0.833 s
    EXPECT_TRUE(HitOn());
    EXPECT_FALSE(Param("Hands", "Hit"));
    EXPECT_EQ(Hands().hitCount, 0);
    Frames(1);
    EXPECT_EQ(State("Hands"), "Idle");
    // And the next press throws again.
    Tap(Obj("Hit"));
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 2);
}

TEST_F(HandsTest, ASecondRequestBeforeTheStateIsEnteredThrowsNothingAndClearsTheCount) {
    LoadWorld();
    Game::Hands& hands = Hands();
    const struct {
        int crashes;
        int hitCount;
    } after[] = {{1, 1}, {1, 0}, {2, 1}};
    for (const auto& expected : after) {
        hands.PlayHitAnimation(true);
        EXPECT_EQ(Engine::Trace::Get("playCrashSound"), expected.crashes);
        EXPECT_EQ(hands.hitCount, expected.hitCount);
    }
    Frames(1, 0.0f);
    EXPECT_EQ(Thrown(), 2);
}

TEST_F(HandsTest, EveryThrownObjectIsGoneHalfASecondAfterItWasMade) {
    LoadWorld();
    Game::Hands& hands = Hands();
    // Three throws a tenth of a second apart (switching the hit off in between).
    for (int i = 0; i < 3; ++i) {
        hands.PlayHitAnimation(true);
        hands.PlayHitAnimation(false);
        Frames(6);
    }
    EXPECT_EQ(Thrown(), 3);
    // The first has lived 18 frames; 12 more make 30 (0.5 s), 31 are past it.
    Frames(11);
    EXPECT_EQ(Thrown(), 3);
    Frames(2);
    EXPECT_EQ(Thrown(), 2);
    Frames(6);
    EXPECT_EQ(Thrown(), 1);
    Frames(6);
    EXPECT_EQ(Thrown(), 0);
}

TEST_F(HandsTest, AThrowStartsAtTheHandsAtHeightOneTwoAndFliesTheWayTheyFace) {
    LoadWorld();
    Settle();
    // Turned right and up in the air: the throw still starts at 1.2, below the hands.
    Player().transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
    Player().transform.localPosition += glm::vec3(0.0f, 2.0f, 0.0f);
    const glm::vec3 handsAt = Obj("Hands").transform.Position();
    Hands().PlayHitAnimation(true);
    std::vector<Engine::SceneObject*> thrown;
    runtime.FindAllWithTag("ActionBullet", thrown);
    ASSERT_EQ(thrown.size(), 1u);
    const glm::vec3 start = thrown[0]->transform.Position();
    EXPECT_FLOAT_EQ(start.x, handsAt.x);
    EXPECT_FLOAT_EQ(start.y, Game::Hands::BULLET_Y_SPAWN_POSITION);
    EXPECT_FLOAT_EQ(start.z, handsAt.z);
    EXPECT_LT(start.y, handsAt.y);
    Frames(6, 0.0f);  // started, not moved
    Frames(6);        // 0.1 s at 10 units a second, along +x
    const glm::vec3 moved = thrown[0]->transform.Position() - start;
    EXPECT_NEAR(moved.x, 1.0f, 0.05f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

}  // namespace
}  // namespace GameTest
