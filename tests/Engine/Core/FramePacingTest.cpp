/*
 * Checks how the frame rate is chosen from what recent frames saw, and the reports that feed this
 * choice. FramePacer gets hand-made frames on a fake clock: activity holds the full rate for a
 * while, after which a screen with slight motion drops to half and a still one is drawn on change.
 * FrameActivity gathers the strongest motion and the soonest wake-up in shared state until Take
 * returns and clears them, so its tests begin with a Take to drop leftovers. The last test has a
 * real runtime, animator and routine produce the reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

using namespace Engine;
using Motion = FrameActivity::Motion;
using Rate = FramePacer::Rate;

namespace {

// A stretch of frames with the same activity, each `step` seconds apart on a fake clock.
struct Stretch {
    double seconds;
    double step;
    FramePacer::Frame frame;
};

// Without a wakeIn the frame asks for no wake-up at all, which infinity stands for.
FramePacer::Frame Seen(Motion motion, bool input = false, bool ad = false, bool play = false,
                       double wakeIn = INFINITY) {
    FramePacer::Frame f;
    f.input = input;
    f.adShowing = ad;
    f.playScene = play;
    f.activity.motion = motion;
    f.activity.wakeIn = wakeIn;
    return f;
}

// Plays the stretches in turn and gives the rate after the last frame of each.
std::vector<Rate> Play(const std::vector<Stretch>& stretches) {
    FramePacer pacer;
    std::vector<Rate> rates;
    double now = 0.0;
    for (const Stretch& s : stretches) {
        // The small margin absorbs rounding in the summed steps, which could otherwise leave t
        // just under the end and play one frame too many.
        for (double t = 0.0; t < s.seconds - 1e-9; t += s.step) {
            pacer.Update(now, s.frame);
            // The clock runs on across stretches, so a hold begun in one can end in the next.
            now += s.step;
        }
        rates.push_back(pacer.Current());
    }
    return rates;
}

constexpr double k60 = 1.0 / 60.0, k30 = 1.0 / 30.0;

}  // namespace

TEST(FramePacerTest, RateFollowsWhatTheFramesSaw) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        std::vector<Rate> rates;
    };
    // The first two cases bracket the hold: 2.9 s in, the rate is still full, and about 3.1 s in
    // it has dropped. A stretch as long as its own step, such as {k30, k30} or {1.0, 1.0}, is a
    // single frame, which shows that one frame with input is enough to bring the full rate back.
    const Case cases[] = {
        {"rest motion stays at 60 for the hold, then 30",
         {{2.9, k60, Seen(Motion::Rest)}, {0.2, k60, Seen(Motion::Rest)}},
         {Rate::Full, Rate::Half}},
        {"nothing moving: on change only after the hold",
         {{2.9, k60, Seen(Motion::None)}, {0.2, k60, Seen(Motion::None)}},
         {Rate::Full, Rate::OnChange}},
        {"input brings 60 back at the very next frame, then holds it",
         {{4.0, k30, Seen(Motion::Rest)},
          {k30, k30, Seen(Motion::Rest, true)},
          {2.5, k60, Seen(Motion::Rest)}},
         {Rate::Half, Rate::Full, Rate::Full}},
        {"input wakes an on-change screen",
         {{4.0, k60, Seen(Motion::None)}, {1.0, 1.0, Seen(Motion::None, true)}},
         {Rate::OnChange, Rate::Full}},
        {"a state animation keeps 60 while it plays and for the hold after",
         {{4.0, k30, Seen(Motion::Rest)},
          {5.0, k60, Seen(Motion::Full)},
          {2.9, k60, Seen(Motion::Rest)},
          {0.2, k60, Seen(Motion::Rest)}},
         {Rate::Half, Rate::Full, Rate::Full, Rate::Half}},
        {"a play scene is always 60",
         {{10.0, k60, Seen(Motion::Rest, false, false, true)},
          {10.0, k60, Seen(Motion::None, false, false, true)}},
         {Rate::Full, Rate::Full}},
        {"an ad showing is always 60",
         {{10.0, k60, Seen(Motion::None, false, true)}, {10.0, k60, Seen(Motion::Rest, false, true)}},
         {Rate::Full, Rate::Full}},
        {"a routine resuming next frame counts as moving",
         {{10.0, k60, Seen(Motion::None, false, false, false, 0.0)}},
         {Rate::Full}},
        {"a routine waiting seconds lets the screen rest",
         {{10.0, k60, Seen(Motion::None, false, false, false, 5.0)}},
         {Rate::OnChange}},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.stretches), c.rates) << c.name;
}

TEST(FramePacerTest, IntervalAndWakeUpFollowTheRate) {
    FramePacer pacer;
    pacer.Update(0.0, Seen(Motion::None, false, false, false, 7.5));
    EXPECT_EQ(pacer.Current(), Rate::Full);
    EXPECT_DOUBLE_EQ(pacer.Interval(), FramePacer::kFullInterval);
    EXPECT_DOUBLE_EQ(pacer.WakeIn(), 7.5);
    // 3.5 s after the start the hold is over, so slight motion now gives the half rate.
    pacer.Update(3.5, Seen(Motion::Rest));
    EXPECT_DOUBLE_EQ(pacer.Interval(), FramePacer::kHalfInterval);
    pacer.Update(3.6, Seen(Motion::None));
    // An infinite interval means that no frame is due by time alone. The wake-up is infinite too,
    // because it follows the latest frame and not the 7.5 s of the first.
    EXPECT_TRUE(std::isinf(pacer.Interval()));
    EXPECT_TRUE(std::isinf(pacer.WakeIn()));
    pacer.Reset(3.7);  // a window shown again starts at the full rate, with a new hold
    EXPECT_EQ(pacer.Current(), Rate::Full);
    // The new hold counts from 3.7: 6.0 is 2.3 s later and still inside it, 6.8 is 3.1 s later and
    // past it.
    EXPECT_EQ(pacer.Update(6.0, Seen(Motion::None)), Rate::Full);
    EXPECT_EQ(pacer.Update(6.8, Seen(Motion::None)), Rate::OnChange);
}

TEST(FrameActivityTest, AFrameKeepsItsHighestMotionAndSoonestWakeUp) {
    FrameActivity::Take();
    FrameActivity::Note(Motion::Rest);
    FrameActivity::Note(Motion::Full);
    FrameActivity::Note(Motion::None);
    FrameActivity::WakeIn(4.0);
    FrameActivity::WakeIn(-1.0);  // overdue: now
    FrameActivity::WakeIn(2.0);
    const FrameActivity::Report r = FrameActivity::Take();
    EXPECT_EQ(r.motion, Motion::Full);
    EXPECT_EQ(r.wakeIn, 0.0);
    // The first Take cleared the record, so the second finds no motion and no wake-up.
    const FrameActivity::Report next = FrameActivity::Take();
    EXPECT_EQ(next.motion, Motion::None);
    EXPECT_TRUE(std::isinf(next.wakeIn));
}

// The systems' reports: an animator at rest breathes, one in another state moves;
// a routine's wait is a wake-up.
TEST(FrameActivityTest, AnimatorsAndRoutinesReportTheirMotionAndWaits) {
    Log::SetEcho(false);
    Runtime runtime;
    AnimationSystem system;
    runtime.AddSystem(&system);
    auto g = std::make_shared<AnimationGraph>();
    const int idle = g->AddState("Idle", "idle");
    const int eat = g->AddState("Eat", "bob");
    g->AddTransition(idle, eat, "Eat", true);
    g->AddTransition(eat, idle, "Eat", false);
    auto scope = std::make_unique<BuildScope>();
    SceneObject& o = Scene::Create("o");
    SceneObject& look = Scene::Create("look", &o);
    auto& player = o.AddComponent<AnimationPlayer>();
    player.graph = g;
    player.visual = &look;
    // The scope holds back the creation of the components until graph and visual are set.
    scope.reset();
    // Drops whatever was noted before the first frame under test.
    FrameActivity::Take();
    runtime.Frame(0.02f);
    EXPECT_EQ(FrameActivity::Take().motion, Motion::Rest);
    player.SetBool("Eat", true);
    runtime.Frame(0.02f);
    EXPECT_EQ(FrameActivity::Take().motion, Motion::Full);

    struct Waiter : Behaviour {
        Routine Run() {
            co_await WaitSeconds{5.0f};
            co_await NextFrame{};
        }
        void OnStart() override { StartRoutine(Run()); }
        bool WantsFrame() const override { return false; }
    };
    player.SetBool("Eat", false);
    for (int i = 0; i < 60; ++i) runtime.Frame(0.02f);  // the look eases home
    o.AddComponent<Waiter>();
    runtime.Frame(0.02f);  // started: waits 5 s from the next frame on
    // This Take also clears the motion gathered over the 60 frames above, so motion is checked
    // after the next frame instead.
    EXPECT_NEAR(FrameActivity::Take().wakeIn, 5.0, 1e-5);
    runtime.Frame(2.0f);
    const FrameActivity::Report r = FrameActivity::Take();
    EXPECT_EQ(r.motion, Motion::Rest);
    // 2 of the 5 s have passed, which leaves 3.
    EXPECT_NEAR(r.wakeIn, 3.0, 1e-5);
    runtime.Frame(3.0f);  // the wait is over; it resumes at the next frame
    EXPECT_EQ(FrameActivity::Take().wakeIn, 0.0);
    // system is declared after runtime and so destroyed before it; it has to be taken out while it
    // still exists.
    runtime.RemoveSystem(&system);
}
