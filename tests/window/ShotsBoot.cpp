/*
 * Turns a command line into an Args by the rules of a Spec, starts a game and runs a window on it.
 * Parsing stops at the first error, and Args may by then be partly filled, so callers should use
 * it only after success.
 */
#include "tests/window/ShotsBoot.h"

#include <cstdio>

#include "Engine/Ads/AdService.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/KeepDriversLoaded.h"
#include "Game/Boot.h"

namespace Shots {
namespace {

bool Listed(std::initializer_list<const char*> names, const std::string& name) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool Bad(const Spec& spec, const std::string& what) {
    std::fprintf(stderr, "%s: %s\nusage: %s\n", spec.program, what.c_str(), spec.usage);
    return false;
}

}  // namespace

// An absent option and one given an empty value both come back as an empty string.
std::string Args::Value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

bool Parse(int argc, char** argv, const Spec& spec, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (Listed(spec.flags, a)) {
            args.flags.insert(a);
            continue;
        }
        // --window is accepted for every program, so a Spec need not list it.
        if (a != "--window" && !Listed(spec.valued, a)) return Bad(spec, "unknown option " + a);
        if (i + 1 >= argc) return Bad(spec, a + " needs a value");
        // The next word is taken whatever it looks like: "--out --script" stores "--script" under
        // "--out". A repeated option keeps its last value.
        const std::string v = argv[++i];
        if (a != "--window")
            args.values[a] = v;
        else if (std::sscanf(v.c_str(), "%dx%d", &args.width, &args.height) != 2 || args.width <= 0 ||
                 args.height <= 0)
            return Bad(spec, "--window takes WxH, not " + v);
    }
    // Checked after the loop because options may come in any order.
    for (const char* name : spec.required)
        if (args.Value(name).empty()) return Bad(spec, std::string(name) + " is missing");
    return true;
}

std::unique_ptr<Engine::Services> BootGame(Engine::Advertising::FillMode ads) {
    Engine::Log::SetEcho(false);
    Engine::ServicesOptions services;
    services.ads = ads;
    return Game::Boot(std::move(services));
}

int RunWindow(Engine::Services& game, const Engine::WindowOptions& options) {
    Engine::DriverPin pin;
    game.runtime.AddSystem(&pin);
    const int code = Engine::RunWindow(game.runtime, game.input, options);
    // The runtime was given the address of a local, so the pin must be removed before this
    // function returns.
    game.runtime.RemoveSystem(&pin);
    return code;
}

}  // namespace Shots
