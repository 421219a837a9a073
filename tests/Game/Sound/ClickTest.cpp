/*
 * Tests that a tap on a button with the Click script raises the click event, and that the sound
 * service turns it into one played clip. The trace counter shows the event and the one-shot
 * counter shows the sound, so the tests can take away the service or the script and see which half
 * is left.
 */
#include <gtest/gtest.h>

#include "tests/Game/Sound/SoundKit.h"

namespace GameTest {
namespace {

using Engine::Audio;

class ClickTest : public SoundKit::SoundFixture {};

TEST_F(ClickTest, TappingTheButtonPlaysTheClickOncePerTap) {
    RegisterScenes();
    runtime.LoadSceneNow(0);
    Frames(1);
    Engine::SceneObject& button = Named("ClickButton");
    for (int taps = 1; taps <= 3; ++taps) {
        Tap(button);
        EXPECT_EQ(Engine::Trace::Get("playClickSound"), taps);
        EXPECT_EQ(Audio::OneShotCount("click"), taps);
    }
    // The total equals the click count, so no other effect was played along with it.
    EXPECT_EQ(Audio::OneShotTotal(), 3);
    EXPECT_TRUE(MusicPlays());
    // After coming home again the new button still clicks once.
    runtime.LoadSceneNow(1);
    Frames(1);
    runtime.LoadSceneNow(0);
    Frames(1);
    // The button is looked up again because the first one belonged to the scene that was left. The
    // counters run on across loads, so one more click makes 4; a doubled handler would make 5.
    Tap(Named("ClickButton"));
    EXPECT_EQ(Audio::OneShotCount("click"), 4);
}

TEST_F(ClickTest, WithoutTheServiceTheEventIsRaisedAndNothingPlays) {
    Engine::SceneObject* button;
    {
        Engine::BuildScope scope;
        auto& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        button = &UiObject(canvas, "ClickButton", {0, 0});
        button->AddComponent<Engine::Button>();
        button->AddComponent<Game::Click>();
    }
    Frames(1);
    Tap(*button);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
    EXPECT_EQ(Audio::OneShotTotal(), 0);
}

TEST_F(ClickTest, AButtonWithoutClickStaysSilent) {
    Engine::SceneObject* button;
    {
        Engine::BuildScope scope;
        // The service is present here, so the silence comes from the missing Click script and not
        // from a missing listener.
        MakeSoundObject();
        auto& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        button = &UiObject(canvas, "Plain", {0, 0});
        button->AddComponent<Engine::Button>();
    }
    Frames(1);
    Tap(*button);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 0);
    EXPECT_EQ(Audio::OneShotTotal(), 0);
}

}  // namespace
}  // namespace GameTest
