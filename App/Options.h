#pragma once
// The command line.

#include <optional>
#include <string>
#include <vector>

namespace App {

inline constexpr const char* kVersion = "0.2.0";

struct Options {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string locale;
    std::string ads = "fill";
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;
    int frames = -1;  // -1: not given
    int scene = 0;
    bool mute = false;
    bool dev = false;
    bool renderCache = true;  // --no-render-cache: draw everything every frame
    bool help = false;
    std::optional<unsigned> seed;
};

// Returns the options, or nullopt with `error` set to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace App
