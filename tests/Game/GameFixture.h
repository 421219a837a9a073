#pragma once
// A fresh game world for a test: a runtime with the UI and animation systems,
// an in-memory store, the C locale, a fixed UTC clock, an empty event hub.

#include <gtest/gtest.h>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/UiSystem.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Timestamp.h"

namespace GameTest {

inline Engine::UtcTime At(const char* iso) {
    return *Engine::RegionalSettings::ParseIso8601(iso);
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        Engine::Log::SetEcho(false);
        Engine::Log::Clear();
        Engine::Trace::Reset();
        Game::EventBus::ClearAll();
        Game::Timestamp::ResetCaches();
        Engine::KeyValueStore::SetCurrent(&store);
        Engine::RegionalSettings::SetLocale("C");
        Engine::Clock::Set(At("2026-12-23T10:00:00Z"));
        runtime.AddSystem(&ui);
        runtime.AddSystem(&animation);
    }
    ~GameFixture() override {
        runtime.RemoveSystem(&animation);
        runtime.RemoveSystem(&ui);
        Engine::KeyValueStore::SetCurrent(nullptr);
        Engine::Clock::UseSystem();
        Game::EventBus::ClearAll();
    }

    // Plays frames of `dt`, moving the UTC clock with game time as the headless front end does.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Engine::Clock::Advance(std::chrono::microseconds(static_cast<int64_t>(dt * 1e6)));
            runtime.Frame(dt);
        }
    }
    void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    // Taps a UI object at its centre; delivered in the next frame.
    void Tap(Engine::SceneObject& object);

    Engine::MemoryStore store;
    Engine::Runtime runtime;
    Engine::UiSystem ui;
    Engine::AnimationSystem animation;
};

}  // namespace GameTest
