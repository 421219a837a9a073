// The shooter: the fire button's recharge, the duck within the lane, enemies
// that get past the duck.

#include "Engine/UI/Button.h"
#include "Engine/UI/Joystick.h"
#include "Game/Scripts/Game2/Enemy.h"
#include "Game/Scripts/Game2/Game2Manager.h"
#include "Game/Scripts/Game2/Game2PlayerController.h"
#include "tests/Game/MiniGameFixture.h"

namespace GameTest {
namespace {

// Loads the shooter scene for each test. The play begins with Pick, so nothing is fired or moved
// before that.
class ShooterGameTest : public MiniGameFixture {
protected:
    ShooterGameTest() { LoadGame(2); }
    Game::Game2Manager& Manager() { return Get<Game::Game2Manager>("Game2Manager"); }
    Engine::SceneObject& Duck() { return Object("Duck"); }
    bool FireReady() { return Get<Engine::Button>("FireButton").Interactable(); }
    // An enemy put in the duck's line, `ahead` units up the lane.
    Engine::SceneObject& EnemyAhead(float ahead) {
        Engine::SceneObject& enemy =
            Engine::Scene::Spawn(Manager().enemyPrefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        Frames(1);  // it starts at its random spawn point
        const glm::vec3 duck = Duck().transform.Position();
        // Must come after the frame above, or the enemy's own start would overwrite this position.
        enemy.transform.SetPosition({duck.x, 0.0f, duck.z + ahead});
        return enemy;
    }
};

TEST_F(ShooterGameTest, TwoFireClicksWithinTheRechargeShootOneBullet) {
    Pick(1);
    Tap(Object("FireButton"));
    EXPECT_EQ(Count("Bullet"), 1);
    EXPECT_FALSE(FireReady());
    Seconds(0.2f);
    // Each tap also runs a frame, so 12 + 2 = 14 frames have passed at the fill check below. That
    // is 0.233 s of the 0.5 s recharge, a fill of 0.467.
    Tap(Object("FireButton"));
    EXPECT_EQ(Count("Bullet"), 1);
    // Ready again on the first frame beyond 0.5 s, the fill showing the recharge meanwhile.
    EXPECT_NEAR(Get<Engine::Image>("FireButton").fillAmount, 2.0f * (0.2f + 2.0f / 60.0f), 1e-3f);
    while (!FireReady()) Frames(1);
    Tap(Object("FireButton"));
    EXPECT_EQ(Count("Bullet"), 2);
}

TEST_F(ShooterGameTest, BulletsStartAboveTheDuckAndFlyUpTheLane) {
    Pick(1);
    Tap(Object("FireButton"));
    Engine::SceneObject& bullet = *runtime.FindWithTag("Bullet");
    const glm::vec3 duck = Duck().transform.Position();
    EXPECT_NEAR(bullet.transform.Position().x, duck.x, 1e-4f);
    EXPECT_NEAR(bullet.transform.Position().y, 0.5f, 1e-4f);
    const float z0 = bullet.transform.Position().z;
    // The tap's frame may already have moved the bullet by 5 / 60 = 0.083 units, which the
    // tolerance covers.
    EXPECT_NEAR(z0, duck.z + 0.5f, 0.2f);
    Seconds(1.0f);
    EXPECT_NEAR(bullet.transform.Position().z - z0, 5.0f, 0.2f);
    // Five seconds at 5 units a second make 25 units, more than the whole lane. The bullet
    // reference must not be used from here on.
    Seconds(4.0f);
    EXPECT_EQ(Count("Bullet"), 0) << "gone past z = 10";
}

// The duck moves 4 units a second, so one frame may carry it 4 / 60 = 0.067 past the edge at 2.2,
// to 2.267 at most. The three seconds held here are enough for 12 units if nothing stopped it.
TEST_F(ShooterGameTest, TheJoystickHeldFullyRightNeverTakesTheDuckBeyondOneFrameFromTheEdge) {
    Pick(1);
    auto& stick = Get<Engine::Joystick>("Joystick");
    // Twice the radius puts the finger outside the stick, which must still count as no more than
    // full deflection.
    HoldJoystick(Object("Joystick"), 1.0f, 0.0f, stick.radius * 2.0f);
    const float dt = 1.0f / 60.0f;
    float most = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        most = std::max(most, Duck().transform.Position().x);
        ASSERT_LE(Duck().transform.Position().x, 2.2f + 4.0f * dt + 1e-4f) << "frame " << i;
    }
    // Without this check, a duck that never reached the edge would pass too.
    EXPECT_GT(most, 2.2f);
    EXPECT_TRUE(Get<Engine::AnimationPlayer>("Duck").GetBool("Run"));
}

TEST_F(ShooterGameTest, OneFingerOnTheStickAnotherOnTheFireButton) {
    Pick(1);
    auto& stick = Get<Engine::Joystick>("Joystick");
    HoldJoystick(Object("Joystick"), -1.0f, 0.0f, stick.radius);
    Seconds(0.25f);
    Tap(Object("FireButton"));  // a second finger, while the first still holds the stick
    EXPECT_EQ(Count("Bullet"), 1);
    const float x = Duck().transform.Position().x;
    Seconds(0.25f);
    // A quarter of a second at 4 units a second is about 1 unit; half of that is enough to show
    // that the second finger did not release the stick.
    EXPECT_LT(Duck().transform.Position().x, x - 0.5f) << "the stick is still held";
    EXPECT_FLOAT_EQ(stick.Horizontal(), -1.0f);
}

TEST_F(ShooterGameTest, AfterTheFinishTheDuckNoLongerMoves) {
    Pick(1);
    auto& stick = Get<Engine::Joystick>("Joystick");
    HoldJoystick(Object("Joystick"), -1.0f, 0.0f, stick.radius);
    Seconds(0.3f);
    EXPECT_LT(Duck().transform.Position().x, -0.5f);
    // The finger stays on the stick, so the duck stands still because of the finish and not
    // because the input ended.
    Manager().FinishGame();
    Frames(1);
    const float x = Duck().transform.Position().x;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Duck().transform.Position().x, x);
}

TEST_F(ShooterGameTest, AnEnemyThatGetsPastTheDuckEndsThePlayAndGoes) {
    Pick(3);
    Seconds(0.55f);
    ASSERT_EQ(Count("Enemy"), 1);
    Engine::SceneObject& enemy = *runtime.FindWithTag("Enemy");
    EXPECT_NEAR(enemy.transform.Position().z, 10.0f, 0.2f);
    EXPECT_LE(std::abs(enemy.transform.Position().x), 2.2f);
    EXPECT_TRUE(enemy.GetComponent<Engine::AnimationPlayer>()->GetBool("Run"));
    // Taken while the enemy is alive: this reference turns false on removal, whereas the plain one
    // may no longer be used then.
    Engine::Ref<Engine::SceneObject> gone(enemy);
    // The x keeps the enemy clear of the duck, so the play ends because it got past and not
    // through a collision.
    enemy.transform.SetPosition({-2.2f, 0.0f, -9.99f});  // beside the duck, at the end of the lane
    Frames(2);
    EXPECT_EQ(Manager().state, Game::GameState::FINISH);
    EXPECT_TRUE(Shown("FinishContainer"));
    EXPECT_FALSE(gone) << "removed at the end of the frame";
}

TEST_F(ShooterGameTest, AfterTheFinishEnemiesStandStillWithTheirRunOff) {
    Pick(3);
    Seconds(0.55f);
    Engine::SceneObject& enemy = *runtime.FindWithTag("Enemy");
    Manager().FinishGame();
    Frames(1);
    // Read one frame after the finish, so only movement that goes on beyond it would fail the
    // test.
    const float z = enemy.transform.Position().z;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(enemy.transform.Position().z, z);
    EXPECT_FALSE(enemy.GetComponent<Engine::AnimationPlayer>()->GetBool("Run"));
}

TEST_F(ShooterGameTest, AnEnemyReachingTheDuckEndsThePlayPushesItBackAndCrashes) {
    Pick(1);
    Engine::SceneObject& enemy = EnemyAhead(2.5f);
    // Kept from before the collision, to measure the push against.
    const float duckZ = Duck().transform.Position().z;
    Seconds(1.5f);
    EXPECT_EQ(Manager().state, Game::GameState::FINISH);
    EXPECT_TRUE(Shown("FinishContainer"));
    EXPECT_EQ(Engine::Trace::Get("playCrashSound"), 1);
    // The enemy is still there after the crash, so unlike the one that gets past, it can be read
    // here.
    EXPECT_FALSE(enemy.GetComponent<Engine::AnimationPlayer>()->GetBool("Run"));
    EXPECT_LT(Duck().transform.Position().z, duckZ - 0.5f) << "pushed back";
}

TEST_F(ShooterGameTest, ABulletInItsLineKnocksTheEnemyOutForAPointWithAPuff) {
    Pick(1);
    Engine::Ref<Engine::SceneObject> enemy(EnemyAhead(6.0f));
    Tap(Object("FireButton"));
    // In 1.5 s the bullet alone covers 7.5 units, more than the 6 to the enemy, which also comes
    // towards it.
    Seconds(1.5f);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Count("Bullet"), 0) << "the bullet goes too";
    EXPECT_EQ(Engine::Trace::Get("playChickenSound"), 1);
    EXPECT_EQ(Text("GameScoreText"), "1");
    // Knocking an enemy out scores but does not end the play.
    EXPECT_EQ(Manager().state, Game::GameState::GAME);
}

}  // namespace
}  // namespace GameTest
