/*
 * Tests the life of the sound service and its reaction to the events of the EventBus. The first
 * Sound object takes the shared instance, subscribes when it starts and outlives scene loads,
 * while later copies remove themselves. Tests raise events directly and then compare the voices,
 * the one-shot counters, the calls recorded by the device and the stored setting. A frame must run
 * after building a Sound object before it hears events.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/Game/Sound/SoundKit.h"

namespace GameTest {
namespace {

using Engine::Audio;
using Engine::Ref;
using Engine::SceneObject;
using Game::EventBus;
using Game::Sound;
using SoundKit::kEffects;

class SoundTest : public SoundKit::SoundFixture {};

TEST_F(SoundTest, FirstServiceSurvivesLoadsAndEachSceneCopyDestroysItselfAtOnce) {
    RegisterScenes();
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1);
    const Ref<Sound> first = Sound::instance;
    ASSERT_TRUE(first);
    // A Ref reads as empty once its object is destroyed, so it can be checked safely after the
    // loads below.
    const Ref<SceneObject> firstObject(&first->Owner());
    ASSERT_TRUE(MusicPlays());
    // Moves the music well past its beginning, so that a restart would show as a smaller position
    // in the loop below.
    Frames(30);

    // The order covers going to the other scene, coming back, and loading the same scene twice in
    // a row.
    for (int scene : {1, 0, 0, 1, 0}) {
        SCOPED_TRACE(scene);
        const double before = MusicPosition();
        ASSERT_TRUE(runtime.LoadSceneNow(scene));
        // The scene's own copy is already marked at creation, before anything starts.
        EXPECT_EQ(SoundObjects(), 1);
        EXPECT_TRUE(Sound::instance == first);
        Frames(1);
        EXPECT_TRUE(firstObject);
        EXPECT_EQ(SoundObjects(), 1);
        EXPECT_TRUE(Sound::instance == first);
        EXPECT_TRUE(MusicPlays());
        EXPECT_GT(MusicPosition(), before) << "the music went on without a restart";
        EXPECT_EQ(Game::EventBus::switchMusic.HandlerCount(), 1u);
        for (auto& e : kEffects) EXPECT_EQ(e.event->HandlerCount(), 1u) << e.clip;
    }
    // One start over six loads: no copy ever started its own music.
    EXPECT_EQ(DeviceStarts("music"), 1);

    // Home again: one clip per event.
    for (auto& e : kEffects) e.event->Raise();
    for (auto& e : kEffects) EXPECT_EQ(Audio::OneShotCount(e.clip), 1) << e.clip;
    EXPECT_EQ(Audio::OneShotTotal(), 11);
}

TEST_F(SoundTest, NewcomerSubscribesToNothingAndLeavesTheMusicAlone) {
    RegisterScenes();
    runtime.LoadSceneNow(0);
    Frames(1);
    const Ref<Sound> first = Sound::instance;
    EventBus::switchMusic.Raise(false);
    ASSERT_FALSE(MusicPlays());
    // Taken after the switch above, which itself stops the music and plays a click, so that only
    // the newcomer's doings can change these numbers.
    const size_t deviceCalls = calls.size();
    const int clicks = Audio::OneShotCount("click");

    Ref<SceneObject> newcomer;
    {
        Engine::BuildScope scope;
        newcomer = &MakeSoundObject("Sound2");
    }
    ASSERT_TRUE(newcomer);
    EXPECT_TRUE(newcomer->Destroying());
    // Destruction is only marked at first; the object is gone after frames have run.
    Frames(2);
    EXPECT_FALSE(newcomer);
    EXPECT_TRUE(Sound::instance == first);
    // One handler for switchMusic and one for each of the 11 effects. A newcomer that subscribed
    // would raise this to as much as 24.
    EXPECT_EQ(TotalHandlers(), 12u);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(store.GetInt("music"), std::optional<int>(0));
    EXPECT_EQ(calls.size(), deviceCalls) << "the newcomer touched the device";
    EXPECT_EQ(Audio::OneShotCount("click"), clicks);

    // The live service carries on.
    EventBus::switchMusic.Raise(true);
    EXPECT_TRUE(MusicPlays());
    EventBus::playWinSound.Raise();
    EXPECT_EQ(Audio::OneShotCount("win"), 1);
}

TEST_F(SoundTest, SubscribesWhenItStartsAndUnsubscribesWhenDestroyed) {
    Ref<SceneObject> object;
    {
        Engine::BuildScope scope;
        object = &MakeSoundObject();
    }
    // Awoken, not started: the service is recorded but hears nothing yet.
    ASSERT_TRUE(Sound::instance);
    EXPECT_EQ(TotalHandlers(), 0u);
    EventBus::playClickSound.Raise();
    EventBus::switchMusic.Raise(false);
    EXPECT_EQ(Audio::OneShotTotal(), 0);
    EXPECT_FALSE(store.Has("music"));
    EXPECT_FALSE(object->GetComponent<Engine::AudioSource>()->IsPlaying());

    Frames(1);
    EXPECT_EQ(EventBus::switchMusic.HandlerCount(), 1u);
    for (auto& e : kEffects) EXPECT_EQ(e.event->HandlerCount(), 1u) << e.clip;
    EXPECT_TRUE(MusicPlays());

    // The handlers and the music voice must go together with the object, or the events raised
    // below would still reach the service.
    runtime.Destroy(*object);
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(TotalHandlers(), 0u);
    EXPECT_EQ(Audio::VoiceCount(), 0u) << "the music ends with its source";
    for (auto& e : kEffects) e.event->Raise();
    EventBus::switchMusic.Raise(false);
    EXPECT_EQ(Audio::OneShotTotal(), 0);
    EXPECT_FALSE(store.Has("music"));
}

TEST_F(SoundTest, HandlersRunAfterThoseSubscribedEarlierAndBeforeLaterOnes) {
    // A receiver that notes when it hears switchMusic relative to the service.
    struct Probe : Engine::Behaviour {
        std::vector<bool>* musicAtCall = nullptr;
        // Looks for the music voice at the very moment of the call, which tells whether the
        // service has already handled the event.
        void OnSwitch(bool) { musicAtCall->push_back(Engine::Audio::VoiceCount("music") > 0); }
        bool WantsFrame() const override { return false; }
    };
    std::vector<bool> early, late;
    Probe* before;
    Probe* after;
    {
        Engine::BuildScope scope;
        before = &runtime.CreateObject("Before").AddComponent<Probe>();
        before->musicAtCall = &early;
        MakeSoundObject();
        after = &runtime.CreateObject("After").AddComponent<Probe>();
        after->musicAtCall = &late;
    }
    // Handlers run in the order of subscription. The service subscribes when it starts, in the
    // frame below, so this probe comes before it and the other one after it. The order in which
    // the objects were created plays no part.
    EventBus::switchMusic.Subscribe<&Probe::OnSwitch>(*before);
    Frames(1);
    EventBus::switchMusic.Subscribe<&Probe::OnSwitch>(*after);
    ASSERT_TRUE(MusicPlays());
    EventBus::switchMusic.Raise(false);
    EXPECT_EQ(early, std::vector<bool>{true});  // called before the service stopped it
    EXPECT_EQ(late, std::vector<bool>{false});  // called after
    // The events are static and outlive this test, so the probes must be taken off again or they
    // would show up in later tests.
    EventBus::switchMusic.Unsubscribe<&Probe::OnSwitch>(*before);
    EventBus::switchMusic.Unsubscribe<&Probe::OnSwitch>(*after);
}

TEST_F(SoundTest, SwitchMusicStoresTheSettingSwitchesTheMusicAndClicksBothWays) {
    RegisterScenes();
    runtime.LoadSceneNow(0);
    Frames(1);
    ASSERT_TRUE(MusicPlays());
    struct Step {
        bool value;
        int stored;
        bool plays;
    };
    // Values are repeated on purpose: sending the same value again leaves the music as it is but
    // still plays a click.
    const Step steps[] = {
        {false, 0, false}, {false, 0, false}, {true, 1, true}, {true, 1, true}, {false, 0, false}};
    int clicks = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        EventBus::switchMusic.Raise(s.value);
        EXPECT_EQ(store.GetInt("music"), std::optional<int>(s.stored));
        EXPECT_EQ(MusicPlays(), s.plays);
        EXPECT_EQ(Audio::OneShotCount("click"), ++clicks);
        EXPECT_EQ(Audio::OneShotTotal(), clicks);
        Frames(10);
        EXPECT_EQ(MusicPlays(), s.plays) << "nothing else touches the music";
    }
}

// The value stored under "music" before the launch (none: absent).
class SoundStartTest : public SoundKit::SoundFixture,
                       public ::testing::WithParamInterface<std::optional<int>> {
protected:
    void Launch() {
        // With no parameter the key stays absent, which is a different case from a stored 0.
        if (GetParam()) store.SetInt("music", *GetParam());
        runtime.RegisterScene(0, "Home", [this] { MakeSoundObject(); });
        runtime.LoadSceneNow(0);
        Frames(1);
    }
    // An absent setting counts as on, and of the stored values only 1 does, so 0 and 7 both mean
    // silence.
    bool MusicOn() const { return !GetParam() || *GetParam() == 1; }
};

TEST_P(SoundStartTest, TheStoredSettingDecidesTheMusicAndStartingWritesNothing) {
    Launch();
    EXPECT_EQ(MusicPlays(), MusicOn());
    EXPECT_EQ(Audio::VoiceCount("music"), MusicOn() ? 1u : 0u);
    EXPECT_EQ(DeviceStarts("music"), MusicOn() ? 1 : 0);
    // Compared with the raw parameter: a stored 7 must stay 7 and an absent key must stay absent.
    EXPECT_EQ(store.GetInt("music"), GetParam());
    EXPECT_EQ(Engine::Trace::Get("switchMusic"), 0);
    EXPECT_EQ(Audio::OneShotTotal(), 0) << "starting plays no click";
    // Longer than the 2-second music clip, so music that did not loop would have ended by now.
    Seconds(3.0f);
    EXPECT_EQ(MusicPlays(), MusicOn());
}

TEST_P(SoundStartTest, EffectsPlayOnceAtFullScaleOnTopOfTheMusicWhetherItIsOnOrOff) {
    Launch();
    ASSERT_EQ(MusicPlays(), MusicOn());
    for (auto& e : kEffects) {
        // Cleared for each effect, so the single call expected below can only come from this
        // event.
        calls.clear();
        e.event->Raise();
        EXPECT_EQ(Audio::OneShotCount(e.clip), 1) << e.clip;
        ASSERT_EQ(calls.size(), 1u) << e.clip << ": a one-shot only, the music untouched";
        EXPECT_EQ(calls[0].kind, SoundKit::DeviceCall::Start);
        EXPECT_EQ(calls[0].clip, e.clip);
        EXPECT_FALSE(calls[0].loop);
        // The source's volume of 0.5 times a scale of 1 gives 0.5. The effects keep this gain even
        // when the music is off.
        EXPECT_FLOAT_EQ(calls[0].gain, SoundKit::kMusicVolume) << "volume scale 1";
        EXPECT_EQ(MusicPlays(), MusicOn());
    }
    EXPECT_EQ(Audio::OneShotTotal(), 11);
    // No frame runs between the events, so none of the half-second effects has ended and all 11
    // still have a voice, plus one for the music if it is on.
    EXPECT_EQ(Audio::VoiceCount(), 11u + (MusicOn() ? 1u : 0u));
    EXPECT_EQ(store.GetInt("music"), GetParam()) << "effects never touch the setting";
    for (auto& v : Audio::Voices())
        if (v.oneShot) {
            // Effects share the source of the music, which must therefore stay usable while the
            // music is silent.
            EXPECT_TRUE(v.source == MusicSource()->Id()) << v.clip << " played through the service's source";
        }
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundStartTest, ::testing::Values(std::nullopt, 1, 0, 7),
                         [](const auto& info) {
                             // Test names need to be unique and may hold only letters and digits,
                             // so the absent value gets a word of its own.
                             return info.param ? "music" + std::to_string(*info.param)
                                               : std::string("absent");
                         });

TEST_F(SoundTest, TwoEffectsRaisedInOneFrameOverlap) {
    // Raises the events from inside a frame, as game scripts do. The flag is cleared first, so
    // they go out in one frame only.
    struct Raiser : Engine::Behaviour {
        bool fire = false;
        void OnFrame() override {
            if (!fire) return;
            fire = false;
            EventBus::playHitSound.Raise();
            EventBus::playFoodSound.Raise();
            EventBus::playClickSound.Raise();
            EventBus::playClickSound.Raise();
        }
    };
    RegisterScenes();
    runtime.LoadSceneNow(0);
    Raiser* raiser;
    {
        Engine::BuildScope scope;
        raiser = &runtime.CreateObject("Raiser").AddComponent<Raiser>();
    }
    Frames(1);
    // Starts the counters afresh, so the numbers below belong to the raiser's frame alone.
    Audio::ResetCounts();
    ASSERT_EQ(Audio::VoiceCount(), 1u);  // the music
    raiser->fire = true;
    Frames(1);
    EXPECT_EQ(Audio::OneShotCount("hit"), 1);
    EXPECT_EQ(Audio::OneShotCount("food"), 1);
    EXPECT_EQ(Audio::OneShotCount("click"), 2);
    EXPECT_EQ(Audio::VoiceCount("hit"), 1u);
    EXPECT_EQ(Audio::VoiceCount("food"), 1u);
    EXPECT_EQ(Audio::VoiceCount("click"), 2u);
    // The music, one hit, one food and two clicks make 5. The second click gets its own voice and
    // does not replace the first.
    EXPECT_EQ(Audio::VoiceCount(), 5u);
    EXPECT_GE(Audio::PeakVoiceCount(), 5u);
    EXPECT_TRUE(MusicPlays());
    Seconds(0.25f);
    EXPECT_EQ(Audio::VoiceCount(), 5u) << "still sounding together";
    // The effect clips last 0.5 s: at 0.25 s they all still sound, and at 0.75 s in total they
    // have ended.
    Seconds(0.5f);
    EXPECT_EQ(Audio::VoiceCount(), 1u) << "the effects end, the music goes on";
    EXPECT_TRUE(MusicPlays());
}

}  // namespace
}  // namespace GameTest
