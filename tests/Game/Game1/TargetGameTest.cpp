// The target game: the spawn loop's timing, touches on targets, targets that
// fall into the trigger, and where targets start.

#include <map>

#include "Engine/Physics/Collider.h"
#include "Game/Scripts/Game1/Game1Manager.h"
#include "Game/Scripts/Game1/Target.h"
#include "Game/Scripts/ParticleDestroyer.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/MiniGameFixture.h"

namespace GameTest {
namespace {

class TargetGameTest : public MiniGameFixture {
protected:
    // Loads the scene only. Each test starts in the menu, and the spawn loop does not run until
    // Pick starts a play.
    TargetGameTest() { LoadGame(1); }
    Game::Game1Manager& Manager() { return Get<Game::Game1Manager>("Game1Manager"); }
    // Counts the copies the spawn loop makes (whatever becomes of them).
    void CountSpawns() {
        // Wraps the build function of each template. The old function is copied into the lambda
        // before the assignment replaces it, so the wrapper calls the original and not itself.
        // Call this before Pick, or earlier copies go uncounted; targets made by SpawnTarget count
        // as well.
        for (auto& t : Manager().targets)
            t.build = [this, build = t.build](Engine::SceneObject& o) {
                ++spawned;
                build(o);
            };
    }
    // A copy of template `index` (0..3 good, 4 the bomb), started.
    Engine::SceneObject& SpawnTarget(size_t index) {
        // The position given here does not last: the target picks its own starting place when it
        // starts, in the frame below.
        Engine::SceneObject& o =
            Engine::Scene::Spawn(Manager().targets.at(index), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        Frames(1);
        return o;
    }
    // Calls the trigger handler directly, so a test need not wait for the physics to bring the
    // target down.
    void FallIntoTrigger(Engine::SceneObject& target) {
        target.GetComponent<Game::Target>()->OnEnterTrigger(Get<Engine::BoxCollider>("FallZone"));
    }
    int Bursts() {
        std::vector<Game::ParticleDestroyer*> found;
        for (auto& root : runtime.Roots()) root->GetComponentsInChildren(found);
        return static_cast<int>(found.size());
    }
    int spawned = 0;
};

TEST_F(TargetGameTest, TheTemplatesAreTaggedByKindAndEveryGoodOneScores) {
    ASSERT_EQ(Manager().targets.size(), 5u);
    int bad = 0;
    for (size_t i = 0; i < Manager().targets.size(); ++i) {
        Engine::SceneObject& o = SpawnTarget(i);
        auto& target = *o.GetComponent<Game::Target>();
        EXPECT_EQ(o.Tag(), target.isBadTarget ? "BadTarget" : "Target");
        if (!target.isBadTarget) {
            EXPECT_GE(target.targetScore, 1);
        }
        // A bool adds 0 or 1, so the sum is the number of bad templates.
        bad += target.isBadTarget;
    }
    EXPECT_EQ(bad, 1);
}

TEST_F(TargetGameTest, Difficulty2SpawnsTheFirstTargetOneSecondAfterTheClickAndOneEachSecondAfter) {
    CountSpawns();
    Pick(2);
    // The checks sit 0.05 s on either side of each expected spawn: at 0.95 and 1.05 s, then at
    // 1.95 and 2.05 s. A frame of rounding cannot change the result.
    Seconds(0.95f);
    EXPECT_EQ(spawned, 0);
    Seconds(0.1f);
    EXPECT_EQ(spawned, 1);
    Seconds(0.9f);
    EXPECT_EQ(spawned, 1);
    Seconds(0.1f);
    EXPECT_EQ(spawned, 2);
}

// Ending the play does not cut short a wait that has begun. The finish comes at 0.2 s, nothing has
// spawned by 1.95 s, the one target is there by 2.05 s, and the loop then stops.
TEST_F(TargetGameTest, APlayThatEndsDuringAWaitGetsOneLastTargetAndNoOther) {
    CountSpawns();
    Pick(1);  // every 2 s
    Seconds(0.2f);
    Manager().FinishGame();
    Seconds(1.75f);
    EXPECT_EQ(spawned, 0);
    Seconds(0.1f);
    EXPECT_EQ(spawned, 1);
    Seconds(5.0f);
    EXPECT_EQ(spawned, 1);
}

TEST_F(TargetGameTest, ATouchDuringThePlayScoresSoundsAndBursts) {
    Pick(1);
    Engine::SceneObject& gold = SpawnTarget(3);
    // Read before the touch, because the touch removes the target and the reference must not be
    // used afterwards.
    const int score = gold.GetComponent<Game::Target>()->targetScore;
    TouchObject(gold);
    EXPECT_EQ(Engine::Trace::Get("playBallSound"), 1);
    EXPECT_EQ(Text("GameScoreText"), std::to_string(score));
    EXPECT_EQ(Count("Target"), 0);
    EXPECT_EQ(Bursts(), 1);
    Seconds(0.7f);
    EXPECT_EQ(Bursts(), 0) << "the burst removes itself";
}

TEST_F(TargetGameTest, ATouchOutsideThePlayNeitherScoresNorSoundsNorBursts) {
    Engine::SceneObject& inMenu = SpawnTarget(0);
    TouchObject(inMenu);
    Pick(1);
    Engine::SceneObject& afterFinish = SpawnTarget(1);
    // Finished well before the loop's first 2 s wait is over, so the two targets counted below are
    // the ones made by hand.
    Manager().FinishGame();
    TouchObject(afterFinish);
    EXPECT_EQ(Engine::Trace::Get("playBallSound"), 0);
    EXPECT_EQ(Count("Target"), 2);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(Text("FinishRewardText"), "Reward: 0");
}

TEST_F(TargetGameTest, AGoodTargetInTheTriggerEndsThePlayAtOnceABadOneIsOnlyRemoved) {
    Pick(1);
    Engine::SceneObject& bomb = SpawnTarget(4);
    FallIntoTrigger(bomb);
    Frames(1);
    EXPECT_EQ(Manager().state, Game::GameState::GAME);
    EXPECT_EQ(Count("BadTarget"), 0);
    Engine::SceneObject& ball = SpawnTarget(0);
    FallIntoTrigger(ball);
    // Checked before any frame runs: the handler itself ends the play, while the removal of the
    // ball needs the frame below.
    EXPECT_EQ(Manager().state, Game::GameState::FINISH) << "at once";
    EXPECT_TRUE(Shown("FinishContainer"));
    Frames(1);
    EXPECT_EQ(Count("Target"), 0);
}

TEST_F(TargetGameTest, TheLastTargetAfterTheFinishDoesNotFinishAgain) {
    Pick(1);
    Manager().AddScore(12);
    Manager().FinishGame();
    // The finish worked out 12 / 5 = 2. With the score now at 42, a second finish would show
    // "Reward: 8".
    Manager().AddScore(30);  // the shown reward stays what the finish computed
    Engine::SceneObject& ball = SpawnTarget(0);
    FallIntoTrigger(ball);
    EXPECT_EQ(Text("FinishRewardText"), "Reward: 2");
}

// Each of the five templates is spawned 40 times. If the four columns are equally likely, each
// gets about 50 of the 200 targets, give or take 6, so the limit of 25 leaves ample room for
// chance.
TEST_F(TargetGameTest, TargetsStartAtMinus2ToPlus1AcrossAtHeightMinus2) {
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject& o = SpawnTarget(static_cast<size_t>(i % 5));
        const glm::vec3 p = o.transform.Position();
        seen[static_cast<int>(p.x)]++;
        // The cast above cuts off fractions, so this check makes sure that x was a whole number to
        // begin with.
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_NEAR(p.y, -2.0f, 0.5f);  // one step of its throw at most
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        Engine::Scene::Destroy(o);
        Frames(1);
    }
    ASSERT_EQ(seen.size(), 4u);
    for (int x : {-2, -1, 0, 1}) EXPECT_GT(seen[x], 25) << x;
}

// Integer division drops the fraction: -7 / 5 is -1, and the restart takes one coin, leaving 99.
// Rounding down would give -2 and 98.
TEST_F(TargetGameTest, ANegativeScoreGivesARewardRoundedTowardZero) {
    Game::Prefs::SetCoin(100);
    Pick(1);
    Manager().AddScore(-7);
    Manager().FinishGame();
    EXPECT_EQ(Text("FinishRewardText"), "Reward: -1");
    Tap(Object("RestartButton"));
    Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), 99);
}

TEST_F(TargetGameTest, AnEffectGoesOnTheFirstFrameBeyondItsLifeTime) {
    Engine::SceneObject* o = nullptr;
    {
        Engine::BuildScope scope;
        o = &runtime.CreateObject("Effect");
        o->AddComponent<Game::ParticleDestroyer>().lifeTime = 1.0f;
    }
    Engine::Ref<Engine::SceneObject> ref(o);
    // A quarter has an exact binary form, so four frames add up to exactly 1.0 and the test can
    // tell "beyond" from "at" the life time.
    Frames(4, 0.25f);  // exactly 1.0 s
    EXPECT_TRUE(ref);
    Frames(1, 0.25f);
    EXPECT_FALSE(ref);
}

// With the physics world stepping: thrown targets come down into the trigger.
TEST_F(TargetGameTest, AThrownGoodTargetFallsIntoTheTriggerAndEndsThePlayWithin10Seconds) {
    Manager().state = Game::GameState::GAME;  // a play with no spawn loop: this target alone
    Engine::SceneObject& ball = SpawnTarget(0);
    Engine::Ref<Engine::SceneObject> ref(ball);
    float highest = -100.0f;
    int frames = 0;
    // The limit of 600 frames is 10 s, so a target that never lands fails the test instead of
    // hanging it.
    while (Manager().state == Game::GameState::GAME && frames < 600) {
        // The trigger may have removed the ball, so its height is read only while the reference
        // still holds.
        if (ref) highest = std::max(highest, ref->transform.Position().y);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Manager().state, Game::GameState::FINISH);
    EXPECT_GT(highest, 2.0f) << "thrown well up into the view";
    EXPECT_LT(highest, 8.0f) << "and not out of it";
    EXPECT_FALSE(ref) << "removed by the trigger";
}

TEST_F(TargetGameTest, AThrownBombFallsIntoTheTriggerAndIsOnlyRemoved) {
    Manager().state = Game::GameState::GAME;  // a play with no spawn loop: this target alone
    Engine::Ref<Engine::SceneObject> ref(SpawnTarget(4));
    // Long enough for the throw up and the whole fall back into the trigger.
    Seconds(6.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Manager().state, Game::GameState::GAME);
}

}  // namespace
}  // namespace GameTest
