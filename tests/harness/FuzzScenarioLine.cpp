// libFuzzer target (built only with clang): scenario lines against the headless
// game. A bad line is a clear error (status 2), never a crash. Lines that run
// frames for long or write files (frames, run, until, dump) are skipped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Game/Boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* slow : {"frames", "run", "until", "dump"})
        if (text.find(slow) != std::string::npos) return 0;
    static std::unique_ptr<Engine::Services> game = [] {
        Engine::Log::SetEcho(false);
        Engine::ServicesOptions options;
        options.clock = *Engine::RegionalSettings::ParseIso8601("2026-12-23T10:00:00Z");
        auto services = Game::Boot(std::move(options));
        services->runtime.LoadSceneNow(0);
        return services;
    }();
    static Engine::ScenarioRunner runner(game->runtime, game->input);
    Engine::Log::Clear();
    runner.RunText("fuzz", text);
    return 0;
}
