#pragma once
// A fresh game for a test: the services Game::Boot builds for the game itself
// (runtime, UI, input, animation, audio; ads when asked), an in-memory store,
// the C locale, a fixed UTC clock and an empty event hub. Each test gets its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Boot.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Timestamp.h"

namespace GameTest {

// A memory store that keeps every batch it was asked to commit, and can be told to fail.
class RecordingStore final : public Engine::KeyValueStore {
public:
    std::vector<std::vector<Change>> commits;
    bool failCommits = false;
    // The keys of each commit, for comparing with a list.
    std::vector<std::vector<std::string>> CommittedKeys() const {
        std::vector<std::vector<std::string>> keys;
        for (const auto& batch : commits) {
            keys.emplace_back();
            for (const auto& change : batch) keys.back().push_back(change.key);
        }
        return keys;
    }

protected:
    bool Commit(const std::vector<Change>& changes, std::string& error) override {
        if (failCommits) {
            error = "the test's disk is full";
            return false;
        }
        commits.push_back(changes);
        return true;
    }
};

inline Engine::UtcTime At(const char* iso) {
    return *Engine::RegionalSettings::ParseIso8601(iso);
}

Engine::ServicesOptions TestOptions(bool withAds);

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(bool withAds = false);

    // Plays frames of `dt`, moving the UTC clock with game time as the headless front end does.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Engine::Clock::Advance(std::chrono::microseconds(static_cast<int64_t>(dt * 1e6)));
            runtime.Frame(dt);
        }
    }
    void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    // Taps a UI object at its centre through the input path; delivered in the next frame.
    void Tap(Engine::SceneObject& object);

    std::unique_ptr<Engine::Services> services;
    RecordingStore& store;  // the services' store
    Engine::Runtime& runtime;
    Engine::InputSystem& input;
};

}  // namespace GameTest
