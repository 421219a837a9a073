/*
 * Walks the argument list once, left to right, filling an Options that starts at its defaults; a
 * repeated option overwrites the earlier value. The first bad argument ends the walk with nullopt
 * and one error line, which main prints above the usage text before returning 2. Numbers pass
 * through one range-checked parser, so the later casts keep their value. --help is only recorded
 * for the caller, while --version ends the process from inside the loop.
 */
#include "App/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace App {

namespace {
// Window sides in pixels; the window code takes no more than this.
constexpr long long kMinWindow = 120, kMaxWindow = 8192;

// NOTE: long long, as long is 32 bits on wasm32 and seeds go up to 2^32 - 1.
std::optional<long long> ParseLong(const std::string& s, long long min, long long max) {
    // Empty text has to be caught first: strtoll would return 0 with `end` on the terminator, and
    // an empty --frames value would pass as 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // `end` must have reached the terminator, so "12abc" fails at the 'a', and "abc" fails because
    // nothing was converted. Both bounds are inclusive.
    if (*end != '\0' || errno == ERANGE || v < min || v > max) return std::nullopt;
    return v;
}
}  // namespace

const char* Usage() {
    // The defaults in this text are written by hand: 540x960, scene 0 and 60 headless frames
    // repeat values held in Options and main, so change them together.
    return "usage: duckhouse [options]\n"
           "  --headless             run without a window (tests, scripts)\n"
           "  --script FILE          play a scenario script headless and exit with its result\n"
           "  --data-dir DIR         where the save lives (default $XDG_DATA_HOME/duckhouse)\n"
           "  --locale NAME          regional settings for dates (default from LC_ALL/LC_TIME/LANG)\n"
           "  --window WxH           window size (default 540x960)\n"
           "  --fullscreen           fill the screen\n"
           "  --screenshot FILE      save a PNG after --frames frames and exit\n"
           "  --frames N             frames to run (headless default 60)\n"
           "  --scene N              first scene to show (default 0, the home)\n"
           "  --ads MODE             simulated ad answers: fill, nofill, error, fail-open\n"
           "  --seed N               random seed\n"
           "  --mute                 no sound from the device\n"
           "  --dev                  show the developer panel\n"
           "  --no-render-cache      redraw the whole picture every frame (no cached layers)\n"
           "  --version              print the version and exit\n"
           "  --help                 this text\n"
           "exit status: 0 done (every expectation held), 1 an expectation failed or the data\n"
           "folder cannot be used, 2 a bad command line or script line, 3 another copy of the\n"
           "game is using the data folder, 4 the save cannot be written (the game stops)\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as an
        // option. Whatever follows is taken, even with leading dashes: in "--script --mute" the
        // script is named "--mute".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--no-render-cache") {
            o.renderCache = false;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            // NOTE: answered here, before anything starts: the name and version, exit 0.
            std::printf("duckhouse %s\n", kVersion);
            std::fflush(stdout);
            std::exit(0);
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // main reads an empty dataDir as "not given", so letting one through would quietly
            // open the default save folder.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder (it was empty)";
                return std::nullopt;
            }
        } else if (a == "--locale") {
            if (!value(o.locale)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            // main dereferences the result of ParseFillMode without a check, so a name accepted
            // here must also be known there.
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "error" && o.ads != "fail-open") {
                error = "--ads takes fill, nofill, error or fail-open";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            auto n = ParseLong(v, 0, 100'000'000);
            if (!n) {
                error = "--frames takes a count";
                return std::nullopt;
            }
            o.frames = static_cast<int>(*n);
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            auto n = ParseLong(v, 0, 1000);
            if (!n) {
                error = "--scene takes a build index";
                return std::nullopt;
            }
            o.scene = static_cast<int>(*n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            auto n = ParseLong(v, 0, 4294967295LL);
            if (!n) {
                error = "--seed takes a number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(*n);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "540x960" gives 540 and 960. "x960" fails on its empty
            // width, and "540x960x2" fails because the height part "960x2" is not a number.
            const size_t x = v.find('x');
            auto w =
                x == std::string::npos ? std::nullopt : ParseLong(v.substr(0, x), kMinWindow, kMaxWindow);
            auto h =
                x == std::string::npos ? std::nullopt : ParseLong(v.substr(x + 1), kMinWindow, kMaxWindow);
            if (!w || !h) {
                error = "--window takes WxH, each from " + std::to_string(kMinWindow) + " to " +
                        std::to_string(kMaxWindow) + ", e.g. 540x960";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(*w);
            o.windowHeight = static_cast<int>(*h);
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Done after the loop so that --script implies headless wherever it stands among the options.
    if (!o.script.empty()) o.headless = true;
    return o;
}

}  // namespace App
