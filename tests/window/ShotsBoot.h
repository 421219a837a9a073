#pragma once
// ShotsBoot: what the window shot programs (home_shots, cache_shots) share: their
// command line, the game's start and the window's run; the benchmark starts the game here too.

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Engine/Ads/AdTypes.h"
#include "Engine/Render/WindowFrontEnd.h"
#include "Engine/Services/Services.h"

namespace Shots {

struct Args {
    int width = 540, height = 960;              // --window WxH
    std::map<std::string, std::string> values;  // --NAME VALUE
    std::set<std::string> flags;                // --NAME alone
    std::string Value(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags.count(name) > 0; }
};

struct Spec {
    const char* program;
    const char* usage;                            // the line printed on a bad command line
    std::initializer_list<const char*> valued;    // options that take a value ("--script")
    std::initializer_list<const char*> required;  // of those, the ones that must be given
    std::initializer_list<const char*> flags;     // options alone ("--no-render-cache")
};

// False after printing what is wrong and the usage line.
bool Parse(int argc, char** argv, const Spec& spec, Args& args);

// The game as the shot programs and the benchmark play it: no log echo, a memory store,
// ads answered with `ads`.
std::unique_ptr<Engine::Services> BootGame(
    Engine::Advertising::FillMode ads = Engine::Advertising::FillMode::NoFill);

// Runs the window on the game with the GL drivers pinned (KeepDriversLoaded.h).
int RunWindow(Engine::Services& game, const Engine::WindowOptions& options);

}  // namespace Shots
