/*
 * Feeds short scripts to a ScenarioRunner and checks both the code it returns and what the script
 * did to the clock, the scene and the on-screen joystick. In these cases 0 means that the script
 * went through, 1 that a comparison did not hold or a wait ran out, and 2 that a line could not be
 * carried out. The fixture owns the runtime, store, UI and input that the scripts act on, and
 * RegisterPlay adds the scene that the query, until and joystick tests load. A loaded scene stays
 * up between RunText calls, so later scripts in a test build on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSystem.h"

using namespace Engine;

namespace {

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        Log::SetEcho(false);
        Clock::Set(*RegionalSettings::ParseIso8601("2026-01-01T00:00:00Z"));
        runtime.RegisterScene(0, "Empty", [] {});
    }
    // Members are destroyed after this body, input and ui before runtime, so both are detached
    // while they still exist. The current store and the clock are global and would otherwise carry
    // over into the next test.
    ~ScenarioRunnerTest() override {
        runtime.RemoveSystem(&input);
        runtime.RemoveSystem(&ui);
        KeyValueStore::SetCurrent(nullptr);
        Clock::UseSystem();
    }
    // A canvas with a score label and a joystick, and two tagged objects.
    void RegisterPlay() {
        runtime.AddSystem(&ui);
        runtime.AddSystem(&input);
        KeyValueStore::SetCurrent(&store);
        runtime.RegisterScene(1, "Play", [] {
            SceneObject& canvas = Scene::Create("Canvas");
            canvas.AddComponent<Canvas>();
            SceneObject& score = Scene::Create("Score", &canvas);
            score.AddComponent<UiRect>();
            score.AddComponent<Text>().text = "Reward: -47";
            SceneObject& stick = Scene::Create("Stick", &canvas);
            auto& rect = stick.AddComponent<UiRect>();
            rect.anchor = {0.0f, 0.0f};
            rect.position = {300.0f, 1500.0f};
            rect.size = {300.0f, 300.0f};
            rect.raycastTarget = true;
            stick.AddComponent<Joystick>().radius = 100.0f;
            SceneObject& a = Scene::Create("A");
            a.SetTag("Ball");
            a.transform.localPosition = {1, 2, 3};
            a.transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
            Scene::Create("B").SetTag("Bomb");
        });
    }
    Runtime runtime;
    MemoryStore store;
    UiSystem ui;
    // Declaration order matters here: input is built from ui, and runner from runtime and input.
    InputSystem input{ui};
    ScenarioRunner runner{runtime, input};
};

}  // namespace

TEST_F(ScenarioRunnerTest, ClockStepsBeyondAHundredYearsAreRefused) {
    const UtcTime before = Clock::UtcNow();
    struct Case {
        const char* line;
        int code;
    };
    // The limit is 36500 days: 36500 * 86400 = 3153600000 s and 876000 h / 24 = 36500, so those
    // steps just pass, while one more hour or day is refused. 3153600000 days would not even fit
    // in 64 bits as microseconds.
    for (const Case& c : {Case{"clock +3153600000s", 0}, Case{"clock +3153600000d", 2},
                          Case{"clock +3153600000m", 2}, Case{"clock +876000h", 0}, Case{"clock +876001h", 2},
                          Case{"clock +36500d", 0}, Case{"clock +36501d", 2}}) {
        // Each case starts from the same time, so accepted steps do not add up.
        Clock::Set(before);
        EXPECT_EQ(runner.RunText("t.scn", c.line), c.code) << c.line;
        // A step that overflowed could wrap round and move the clock backwards.
        EXPECT_GE(Clock::UtcNow(), before) << c.line;
    }
}

TEST_F(ScenarioRunnerTest, RunRefusesMoreFramesThanItCanCount) {
    // 1e-40 s is a float above zero: a second of it would be 1e40 frames.
    EXPECT_EQ(runner.RunText("t.scn", "load 0\ndt 0.0000000000000000000000000000000000000001\nrun 1\n"), 2);
    // The refusal leaves the runner usable: at 0.5 s a frame, one second is two frames.
    EXPECT_EQ(runner.RunText("t.scn", "load 0\ndt 0.5\nrun 1\n"), 0);
}

TEST_F(ScenarioRunnerTest, QueriesTagsArithmeticAndPlacing) {
    RegisterPlay();
    struct Case {
        const char* script;
        int code;
    };
    // A is at (1, 2, 3), so $pos.A.x+2 and $pos.A.y*2-1 both give 3. A readable comparison that is
    // false gives 1, as with 2 * -1 = -2 against 3; an unknown axis, a tag nobody has, a missing
    // coordinate or an unreadable operand gives 2.
    const Case cases[] = {
        {"expect num.Score == -47", 0},
        {"expect text.Score == \"Reward: -47\"", 0},
        {"expect pos.#Ball.y == 2", 0},
        {"expect pos.#Bomb,Ball.z == 3", 0},  // the first made of either tag
        {"expect count.Ball,Bomb == 2", 0},
        {"expect gravity.y ~= -9.81", 0},
        {"expect gravity.w == 0", 2},
        {"expect rot.A.x ~= 270", 0},  // a pitch of -90 reads back as 270
        {"expect pos.A.z == $pos.A.x+2", 0},
        {"expect pos.A.z == $pos.A.y*2-1", 0},
        {"expect pos.A.z == $pos.A.y*-1", 1},
        {"store set saved $num.Score*-0.2\nexpect store.saved == 9", 0},  // 9.4 rounds to 9
        {"place A 5 $pos.A.y+1 0\nexpect pos.A.x == 5\nexpect pos.A.y == 3", 0},
        {"expect pos.#Nothing.x == 0", 2},
        {"place A 1 2", 2},
        {"expect pos.A.z == $pos.A.x+oops", 2},
    };
    for (const Case& c : cases) {
        // Loads the scene afresh for each case, because place moves A.
        ASSERT_EQ(runner.RunText("t.scn", "load 1\n"), 0);
        EXPECT_EQ(runner.RunText("t.scn", c.script), c.code) << c.script;
    }
}

TEST_F(ScenarioRunnerTest, UntilPlaysFramesUntilItHoldsOrTimesOut) {
    RegisterPlay();
    EXPECT_EQ(runner.RunText("t.scn", "load 1\nuntil 1 pos.A.x == 1"), 0);  // holds already: no frame
    EXPECT_EQ(runtime.FrameCount(), 0u);
    EXPECT_EQ(runner.RunText("t.scn", "until 0.5 pos.A.x == 2"), 1);
    // Half a second in frames of 1/60 s is 30 frames, all played before the wait gives up.
    EXPECT_EQ(runtime.FrameCount(), 30u);
    // A query or a time limit that cannot be read is an error at once, not a wait that times out.
    EXPECT_EQ(runner.RunText("t.scn", "until 1 nothing.A == 2"), 2);
    EXPECT_EQ(runner.RunText("t.scn", "until x pos.A.x == 2"), 2);
}

TEST_F(ScenarioRunnerTest, JoystickAndTapGoThroughTheInputPath) {
    RegisterPlay();
    ASSERT_EQ(runner.RunText("t.scn", "load 1\njoystick Stick 1 0.5"), 0);
    // The bare name is enough although Stick sits under Canvas. The pointer holds as long as no
    // later script reloads the scene.
    auto* stick = runtime.FindPath("Stick")->GetComponent<Joystick>();
    EXPECT_NEAR(stick->Horizontal(), 0.894f, 0.01f);  // (1, 0.5) clamped to the unit circle
    // The length of (1, 0.5) is about 1.118, and 0.5 / 1.118 = 0.447: the direction is kept and
    // the length becomes 1.
    EXPECT_NEAR(stick->Vertical(), 0.447f, 0.01f);
    ASSERT_EQ(runner.RunText("t.scn", "tap 100 100 1"), 0);  // another finger leaves the stick held
    EXPECT_TRUE(stick->Held());
    // A zero direction lets go of the stick, which then reads as centred.
    ASSERT_EQ(runner.RunText("t.scn", "joystick Stick 0 0"), 0);
    EXPECT_FALSE(stick->Held());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    // 2 lies outside the accepted range of a direction, Score has no Joystick, and tap needs two
    // numbers.
    for (const char* bad : {"joystick Stick 2 0", "joystick Score 1 0", "tap 1", "tap a b", "drag 1 2 99",
                            "press Stick 99 extra", "key home"})
        EXPECT_EQ(runner.RunText("t.scn", bad), 2) << bad;
}
