/*
 * Records event calls and the thread they came on, counts stored log lines by level and prefix,
 * and builds probe objects for the ad tests.
 */
#include "tests/Game/Ads/AdsFixture.h"

#include <thread>

#include "Engine/Core/Runtime.h"

namespace GameTest {

namespace {
// Taken during static initialisation, on the thread that goes on to run main.
const std::thread::id kMainThread = std::this_thread::get_id();
}

void AdProbe::Seen() {
    ++calls;
    if (std::this_thread::get_id() != kMainThread) offMainThread = true;
    if (onEvent) onEvent();
}

int AdsFixture::Logged(std::string_view prefix, Engine::Log::Level level) {
    int n = 0;
    for (const auto& line : Engine::Log::Lines())
        if (line.level == level && std::string_view(line.text).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

AdProbe& AdsFixture::MakeProbe() {
    Engine::BuildScope scope;
    return runtime.CreateObject("Probe").AddComponent<AdProbe>();
}

}  // namespace GameTest
