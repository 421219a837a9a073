// The runner: the jump, obstacles that get past, the repeating background and
// the stronger gravity that the runner's duck brings with it.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Game3/Game3Manager.h"
#include "Game/Scripts/Game3/Obstacle.h"
#include "Game/Scripts/Game3/PlayerController3.h"
#include "Game/Scripts/Game3/RepeatBackground.h"
#include "Game/Scripts/Game3/SceneryDetail.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/MiniGameFixture.h"

namespace GameTest {
namespace {

class RunnerGameTest : public MiniGameFixture {
protected:
    RunnerGameTest() {
        // Read before the scene loads, because the runner's duck strengthens gravity when it
        // starts. Read later, this would hold the strengthened value.
        normal = Engine::Physics::Gravity();
        LoadGame(3);
    }
    Game::Game3Manager& Manager() { return Get<Game::Game3Manager>("Game3Manager"); }
    Engine::SceneObject& SpawnObstacle(float z) {
        Engine::SceneObject& o =
            Engine::Scene::Spawn(Manager().obstaclePrefab, {0.0f, 0.0f, z}, glm::quat(1, 0, 0, 0));
        // Lets the obstacle start, so that tests can move it sideways afterwards.
        Frames(1);
        return o;
    }
    glm::vec3 normal{0.0f};
};

TEST_F(RunnerGameTest, TheDuckBlocksTouchesAndRunsOnlyDuringThePlay) {
    EXPECT_TRUE(Get<Game::Duck>("Duck").blockHit);
    EXPECT_FALSE(Get<Engine::AnimationPlayer>("Duck").GetBool("Run"));
    Pick(1);
    EXPECT_TRUE(Get<Engine::AnimationPlayer>("Duck").GetBool("Run"));
    Manager().FinishGame();
    // No frame runs in between: FinishGame itself turns the run off.
    EXPECT_FALSE(Get<Engine::AnimationPlayer>("Duck").GetBool("Run"));
}

// The first press clears isOnGround, and the second finds it cleared and does nothing, so the
// sound plays once.
TEST_F(RunnerGameTest, TwoJumpPressesInQuickSuccessionGiveOneJump) {
    Pick(1);
    Tap(Object("JumpButton"));
    Tap(Object("JumpButton"));
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 1);
    EXPECT_FALSE(Get<Game::PlayerController3>("Duck").isOnGround);
}

TEST_F(RunnerGameTest, Difficulty3SpawnsAnObstacleEverySecondAtTheFarEnd) {
    Pick(3);
    Seconds(0.95f);
    EXPECT_EQ(Count("Obstacle"), 0);
    Seconds(0.1f);
    ASSERT_EQ(Count("Obstacle"), 1);
    // Obstacles come on at 30 units a second. About three frames after the spawn that makes 100 -
    // 1.5 = 98.5, with one unit of slack for the exact spawn frame.
    EXPECT_NEAR(runtime.FindWithTag("Obstacle")->transform.Position().z, 100.0f - 30.0f / 60.0f * 3, 1.0f);
}

TEST_F(RunnerGameTest, AnObstacleThatGetsPastScoresAPoint) {
    Pick(1);
    Engine::SceneObject& o = SpawnObstacle(-14.0f);
    o.transform.localPosition.x = 5.0f;  // clear of the duck
    // Covers about 6 units, from around -14 to around -20, which takes the obstacle past the point
    // where it scores.
    Seconds(0.2f);
    EXPECT_EQ(Text("GameScoreText"), "1");
}

TEST_F(RunnerGameTest, ObstaclesGoingWithTheirSceneScoreNothingAndCallNothingGone) {
    Game::Prefs::SetCoin(100);
    Pick(1);
    for (float z : {20.0f, 40.0f, 60.0f}) SpawnObstacle(z).transform.localPosition.x = 5.0f;
    // One point is worth 1 / 5 = 0 coins, so the restart leaves the 100 as they are.
    Manager().AddScore();
    Manager().FinishGame();
    Tap(Object("RestartButton"));  // reloads with three obstacles alive
    Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), 100);
    // Obstacles destroyed by the reload must not score, neither in the old play nor in the new
    // one.
    EXPECT_EQ(Text("GameScoreText"), "0");
    Pick(1);
    SpawnObstacle(30.0f).transform.localPosition.x = 5.0f;
    ASSERT_TRUE(runtime.LoadSceneNow(0));  // the way home, with an obstacle alive
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneName(), "Home");
}

TEST_F(RunnerGameTest, TheBackgroundSlidesDuringThePlayAndJumpsBackAfter50) {
    Engine::SceneObject& background = Object("Background");
    const float s = background.transform.Position().z;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(background.transform.Position().z, s) << "still in the menu";
    Pick(1);
    float lowest = s;
    // 300 frames are 5 s. At 30 units a second the 50 units take about 1.67 s, so the jump back is
    // seen several times.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float z = background.transform.Position().z;
        lowest = std::min(lowest, z);
        // The jump comes only after a step has gone beyond 50, so the background may be up to two
        // steps, 2 * 30 / 60 = 1 unit, lower than that.
        ASSERT_GE(z, s - 50.0f - 2.0f * 30.0f / 60.0f - 1e-3f);
        ASSERT_LE(z, s);
    }
    // Shows that it slides nearly the full 50 before jumping back, and not just a part of it.
    EXPECT_LT(lowest, s - 49.0f);
}

// Far down the lane the scenery is drawn coarser and the posts cast no shadow; what
// slides (or jumps back) near again gets its whole look back.
TEST_F(RunnerGameTest, TheSceneryIsCoarserOnlyFarDownTheLane) {
    Engine::SceneObject& background = Object("Background");
    const float farZ = Get<Game::SceneryDetail>("Background").farZ;
    Pick(1);
    int far = 0, near = 0;
    for (int i = 0; i < 200; ++i) {  // past a jump back
        Frames(1);
        size_t nearTriangles = 0;  // a near crown's
        for (const auto& child : background.Children())
            if (child->Name() == "Crown")
                nearTriangles = std::max(nearTriangles,
                                         child->GetComponent<Engine::MeshRenderer>()->mesh->indices.size());
        const float z0 = background.transform.Position().z;
        for (const auto& child : background.Children()) {
            const float z = z0 + child->transform.localPosition.z;
            if (std::abs(z - farZ) < 1.0f) continue;  // a frame's slide either side
            const auto* r = child->GetComponent<Engine::MeshRenderer>();
            const bool isFar = z > farZ;
            (isFar ? far : near)++;
            if (child->Name() == "Crown") {
                EXPECT_EQ(r->mesh->indices.size() < nearTriangles, isFar) << "crown at " << z;
                EXPECT_TRUE(r->material.castsShadow);
                EXPECT_EQ(r->shadowMesh == nullptr, isFar) << "crown at " << z;
            } else if (child->Name() == "Post") {
                EXPECT_EQ(r->material.castsShadow, !isFar) << "post at " << z;
            }
        }
    }
    EXPECT_GT(far, 0);
    EXPECT_GT(near, 0);
}

TEST_F(RunnerGameTest, ACrateIsCoarserFarDownTheLaneAndWholeNearTheDuck) {
    Pick(1);
    Engine::SceneObject& o = SpawnObstacle(80.0f);
    o.transform.localPosition.x = 5.0f;  // clear of the duck
    const Engine::SceneObject* look = o.Child("CrateVisual");
    ASSERT_TRUE(look);
    const auto* box = look->Child("Box")->GetComponent<Engine::MeshRenderer>();
    const size_t farTriangles = box->mesh->indices.size();
    EXPECT_TRUE(box->material.castsShadow);
    for (int i = 0; i < 600 && o.transform.Position().z > 10.0f; ++i) Frames(1);
    ASSERT_LE(o.transform.Position().z, 10.0f);
    EXPECT_GT(box->mesh->indices.size(), farTriangles);
    EXPECT_TRUE(box->material.castsShadow);
}

TEST_F(RunnerGameTest, GravityIsOneAndAHalfTimesHereAndBackToNormalAtHomeAfterAnyRestarts) {
    EXPECT_EQ(Engine::Physics::Gravity(), normal * 1.5f);
    for (int i = 0; i < 5; ++i) {
        Pick(1);
        Manager().FinishGame();
        Tap(Object("RestartButton"));
        Frames(1);
        EXPECT_EQ(Engine::Physics::Gravity(), normal * 1.5f) << "restart " << i;
    }
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1);
    EXPECT_EQ(Engine::Physics::Gravity(), normal);
}

// Gravity changes when the duck starts, not when the scene loads. A duck that never started must
// therefore not undo a change it never made, or gravity would end up below normal.
TEST_F(RunnerGameTest, ARunnerSceneLeftBeforeItStartedLeavesTheGravityAlone) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1);
    ASSERT_EQ(Engine::Physics::Gravity(), normal);
    ASSERT_TRUE(runtime.LoadSceneNow(3));
    ASSERT_TRUE(runtime.LoadSceneNow(0));  // no frame ran: the duck never started
    Frames(1);
    EXPECT_EQ(Engine::Physics::Gravity(), normal);
}

TEST_F(RunnerGameTest, AJumpLeavesTheGroundForAWhileAndLandsOnItAgain) {
    Pick(1);
    Seconds(0.5f);  // settled on the ground
    Engine::SceneObject& duck = Object("Duck");
    const float groundY = duck.transform.Position().y;
    Tap(Object("JumpButton"));
    float airborne = 0.0f, peak = groundY;
    auto& controller = Get<Game::PlayerController3>("Duck");
    // The tap's frame has already taken the duck off the ground. If it had not, the loop would be
    // skipped and the 0.3 s check would fail. The 3 s limit ends a jump that never lands.
    while (!controller.isOnGround && airborne < 3.0f) {
        Frames(1);
        airborne += 1.0f / 60.0f;
        peak = std::max(peak, duck.transform.Position().y);
    }
    EXPECT_TRUE(controller.isOnGround);
    EXPECT_GE(airborne, 0.3f);
    EXPECT_LE(airborne, 2.2f);
    EXPECT_GT(peak, groundY + 1.2f) << "high enough to clear a crate";
    Tap(Object("JumpButton"));
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 2) << "on the ground again, it jumps again";
}

TEST_F(RunnerGameTest, LandingOutsideThePlayAllowsNoOtherJump) {
    Pick(1);
    Tap(Object("JumpButton"));
    Manager().FinishGame();
    // Longer than the 2.2 s allowed for a jump above, so the duck is down again. A landing outside
    // the play does not set isOnGround, so the direct Jump call below does nothing.
    Seconds(2.5f);
    EXPECT_FALSE(Get<Game::PlayerController3>("Duck").isOnGround);
    Get<Game::PlayerController3>("Duck").Jump();
    EXPECT_EQ(Engine::Trace::Get("playJumpSound"), 1);
}

TEST_F(RunnerGameTest, RunningIntoAnObstacleEndsThePlayAndPushesBothApart) {
    Pick(1);
    Seconds(0.3f);
    Engine::SceneObject& duck = Object("Duck");
    // Taken before the crate arrives, to measure the push against.
    const float duckZ = duck.transform.Position().z;
    Engine::SceneObject& crate = SpawnObstacle(8.0f);
    // The crate needs about 8 / 30 = 0.27 s to arrive; the rest is time for the push to move the
    // duck.
    Seconds(1.0f);
    EXPECT_EQ(Manager().state, Game::GameState::FINISH);
    EXPECT_TRUE(Shown("FinishContainer"));
    // At least one, as the two may touch more than once.
    EXPECT_GE(Engine::Trace::Get("playCrashSound"), 1);
    EXPECT_FALSE(Get<Engine::AnimationPlayer>("Duck").GetBool("Run"));
    EXPECT_LT(duck.transform.Position().z, duckZ - 0.3f) << "the duck is pushed back";
    const float crateZ = crate.transform.Position().z;
    Seconds(0.5f);
    // A crate still coming on would have moved 15 units nearer in this half second.
    EXPECT_GE(crate.transform.Position().z, crateZ) << "the crate no longer comes on";
}

}  // namespace
}  // namespace GameTest
