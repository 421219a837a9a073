// Window benchmark (not a test): frames per second and CPU per frame of the
// home scene, side by side with a bare SDL window that only clears and swaps;
// the time from launch to the first presented frame; peak memory.
// Each measurement runs in a fresh child process so none warms another. The last line
// leaves the home alone for 10 s and then measures the next 10 s (idle pacing).
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" build/render_bench [--frames N]
//   ... render_bench --gallery FILE.png   a screenshot of every cloth, glasses, hat, bag and dish
//   ... render_bench --walls FILE.png     the 20 wallpapers
//   ... render_bench --bare-start        a bare window launched, one frame, exit (time it from outside)
//
// See docs/PERFORMANCE.md for the figures and how they were taken.

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Ads/AdService.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshBuilder.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/WindowFrontEnd.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/IconsAhead.h"
#include "Game/Assets/Art.h"
#include "Game/Assets/Icons.h"
#include "Game/Boot.h"
#include "Game/Scenes/Scenes.h"
#include "tests/window/ShotsBoot.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
SteadyClock::time_point launch = SteadyClock::now();

// --shots DIR: each scene line steps fixed 1/60 s frames (the same frames every
// run, for instruction counts) and saves its last frame as DIR/<line>.png.
std::string shotDir;
int windowW = 540, windowH = 960;  // --size WxH

struct Result {
    bool ok = false;
    double fps = 0;
    double cpuMsPerFrame = 0;
    double cpuPercent = 0;  // of one core
    double startupMs = 0;   // launch to the first presented frame
    double peakMiB = 0;
    int drawCalls = 0;
    int triangles = 0;
    int frames = 0;
    int layerFrames = 0;      // frames drawn from the still 3D layer
    int uiLayerFrames = 0;    // frames drawn with the UI layer
    int partFrames = 0;       // frames that redrew only the box they changed
    int unchangedFrames = 0;  // frames that changed nothing
    double drawnShare = 0.0;  // the mean share of the window a frame redrew
    bool vsync = false;
    double steadyMsPerFrame = 0;  // CPU ms a frame after the first kWarmFrames (0: too few frames)
};

// Frames left out of the steady figure: the pacer's probe (30 uncapped frames that present
// whole), the shaders' compiles at the first draws and the layers' first drawing.
constexpr int kWarmFrames = 60;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A bare window: clear and swap, nothing else.
Result Bare(int frames, bool capped) {
    Result r;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return r;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, windowW, windowH, SDL_WINDOW_OPENGL);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!c) return r;
    SDL_GL_SetSwapInterval(capped ? 1 : 0);
    auto deadline = SteadyClock::now();
    const double cpu0 = CpuSeconds();
    double steadyCpu0 = 0;
    const auto t0 = SteadyClock::now();
    for (int i = 0; i < frames; ++i) {
        if (i == kWarmFrames) steadyCpu0 = CpuSeconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.98f, 0.92f, 0.86f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
        if (i == 0)
            r.startupMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - launch).count();
        if (capped) {
            deadline += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(deadline);
        }
    }
    const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
    r.ok = true;
    r.fps = frames / wall;
    r.cpuMsPerFrame = cpu / frames * 1000.0;
    if (frames > kWarmFrames)
        r.steadyMsPerFrame = (CpuSeconds() - steadyCpu0) / (frames - kWarmFrames) * 1000.0;
    r.cpuPercent = cpu / wall * 100.0;
    r.peakMiB = PeakMiB();
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
}

// A player who keeps playing a mini-game: the finish view's restart, then the same difficulty
// again (without one, a play ends in seconds and the line would measure the finish view).
void KeepPlaying(Engine::Runtime& runtime, int difficulty) {
    auto shown = [&](const char* path) {
        const Engine::SceneObject* o = runtime.FindPath(path);
        return o && o->ActiveInHierarchy();
    };
    auto click = [&](const std::string& path) {
        if (Engine::SceneObject* o = runtime.FindPath(path))
            if (auto* b = o->GetComponent<Engine::Button>()) b->Click();
    };
    if (shown("FinishContainer"))
        click("RestartButton");
    else if (shown("MenuContainer"))
        click("Difficulty" + std::to_string(difficulty));
}

// The game's own start: store, systems, scenes, a scene (the home, the world, or
// a mini-game with a play at `difficulty` started on its first frame), the window.
// `view` sets the camera: once the scene is built (frame -1) and before each frame.
using View = std::function<void(Engine::Runtime&, int frame)>;
Result Scene(const char* name, int index, int difficulty, int frames, bool capped, bool cache = true,
             const View& view = {}) {
    Result r;
    auto game = Shots::BootGame(Engine::Advertising::FillMode::Fill);
    Engine::Runtime& runtime = game->runtime;
    {
        Engine::WindowStats stats;
        Engine::WindowOptions options;
        // As the game starts: the scene is built while the window opens (a play is started
        // before the window instead).
        bool loaded = false;
        std::thread loader;
        if (difficulty > 0) {
            if (!runtime.LoadSceneNow(index)) return r;
            runtime.Frame(1.0f / 60.0f);
            Engine::SceneObject* button = runtime.FindPath("Difficulty" + std::to_string(difficulty));
            if (auto* b = button ? button->GetComponent<Engine::Button>() : nullptr) b->Click();
        } else {
            loader = std::thread([&] {
                loaded = runtime.LoadSceneNow(index);
                if (loaded) Engine::PaintIconsAhead(runtime);
            });
            options.whenOpen = [&] {
                loader.join();
                if (loaded && view) view(runtime, -1);
                return loaded;
            };
        }
        options.frames = frames;
        options.width = windowW;
        options.height = windowH;
        if (!shotDir.empty()) {
            std::string file = name;
            for (char& ch : file)
                if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
            options.screenshotPath = shotDir + "/" + file + ".png";
        }
        options.uncapped = !capped;
        options.stats = &stats;
        options.renderCache = cache;
        // The steady figure: CPU between the frame after the warm-up and the last frame. A
        // capped line stands for a player at play, so the home keeps its full rate (left alone,
        // it would drop to 30 fps after 3 s: the idle line measures that).
        int frame = 0;
        double steadyCpu0 = 0, steadyCpu1 = 0;
        options.beforeFrame = [&] {
            if (capped) Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
            if (difficulty > 0) KeepPlaying(runtime, difficulty);
            if (view) view(runtime, frame);
            if (frame == kWarmFrames) steadyCpu0 = CpuSeconds();
            if (frame == frames - 1) steadyCpu1 = CpuSeconds();
            ++frame;
        };
        const double cpu0 = CpuSeconds();
        const double before = std::chrono::duration<double>(SteadyClock::now() - launch).count();
        const int code = Engine::RunWindow(runtime, game->input, options);
        if (loader.joinable()) loader.join();
        if (code != 0) return r;
        const double cpu = CpuSeconds() - cpu0;
        r.ok = true;
        r.fps = stats.frames / stats.seconds;
        // Per frame of the loop; the window's opening is left out.
        r.cpuMsPerFrame = cpu / stats.frames * 1000.0;
        r.cpuPercent = cpu / (stats.seconds + stats.openSeconds) * 100.0;
        r.startupMs = (before + stats.firstFrameSeconds) * 1000.0;
        r.peakMiB = PeakMiB();
        r.drawCalls = stats.drawCalls;
        r.triangles = stats.triangles;
        r.frames = stats.frames;
        r.layerFrames = stats.stillLayerFrames;
        r.uiLayerFrames = stats.uiLayerFrames;
        r.partFrames = stats.partFrames;
        r.unchangedFrames = stats.unchangedFrames;
        r.drawnShare = stats.drawnShare;
        r.vsync = stats.vsync;
        if (frames - 1 > kWarmFrames && steadyCpu1 > 0)
            r.steadyMsPerFrame = (steadyCpu1 - steadyCpu0) / (frames - 1 - kWarmFrames) * 1000.0;
    }
    return r;
}

// --census SCENE: the scene's triangles by the objects at its top (and their
// children), after the same start as its bench line and `frames` frames
// without a window; "shadow" counts those that cast a ground shadow.
int Census(int index, int frames) {
    auto game = Shots::BootGame(Engine::Advertising::FillMode::Fill);
    Engine::Runtime& runtime = game->runtime;
    if (!runtime.LoadSceneNow(index)) return 1;
    runtime.Frame(1.0f / 60.0f);
    if (index >= 1 && index <= 3)
        if (Engine::SceneObject* button = runtime.FindPath("Difficulty3"))
            if (auto* b = button->GetComponent<Engine::Button>()) b->Click();
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
    struct Count {
        int parts = 0, triangles = 0, shadow = 0;
    };
    std::map<std::string, Count> counts;
    Count total;
    std::function<void(const Engine::SceneObject&, const std::string&, int)> walk;
    walk = [&](const Engine::SceneObject& o, const std::string& group, int depth) {
        if (!o.ActiveSelf()) return;
        const std::string here = depth == 0 ? o.Name() : depth == 1 ? group + "/" + o.Name() : group;
        if (const auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->Enabled() && r->mesh) {
            const int t = static_cast<int>(r->mesh->indices.size() / 3);
            for (Count* c : {&counts[here], &total}) {
                ++c->parts;
                c->triangles += t;
                if (r->material.castsShadow) c->shadow += t;
            }
        }
        for (const auto& child : o.Children()) walk(*child, here, depth + 1);
    };
    for (const auto& root : runtime.Roots()) walk(*root, "", 0);
    std::printf("%-40s %6s %9s %9s\n", "objects", "parts", "triangles", "shadow");
    for (const auto& [name, c] : counts)
        if (c.triangles) std::printf("%-40s %6d %9d %9d\n", name.c_str(), c.parts, c.triangles, c.shadow);
    std::printf("%-40s %6d %9d %9d\n", "all", total.parts, total.triangles, total.shadow);
    return 0;
}

// Counts the frames the window runs (read from the sampling thread).
struct FrameCounter : Engine::System {
    std::atomic<int> frames{0};
    void OnRender() override { frames.fetch_add(1, std::memory_order_relaxed); }
};

// The home left alone, as played (idle pacing on): CPU and frames over `seconds` after as
// many seconds of idling, then the window is closed.
Result IdleHome(double seconds) {
    Result r;
    auto game = Shots::BootGame(Engine::Advertising::FillMode::Fill);
    Engine::Runtime& runtime = game->runtime;
    if (!runtime.LoadSceneNow(0)) return r;
    FrameCounter counter;
    runtime.AddSystem(&counter);
    double cpu = 0;
    int frames = 0;
    std::thread sampler([&] {
        const auto span = std::chrono::duration<double>(seconds);
        std::this_thread::sleep_for(span);
        const double cpu0 = CpuSeconds();
        const int frames0 = counter.frames.load();
        std::this_thread::sleep_for(span);
        cpu = CpuSeconds() - cpu0;
        frames = counter.frames.load() - frames0;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    Engine::WindowStats stats;
    Engine::WindowOptions options;
    options.stats = &stats;
    const double before = std::chrono::duration<double>(SteadyClock::now() - launch).count();
    const int code = Engine::RunWindow(runtime, game->input, options);
    sampler.join();
    runtime.RemoveSystem(&counter);
    if (code != 0) return r;
    r.ok = true;
    r.fps = frames / seconds;
    r.cpuMsPerFrame = frames > 0 ? cpu / frames * 1000.0 : 0.0;
    r.cpuPercent = cpu / seconds * 100.0;
    r.startupMs = (before + stats.firstFrameSeconds) * 1000.0;
    r.peakMiB = PeakMiB();
    r.drawCalls = stats.drawCalls;
    r.triangles = stats.triangles;
    return r;
}

// Every wearable and dish in rows, for looking at them.
int Gallery(const std::string& path) {
    auto services = std::make_unique<Engine::Services>(Engine::ServicesOptions{});
    Engine::Runtime& runtime = services->runtime;
    runtime.RegisterScene(0, "Gallery", [] {
        using Engine::SceneObject;
        auto& camera = Engine::Scene::Create("Camera");
        camera.transform.localPosition = {0.0f, 2.2f, -14.0f};
        camera.transform.SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
        camera.AddComponent<Engine::Camera>().fieldOfView = 52.0f;
        auto& sun = Engine::Scene::Create("Sun");
        sun.transform.SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<Engine::Light>();
        auto& house = Engine::Scene::Create("House");
        house.transform.localPosition = {0.0f, 0.0f, 0.5f};
        Game::Art::BuildRoom(house);
        // Four rows of five ducks: clothes 1..20, with glasses, hats and bags going round.
        for (int i = 0; i < 20; ++i) {
            const int row = i / 5, col = i % 5;
            auto& duck = Engine::Scene::Create("Duck" + std::to_string(i + 1));
            duck.transform.localPosition = {-2.4f + col * 1.2f, 3.9f - row * 1.25f, -1.0f + row * 0.4f};
            duck.transform.SetLocalEulerAngles({0.0f, 180.0f - (col - 2) * 12.0f, 0.0f});
            duck.transform.SetLocalScale(0.95f);
            Game::Art::DuckParts parts = Game::Art::BuildDuck(duck);
            parts.body->GetComponent<Engine::MeshRenderer>()->material.mainTexture =
                Game::Art::ClothTexture(i + 1);
            if (i < 7) Game::Art::BuildGlasses(Engine::Scene::Create("Glasses", parts.head), i + 2);
            if (i >= 7 && i < 11) Game::Art::BuildHat(Engine::Scene::Create("Hat", parts.head), i - 5);
            if (i >= 11 && i < 16) Game::Art::BuildBag(Engine::Scene::Create("Bag", parts.body), i - 9);
            if (i >= 16) {
                Game::Art::BuildGlasses(Engine::Scene::Create("Glasses", parts.head), i - 14);
                Game::Art::BuildHat(Engine::Scene::Create("Hat", parts.head), i - 14);
            }
        }
        for (int i = 1; i <= 7; ++i) {
            auto& dish = Engine::Scene::Create("Dish" + std::to_string(i));
            dish.transform.localPosition = {-2.4f + (i - 1) * 0.8f, 0.05f, -3.2f};
            dish.transform.SetLocalScale(1.6f);
            Game::Art::BuildDish(dish, i);
        }
        auto& present = Engine::Scene::Create("Present");
        present.transform.localPosition = {2.6f, 0.0f, -2.2f};
        Game::Art::BuildPresent(present);
    });
    if (!runtime.LoadSceneNow(0)) return 1;
    Engine::WindowOptions options;
    options.width = 1080;
    options.height = 1920;
    options.screenshotPath = path;
    options.frames = 3;
    return Engine::RunWindow(runtime, services->input, options);
}

// The 20 wallpapers as tiles, with the floor, bed and shower textures beside them.
int Walls(const std::string& path) {
    auto services = std::make_unique<Engine::Services>(Engine::ServicesOptions{});
    Engine::Runtime& runtime = services->runtime;
    runtime.RegisterScene(0, "Walls", [] {
        auto& camera = Engine::Scene::Create("Camera");
        camera.transform.localPosition = {0.0f, 0.0f, -10.0f};
        camera.AddComponent<Engine::Camera>().fieldOfView = 60.0f;
        auto& sun = Engine::Scene::Create("Sun");
        sun.transform.SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        sun.AddComponent<Engine::Light>().shadowStrength = 0.0f;
        for (int i = 0; i < 20; ++i) {
            auto& tile = Engine::Scene::Create("Wall" + std::to_string(i + 1));
            tile.transform.localPosition = {-2.25f + (i % 4) * 1.5f, 4.5f - (i / 4) * 1.5f, 0.0f};
            tile.transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
            auto& r = tile.AddComponent<Engine::MeshRenderer>();
            r.mesh = Engine::MeshBuilder::Plane(1.4f, 1.4f);
            r.material.mainTexture = Game::Art::WallpaperTexture(i + 1);
        }
    });
    if (!runtime.LoadSceneNow(0)) return 1;
    Engine::WindowOptions options;
    options.width = 1080;
    options.height = 1920;
    options.screenshotPath = path;
    options.frames = 3;
    return Engine::RunWindow(runtime, services->input, options);
}

// Runs fn in a child process and returns its result.
template <typename Fn>
Result InChild(Fn&& fn) {
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        launch = SteadyClock::now();  // the child's start stands for a launch
        Result r = fn();
        ssize_t written = write(fds[1], &r, sizeof r);
        _exit(written == sizeof r ? 0 : 1);
    }
    close(fds[1]);
    Result r;
    if (pid < 0 || read(fds[0], &r, sizeof r) != sizeof r) r = {};
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return r;
}

void Print(const char* name, const Result& r) {
    if (!r.ok) {
        std::printf("%-40s  failed (no display?)\n", name);
        return;
    }
    char steady[16] = "-";  // the idle line has none
    if (r.steadyMsPerFrame > 0) std::snprintf(steady, sizeof steady, "%.2f", r.steadyMsPerFrame);
    std::printf("%-40s %8.1f %10.2f %10s %8.0f%% %10.0f %9.1f", name, r.fps, r.cpuMsPerFrame, steady,
                r.cpuPercent, r.startupMs, r.peakMiB);
    if (r.drawCalls) std::printf("   %d draws, %d triangles", r.drawCalls, r.triangles);
    if (r.frames)
        std::printf(", layers %d %% / UI %d %%, part %d %% / unchanged %d %%, %.0f %% redrawn",
                    r.layerFrames * 100 / r.frames, r.uiLayerFrames * 100 / r.frames,
                    r.partFrames * 100 / r.frames, r.unchangedFrames * 100 / r.frames, r.drawnShare * 100.0);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string only;  // run only the lines whose name holds this
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc)
            shotDir = argv[++i];
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d", &windowW, &windowH) == 2 && windowW > 0 && windowH > 0)
            ++i;
        else if (!std::strcmp(argv[i], "--census") && i + 1 < argc)
            return Census(std::atoi(argv[++i]), frames);
        else if (!std::strcmp(argv[i], "--gallery") && i + 1 < argc)
            return Gallery(argv[++i]);
        else if (!std::strcmp(argv[i], "--walls") && i + 1 < argc)
            return Walls(argv[++i]);
        else if (!std::strcmp(argv[i], "--bare-start"))
            return Bare(1, false).ok ? 0 : 1;  // launch, one frame, exit: timed from outside
        else {
            std::fprintf(stderr,
                         "usage: render_bench [--frames N] [--only TEXT] [--shots DIR] [--size WxH]\n"
                         "                    [--census SCENE] [--gallery FILE.png] [--walls FILE.png] "
                         "[--bare-start]\n");
            return 2;
        }
    }
    const char* renderer = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    std::printf("%d x %d, %d frames each%s%s\n\n", windowW, windowH, frames,
                renderer ? ", LIBGL_ALWAYS_SOFTWARE=1" : "", shotDir.empty() ? "" : ", fixed 1/60 s steps");
    std::printf("%-40s %8s %10s %10s %9s %10s %9s\n", "", "fps", "CPU ms/fr", "steady ms", "CPU", "start ms",
                "peak MiB");
    auto line = [&](const char* name, auto run) {
        if (only.empty() || std::strstr(name, only.c_str())) Print(name, InChild(run));
    };
    auto scene = [&](const char* name, int index, int difficulty, bool capped, bool cache = true,
                     const View& view = {}) {
        line(name, [&] {
            return Scene(name, index, difficulty, capped ? frames / 2 : frames, capped, cache, view);
        });
    };
    // The whole garden in view: the player in the corner behind the start, looking across to
    // the house's far corner (the fence is 17 m from the middle) and turning 20 degrees either
    // way and back every 6 s, so the camera moves every frame as a player looking round.
    auto fromCorner = [](Engine::Runtime& runtime, int frame) {
        if (Engine::SceneObject* player = runtime.FindPath("Player")) {
            if (frame < 0) player->transform.SetPosition({-15.5f, 0.0f, -15.5f});
            const float yaw = 45.0f + 20.0f * std::sin(static_cast<float>(std::max(frame, 0)) / 60.0f);
            player->transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
        }
    };
    line("bare window, uncapped", [&] { return Bare(frames, false); });
    scene("home scene, uncapped", 0, 0, false);
    scene("target game, hard play, uncapped", 1, 3, false);
    scene("shooter, hard play, uncapped", 2, 3, false);
    scene("runner, hard play, uncapped", 3, 3, false);
    scene("world scene, uncapped", 4, 0, false);
    line("bare window, 60 fps cap", [&] { return Bare(frames / 2, true); });
    scene("home scene, as played (vsync/cap)", 0, 0, true);
    scene("home scene, as played, no render cache", 0, 0, true, false);
    scene("home scene, uncapped, no render cache", 0, 0, false, false);
    scene("target game, as played", 1, 3, true);
    scene("shooter, as played", 2, 3, true);
    scene("runner, as played", 3, 3, true);
    scene("world scene, as played (vsync/cap)", 4, 0, true);
    scene("world, from a corner, looking round", 4, 0, true, true, fromCorner);
    line("home scene, idle 10 s", [&] { return IdleHome(10.0); });
    return 0;
}
