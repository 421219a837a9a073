// monkey: a seeded random player across every scene: taps on every shown
// button, taps and drags anywhere (joysticks, look panels), touches on 3D
// objects, the back key, scene loads, clock jumps forward and back by up to
// years, changes of the regional settings. Run under AddressSanitizer and
// UndefinedBehaviorSanitizer it must end with no report; the resident memory
// at the end must stay near what it was after the first tenth of the run.
//
//   monkey [--frames N] [--seed S]       exit 0 when the run ended normally

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Engine/Ads/AdTypes.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Game/Boot.h"

namespace {

using namespace std::chrono;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

void Collect(Engine::SceneObject& object, std::vector<Engine::SceneObject*>& buttons,
             std::vector<Engine::SceneObject*>& things) {
    if (!object.ActiveSelf() || object.Destroying()) return;
    if (object.GetComponent<Engine::Button>() && object.GetComponent<Engine::UiRect>())
        buttons.push_back(&object);
    else if (!object.GetComponent<Engine::UiRect>())
        things.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, buttons, things);
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 2000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--frames")
            frames = std::atol(argv[i + 1]);
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: monkey [--frames N] [--seed S]\n");
            return 2;
        }
    }
    Engine::Log::SetEcho(false);
    Engine::ServicesOptions options;
    options.seed = seed;
    options.clock = *Engine::RegionalSettings::ParseIso8601("2026-12-23T10:00:00Z");
    options.ads = Engine::Advertising::FillMode::Fill;
    auto game = Game::Boot(std::move(options));
    Engine::Runtime& runtime = game->runtime;
    Engine::InputSystem& input = game->input;
    std::vector<int> scenes;
    for (int index = 0; index < 64; ++index)
        if (runtime.FindScene(index)) scenes.push_back(index);
    const char* locales[] = {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "xx_NOPE"};
    const auto earliest = Engine::UtcTime{} + hours(24);
    const auto latest = Engine::UtcTime{sys_days{year{9999} / January / 1}};

    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto point = [&] {
        return glm::vec2(std::uniform_real_distribution<float>(0, 1080)(random),
                         std::uniform_real_distribution<float>(0, 1920)(random));
    };
    runtime.LoadSceneNow(0);
    long taps = 0, touches = 0, loads = 0, jumps = 0, localeChanges = 0, drags = 0;
    long residentAtTenth = 0;
    bool dragging = false;
    const float dt = 1.0f / 60.0f;
    for (long frame = 0; frame < frames; ++frame) {
        std::vector<Engine::SceneObject*> buttons, things;
        for (const auto& root : runtime.Roots()) Collect(*root, buttons, things);
        if (!buttons.empty() && chance(0.25)) {
            auto* rect = buttons[random() % buttons.size()]->GetComponent<Engine::UiRect>();
            input.Tap(static_cast<int>(random() % 3), rect->CanvasRect().Center());
            ++taps;
        }
        if (chance(0.05)) input.Tap(0, point());
        if (!things.empty() && chance(0.05)) {
            input.TouchObject(*things[random() % things.size()]);
            ++touches;
        }
        if (!dragging && chance(0.03)) {
            input.PointerDown(5, point());
            dragging = true;
            ++drags;
        } else if (dragging) {
            input.PointerMove(5, point());
            if (chance(0.1)) {
                input.PointerUp(5, point());
                dragging = false;
            }
        }
        if (chance(0.01)) {
            input.KeyDown(Engine::Key::Back);
            input.KeyUp(Engine::Key::Back);
        }
        if (chance(0.01)) {
            // Forward or back by up to ten years, within 1970..9999.
            const auto now = Engine::Clock::UtcNow();
            const auto step = microseconds(std::uniform_int_distribution<int64_t>(
                -10LL * 365 * 86400 * 1000000, 10LL * 365 * 86400 * 1000000)(random));
            if (now + step > earliest && now + step < latest) Engine::Clock::Advance(step);
            ++jumps;
        }
        if (chance(0.005)) {
            Engine::RegionalSettings::SetLocale(locales[random() % std::size(locales)]);
            ++localeChanges;
        }
        if (chance(0.003)) {
            runtime.LoadSceneNow(scenes[random() % scenes.size()]);
            ++loads;
        }
        Engine::Clock::Advance(microseconds(static_cast<int64_t>(dt * 1e6)));
        runtime.Frame(dt);
        if (frame == frames / 10) residentAtTenth = ResidentKiB();
    }
    const long residentAtEnd = ResidentKiB();
    std::printf(
        "monkey: %ld frames, %ld button taps, %ld touches, %ld drags, %ld scene loads, %ld clock jumps, %ld "
        "locale "
        "changes; resident memory %ld KiB after a tenth, %ld KiB at the end\n",
        frames, taps, touches, drags, loads, jumps, localeChanges, residentAtTenth, residentAtEnd);
    // NOTE: a loose bound: scenes build their meshes and textures again on each load. Under
    // AddressSanitizer freed memory is held back in quarantine (256 MiB), so it is not checked there.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
    if (!kSanitized && residentAtEnd > residentAtTenth + 256 * 1024) {
        std::fprintf(stderr, "monkey: resident memory grew by more than 256 MiB\n");
        return 1;
    }
    return 0;
}
