// The home's own animations and the idle pacer: each one that plays by itself (shown by a
// routine, an ad's reward, a timer — no input to hold the full rate) keeps the window at
// 60 fps while it runs and lets it drop back to 30 (the duck's breathing) after.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "Game/Assets/ArtDuckFace.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/Carousel.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"
#include "Game/Scripts/Ui/PurchasePop.h"
#include "Game/Scripts/Ui/Shake.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using Engine::FrameActivity;
using Engine::FramePacer;
using Motion = FrameActivity::Motion;
using Rate = FramePacer::Rate;

class AnimationPacingTest : public HomeFixture {
protected:
    // One frame at the pacer's current rate, as the window plays it with no input.
    void PacedFrame() {
        const double dt = pacer_.Interval();
        ASSERT_LT(dt, 1.0) << "the home stopped drawing";  // the duck always breathes
        Frames(1, static_cast<float>(dt));
        now_ += dt;
        FramePacer::Frame f;
        f.activity = FrameActivity::Take();
        last_ = f.activity.motion;
        pacer_.Update(now_, f);
    }
    void Idle(double seconds) {
        for (const double end = now_ + seconds; now_ < end - 1e-9;) PacedFrame();
    }
    // Plays frames while `running` holds (at most 10 s); each frame that leaves it running
    // must report full motion and keep the full rate. Gives the number of frames.
    int WhileRunning(const std::function<bool()>& running, const char* name) {
        int frames = 0, slow = 0;
        for (; running() && frames < 600; ++frames) {
            PacedFrame();
            if (!running()) break;  // its last frame may be a plain step (hearts hidden)
            slow += last_ != Motion::Full || pacer_.Current() != Rate::Full;
        }
        EXPECT_LT(frames, 600) << name << " never ends";
        EXPECT_EQ(slow, 0) << name << ": frames that did not keep the full rate, of " << frames;
        return frames;
    }

    FramePacer pacer_;
    double now_ = 0.0;
    Motion last_ = Motion::None;
};

TEST_F(AnimationPacingTest, EachAnimationKeepsTheFullRateWhileItRunsThenLetsItDrop) {
    store.SetInt("coin", 100);
    LoadHome();
    FrameActivity::Take();
    const double settle = FramePacer::kHoldSeconds + 0.5;
    struct Case {
        const char* name;
        std::function<void()> setup;  // shows what the animation needs (then the screen rests)
        std::function<void()> start;
        std::function<bool()> running;
    };
    const Case cases[] = {
        {"a dialog's pop-in", [] {}, [&] { Obj("FoodDialog").SetActive(true); },
         [&] { return Get<Engine::UiRect>("FoodPanel").visualScale < 1.0f; }},
        {"a shake",
         [&] {
             Obj("FoodDialog").SetActive(false);
             Obj("ClothDialog").SetActive(true);
         },
         [&] { Get<Game::Shake>("Cloth5").Play(); }, [&] { return Get<Game::Shake>("Cloth5").Playing(); }},
        {"a purchase's pop", [] {}, [&] { Get<Game::PurchasePop>("Cloth2").Play("\u221220"); },
         [&] { return Obj("Cloth2Pop").ActiveSelf(); }},
        {"a ticking counter", [&] { Obj("ClothDialog").SetActive(false); },
         [] {  // as an ad's reward pays
             Game::Balance::AddCoins(30);
             Game::EventBus::coinChanged.Raise();
         },
         [&] { return Get<Engine::Text>("CoinCounterShown").text != Get<Engine::Text>("CoinCounter").text; }},
        {"the hearts after a care", [] {},
         [&] {
             Game::Prefs::SetLastFoodTime(Game::Timestamp::Now());
             // The mood reads the store four times a second.
             for (int i = 0; i < 30 && !Obj("MoodHappy").ActiveSelf(); ++i) PacedFrame();
         },
         [&] { return Obj("MoodHappy").ActiveSelf(); }},
    };
    for (const Case& c : cases) {
        c.setup();
        Idle(settle);
        ASSERT_EQ(pacer_.Current(), Rate::Half) << c.name << ": the home did not come to rest";
        c.start();
        EXPECT_GT(WhileRunning(c.running, c.name), 1) << c.name;
        Idle(settle);
        EXPECT_EQ(pacer_.Current(), Rate::Half) << c.name << ": the rate did not drop after it";
    }
}

// Motion that goes on by itself (the duck's face, a turning present) is rest motion: 30 fps,
// like the breathing, never the full rate.
TEST_F(AnimationPacingTest, EndlessLittleMotionsReportRest) {
    Engine::SceneObject* turning = nullptr;
    {
        Engine::BuildScope scope;
        turning = &runtime.CreateObject("Turning");
        turning->AddComponent<Game::Carousel>();
        runtime.CreateObject("Face").AddComponent<Game::Art::DuckFace>();
    }
    FrameActivity::Take();
    Frames(1);
    EXPECT_EQ(FrameActivity::Take().motion, Motion::Rest);
    turning->SetActive(false);  // the face alone
    Frames(1);
    EXPECT_EQ(FrameActivity::Take().motion, Motion::Rest);
}

}  // namespace
}  // namespace GameTest
