/*
 * Checks that a music toggle takes its first state from the stored "music" value and that user
 * flips travel over the switchMusic event. The first three tests build a bare toggle, with or
 * without a listener on the event, so a flip can be seen without anything storing it. The last
 * test loads a real scene, where the same flip also changes the store, the music and the click
 * sound. In each test a frame runs after building or loading before the toggle is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/Game/Sound/SoundKit.h"

namespace GameTest {
namespace {

using Engine::Audio;
using Engine::Toggle;
using Game::EventBus;

// Hears switchMusic like the service would.
struct Listener : Engine::Behaviour {
    std::vector<bool> heard;
    void OnSwitch(bool on) { heard.push_back(on); }
    bool WantsFrame() const override { return false; }
};

class ToggleClickTest : public SoundKit::SoundFixture {
protected:
    // A music toggle without the service; `startsOn` is the control's own state before it starts.
    Toggle& BuildToggle(bool startsOn) {
        Engine::BuildScope scope;
        auto& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& o = UiObject(canvas, "MusicToggle", {0, 0});
        auto& toggle = o.AddComponent<Toggle>();
        // Set before ToggleClick is added and without notifying, so this starting state raises no
        // event of its own.
        toggle.SetIsOnWithoutNotify(startsOn);
        o.AddComponent<Game::ToggleClick>();
        return toggle;
    }
    Listener& Listen() {
        Listener* l;
        {
            Engine::BuildScope scope;
            l = &runtime.CreateObject("Listener").AddComponent<Listener>();
        }
        EventBus::switchMusic.Subscribe<&Listener::OnSwitch>(*l);
        return *l;
    }
};

TEST_F(ToggleClickTest, ShowsTheStoredSettingWithoutRaisingAnything) {
    struct Case {
        std::optional<int> stored;
        bool startsOn;
        bool shown;
    };
    // Each startsOn is the opposite of shown, so a toggle that ignored the store would fail. A
    // missing value shows on, while 3 shows off just as 0 does.
    const Case cases[] = {{std::nullopt, false, true}, {1, false, true}, {0, true, false}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        store.Delete("music");
        if (c.stored) store.SetInt("music", *c.stored);
        Engine::Trace::Reset();
        // Subscribed before the toggle exists, so an event raised while it starts would be heard
        // too.
        Listener& listener = Listen();
        Toggle& toggle = BuildToggle(c.startsOn);
        Frames(1);
        EXPECT_EQ(toggle.IsOn(), c.shown);
        EXPECT_EQ(Engine::Trace::Get("switchMusic"), 0);
        EXPECT_TRUE(listener.heard.empty());
        // Showing the setting must not write it: a missing value stays missing and 3 is not turned
        // into 0.
        EXPECT_EQ(store.GetInt("music"), c.stored);
        EventBus::switchMusic.Unsubscribe<&Listener::OnSwitch>(listener);
        // Destroying the canvas takes the toggle with it.
        runtime.Destroy(toggle.Owner().Parent() ? *toggle.Owner().Parent() : toggle.Owner());
        runtime.Destroy(listener.Owner());
        Frames(1);
    }
}

TEST_F(ToggleClickTest, FlippingRaisesSwitchMusicWithTheNewState) {
    Listener& listener = Listen();
    Toggle& toggle = BuildToggle(true);
    Frames(1);
    ASSERT_TRUE(toggle.IsOn());
    Tap(toggle.Owner());
    EXPECT_FALSE(toggle.IsOn());
    Tap(toggle.Owner());
    Tap(toggle.Owner());
    // From on, three taps give off, on, off.
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Engine::Trace::Get("switchMusic"), 3);
    EXPECT_FALSE(store.Has("music")) << "only the service stores the setting";
}

TEST_F(ToggleClickTest, WithNoSubscriberFlippingDoesNothingElse) {
    Toggle& toggle = BuildToggle(true);
    Frames(1);
    Tap(toggle.Owner());
    EXPECT_FALSE(toggle.IsOn());
    // The trace counts the raise itself, even with nobody subscribed.
    EXPECT_EQ(Engine::Trace::Get("switchMusic"), 1);
    EXPECT_FALSE(store.Has("music"));
    EXPECT_EQ(Audio::OneShotTotal(), 0);
}

TEST_F(ToggleClickTest, WithTheServiceTheToggleSwitchesTheMusic) {
    RegisterScenes();
    runtime.LoadSceneNow(0);
    Frames(1);
    Engine::SceneObject& o = Named("MusicToggle");
    Toggle& toggle = *o.GetComponent<Toggle>();
    ASSERT_TRUE(toggle.IsOn());
    ASSERT_TRUE(MusicPlays());
    Tap(o);
    EXPECT_EQ(store.GetInt("music"), std::optional<int>(0));
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(Audio::OneShotCount("click"), 1);
    Tap(o);
    EXPECT_EQ(store.GetInt("music"), std::optional<int>(1));
    EXPECT_TRUE(MusicPlays());
    EXPECT_EQ(Audio::OneShotCount("click"), 2);
    Tap(o);
    // Coming back to the scene: the new toggle shows the stored "off".
    runtime.LoadSceneNow(0);
    Frames(1);
    EXPECT_FALSE(Named("MusicToggle").GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(MusicPlays());
    // Three taps, three raises: reloading the scene added none.
    EXPECT_EQ(Engine::Trace::Get("switchMusic"), 3);
}

}  // namespace
}  // namespace GameTest
