// cache_shots: plays a scenario while a window draws every one of its frames, and
// saves the picture at each `shot NAME` line as OUT/NAME.png. Run once with the
// render caches and once without (--no-render-cache), the pictures must match:
// render_cache.sh compares them.
//
// usage: cache_shots --window WxH --script FILE --out DIR [--no-render-cache]

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Render/GlApi.h"
#include "tests/window/ShotsBoot.h"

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
    Shots::Args args;
    if (!Shots::Parse(argc, argv,
                      {"cache_shots",
                       "cache_shots --window WxH --script FILE --out DIR [--no-render-cache]",
                       {"--script", "--out"},
                       {"--script", "--out"},
                       {"--no-render-cache"}},
                      args))
        return 2;
    const std::string out = args.Value("--out");
    auto game = Shots::BootGame();
    Engine::ScenarioRunner runner(game->runtime, game->input);
    runner.AddCommand("shot", [&](const std::vector<std::string>& words) -> std::string {
        if (words.size() != 1) return "shot takes a name";
        return SaveBackBuffer(out + "/" + words[0] + ".png") ? "" : "cannot save the shot " + words[0];
    });
    int code = 0;
    bool played = false;
    Engine::WindowOptions options;
    options.width = args.width;
    options.height = args.height;
    options.frames = 1;
    options.mute = true;
    options.renderCache = !args.Flag("--no-render-cache");
    // The whole script runs before the loop's one frame: each of its frames draws.
    options.beforeFrame = [&] {
        if (played) return;
        played = true;
        code = runner.RunFile(args.Value("--script"));
    };
    const int windowCode = Shots::RunWindow(*game, options);
    if (!played) return windowCode ? windowCode : 1;
    return code ? code : windowCode;
}
