// cache_shots: plays a scenario while a window draws every one of its frames, and
// saves the picture at each `shot NAME` line as OUT/NAME.png. Run once with the
// render caches and once without (--no-render-cache), the pictures must match:
// render_cache.sh compares them.
//
// usage: cache_shots --window WxH --script FILE --out DIR [--no-render-cache]

#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Ads/AdService.h"
#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/KeepDriversLoaded.h"
#include "Engine/Render/WindowFrontEnd.h"
#include "Game/Boot.h"

namespace {

// The frame just drawn (not yet presented) as a PNG.
bool SaveBackBuffer(const std::string& path) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 3), flipped(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = size_t(w) * 3;
    for (int y = 0; y < h; ++y) std::copy_n(&pixels[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    return stbi_write_png(path.c_str(), w, h, 3, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script, out;
    int width = 540, height = 960;
    bool cache = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-render-cache") {
            cache = false;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "cache_shots: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--script")
            script = v;
        else if (a == "--out")
            out = v;
        else if (a == "--window") {
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2) return 2;
        } else {
            std::fprintf(stderr, "cache_shots: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (script.empty() || out.empty()) {
        std::fprintf(stderr, "usage: cache_shots --window WxH --script FILE --out DIR [--no-render-cache]\n");
        return 2;
    }
    Engine::Log::SetEcho(false);
    Engine::ServicesOptions services;
    services.ads = Engine::Advertising::FillMode::NoFill;
    auto game = Game::Boot(std::move(services));
    Engine::Runtime& runtime = game->runtime;
    Engine::ScenarioRunner runner(runtime, game->input);
    runner.AddCommand("shot", [&](const std::vector<std::string>& words) -> std::string {
        if (words.size() != 1) return "shot takes a name";
        return SaveBackBuffer(out + "/" + words[0] + ".png") ? "" : "cannot save the shot " + words[0];
    });
    int code = 0;
    bool played = false;
    Engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.frames = 1;
    options.mute = true;
    options.renderCache = cache;
    // The whole script runs before the loop's one frame: each of its frames draws.
    options.beforeFrame = [&] {
        if (played) return;
        played = true;
        code = runner.RunFile(script);
    };
    Engine::DriverPin pin;
    runtime.AddSystem(&pin);
    const int windowCode = Engine::RunWindow(runtime, game->input, options);
    runtime.RemoveSystem(&pin);
    if (!played) return windowCode ? windowCode : 1;
    return code ? code : windowCode;
}
