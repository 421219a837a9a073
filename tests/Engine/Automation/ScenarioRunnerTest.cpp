#include <gtest/gtest.h>

#include <string>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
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
    ~ScenarioRunnerTest() override { Clock::UseSystem(); }
    Runtime runtime;
    UiSystem ui;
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
    for (const Case& c : {Case{"clock +3153600000s", 0}, Case{"clock +3153600000d", 2},
                          Case{"clock +3153600000m", 2}, Case{"clock +876000h", 0}, Case{"clock +876001h", 2},
                          Case{"clock +36500d", 0}, Case{"clock +36501d", 2}}) {
        Clock::Set(before);
        EXPECT_EQ(runner.RunText("t.scn", c.line), c.code) << c.line;
        EXPECT_GE(Clock::UtcNow(), before) << c.line;
    }
}

TEST_F(ScenarioRunnerTest, RunRefusesMoreFramesThanItCanCount) {
    // 1e-40 s is a float above zero: a second of it would be 1e40 frames.
    EXPECT_EQ(runner.RunText("t.scn", "load 0\ndt 0.0000000000000000000000000000000000000001\nrun 1\n"), 2);
    EXPECT_EQ(runner.RunText("t.scn", "load 0\ndt 0.5\nrun 1\n"), 0);
}
