// duckhouse: the game. Picks the windowed or the headless front end.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "App/Options.h"
#include "App/RunnerHooks.h"
#include "Engine/Ads/AdService.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SdlAudioDevice.h"
#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Crash/CrashReporting.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/KeepDriversLoaded.h"
#include "Engine/Render/MessageBox.h"
#include "Engine/Render/WindowFrontEnd.h"
#include "Engine/Storage/SqliteStore.h"
#include "Engine/UI/IconsAhead.h"
#include "Game/Boot.h"

namespace {

// Exit statuses beside 0, 1 and 2 (see Usage).
constexpr int kExitFolderInUse = 3;
constexpr int kExitSaveFailed = 4;

// Whether the windowed front end will run (and can show a message box).
bool gWindowed = false;

// In the window, shows a line that was printed or logged in a box too.
void Tell(const std::string& line) {
    if (gWindowed) Engine::ShowErrorBox("Duck House", line);
}

// Opens the save in the data folder; nullptr after one clear error line, with
// the exit status in `code`.
std::unique_ptr<Engine::SqliteStore> OpenStore(const std::string& dataDir, std::filesystem::path& usedFolder,
                                               int& code) {
    std::filesystem::path folder;
    code = 1;
    if (!dataDir.empty()) {
        folder = dataDir;
    } else if (auto d = Engine::DefaultDataDir(Game::kDataFolderName)) {
        folder = *d;
    } else {
        std::fprintf(stderr, "duckhouse: no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
        return nullptr;
    }
    std::string error;
    usedFolder = folder;
    Engine::SqliteStore::OpenError kind = Engine::SqliteStore::OpenError::None;
    auto store = Engine::SqliteStore::Open(folder, &error, &kind);
    if (!store) {
        // NOTE: the line may hold a folder name given on the command line.
        std::fprintf(stderr, "duckhouse: %s\n", Engine::Log::Escape(error).c_str());
        if (kind == Engine::SqliteStore::OpenError::InUse) code = kExitFolderInUse;
        if (kind == Engine::SqliteStore::OpenError::Unwritable) code = kExitSaveFailed;
        Tell(error);
    }
    return store;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "duckhouse: %s\n%s", error.c_str(), App::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", App::Usage());
        return 0;
    }
    const bool scripted = !options->script.empty();
    Engine::CrashReporting::SetAppName(Game::kAppName);
    // The window needs a display; without one it says so, and no sound device is opened first.
    const bool display = Engine::DisplayAvailable();
    gWindowed = !options->headless && display;

    Engine::ServicesOptions services;
    // The save: memory for scripts unless a folder is given.
    if (!scripted || !options->dataDir.empty()) {
        std::filesystem::path dataFolder;
        int code = 0;
        services.store = OpenStore(options->dataDir, dataFolder, code);
        if (!services.store) return code;
        Engine::CrashReporting::SetDataDir(dataFolder);
    }
    // A write that cannot be saved stops the game at once (the store has logged one
    // line): playing on would show values that do not stick. Everything saved before
    // is in the file; nothing else is left to write.
    Engine::KeyValueStore::SetFailureHandler([](const std::string& line) {
        Tell(line);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(kExitSaveFailed);
    });
    if (!options->locale.empty()) {
        services.locale = options->locale;
    } else if (!scripted) {
        services.locale.reset();  // the player's regional settings
    }
    services.seed = options->seed.value_or(scripted ? 1u : static_cast<unsigned>(std::random_device{}()));
    services.ads = *Engine::Advertising::ParseFillMode(options->ads);
    // Headless time is fixed and moves with the frames.
    if (options->headless)
        services.clock =
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    services.mute = options->mute;
    Game::SceneSettings settings;
    settings.dev = options->dev;
    auto game = Game::Boot(std::move(services), settings);
    Engine::Runtime& runtime = game->runtime;

    int code = 0;
    if (options->headless) {
        Engine::ScenarioRunner runner(runtime, game->input);
        App::AddRunnerHooks(runner);
        if (scripted) {
            code = runner.RunFile(options->script);
        } else if (!runtime.LoadSceneNow(options->scene)) {
            code = 2;
        } else {
            const int frames = options->frames < 0 ? 60 : options->frames;
            for (int i = 0; i < frames; ++i) runner.Step();
            std::printf("%s\n", runner.Dump().c_str());
        }
    } else {
        Engine::DriverPin pin;
        runtime.AddSystem(&pin);
        // The scene is built on a worker while the window and its GL context open (neither
        // touches the other); the first frame waits for both.
        bool loaded = false;
        std::thread loader([&] {
            loaded = runtime.LoadSceneNow(options->scene);
            if (loaded) Engine::PaintIconsAhead(runtime);
        });
        Engine::WindowOptions window;
        window.whenOpen = [&] {
            loader.join();
            return loaded;
        };
        window.title = Game::kAppName;
        window.program = "duckhouse";
        window.width = options->windowWidth;
        window.height = options->windowHeight;
        window.fullscreen = options->fullscreen;
        window.screenshotPath = options->screenshot;
        window.frames = options->frames < 0 ? (options->screenshot.empty() ? 0 : 30) : options->frames;
        window.mute = options->mute;
        window.renderCache = options->renderCache;
        // The sound card opens once the home is on screen (it can take 0.1 s); the voices
        // started meanwhile go on there from their start.
        window.afterFirstFrame = [] { Engine::Audio::UseDevice(Engine::CreateSdlAudioDevice()); };
        code = Engine::RunWindow(runtime, game->input, window);
        if (loader.joinable()) loader.join();  // the window did not open
        if (!loaded && code == 0) code = 2;
        runtime.RemoveSystem(&pin);
    }
    return code;
}
