#pragma once
// A game world with the simulated ad network running (fill mode as set), and
// log helpers for the ad components' messages.

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Ads/AdService.h"
#include "Engine/Core/Component.h"
#include "Engine/Log/Log.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {

// Subscribed to a bus event: counts the calls, notes any made off the main
// thread, and runs `onEvent` from the handler.
class AdProbe : public Engine::Behaviour {
public:
    std::function<void()> onEvent;
    int calls = 0;
    bool offMainThread = false;
    void Seen();
    bool WantsFrame() const override { return false; }
};

class AdsFixture : public GameFixture {
protected:
    AdsFixture() : GameFixture(true), ads(*services->Ads()) {}

    // Lines logged so far that start with `prefix`.
    static int Logged(std::string_view prefix, Engine::Log::Level level);
    static int LoggedInfo(std::string_view prefix) { return Logged(prefix, Engine::Log::Level::Info); }
    static int LoggedError(std::string_view prefix) { return Logged(prefix, Engine::Log::Level::Error); }
    // A probe object, built as scene content.
    AdProbe& MakeProbe();

    Engine::Advertising::AdService& ads;
};

}  // namespace GameTest
