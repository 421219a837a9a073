// The windowed front end.
// Sections: window and context · canvas layout and input · the loop · screenshots.
// The waits between frames are the Pacer's (Pacer.h).

#include "Engine/Render/WindowFrontEnd.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Engine/Ads/AdService.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Core/FramePacing.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/Pacer.h"
#include "Engine/Render/Present.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/UiRenderer.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/UiRect.h"

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// ---- Window and context -------------------------------------------------------------

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool Open(Window& w, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open a window (%s); use --headless\n", options.program.c_str(),
                     SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::clamp(options.width, 64, 8192), height = std::clamp(options.height, 64, 8192);
    // Desktop GL 3.3 core first, then GLES 3.0 (same shaders).
    const int profiles[][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const auto& p : profiles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // ground shadows
        if (!w.window)
            w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
        if (!w.window) break;
        w.context = SDL_GL_CreateContext(w.window);
        if (w.context) break;
        // A window made for one profile may not take another: start over.
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
    }
    if (!w.window || !w.context) {
        std::fprintf(stderr, "%s: cannot open an OpenGL 3.3 window (%s); use --headless\n",
                     options.program.c_str(), SDL_GetError());
        return false;
    }
    const int version = Gl::ContextVersion();
    const bool desktop = Gl::IsDesktopGl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        std::fprintf(stderr, "%s: OpenGL %d.%d is too old (3.3 or GLES 3.0 needed); use --headless\n",
                     options.program.c_str(), version / 10, version % 10);
        return false;
    }
    Log::Info(std::string("RENDER: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// ---- Canvas layout and input -----------------------------------------------------------

struct Layout {
    int drawableW = 1, drawableH = 1;                        // framebuffer pixels
    int windowW = 1, windowH = 1;                            // window units (mouse coordinates)
    float scale = 1.0f;                                      // framebuffer pixels per canvas pixel
    int canvasX = 0, canvasY = 0, canvasW = 1, canvasH = 1;  // framebuffer pixels, top-left origin
};

Layout MakeLayout(SDL_Window* window) {
    Layout l;
    SDL_GL_GetDrawableSize(window, &l.drawableW, &l.drawableH);
    SDL_GetWindowSize(window, &l.windowW, &l.windowH);
    l.drawableW = std::max(l.drawableW, 1);
    l.drawableH = std::max(l.drawableH, 1);
    l.windowW = std::max(l.windowW, 1);
    l.windowH = std::max(l.windowH, 1);
    // Fit the portrait canvas, keeping its aspect (letterbox).
    l.scale = std::min(l.drawableW / Canvas::kWidth, l.drawableH / Canvas::kHeight);
    l.canvasW = std::max(1, static_cast<int>(std::lround(Canvas::kWidth * l.scale)));
    l.canvasH = std::max(1, static_cast<int>(std::lround(Canvas::kHeight * l.scale)));
    l.canvasX = (l.drawableW - l.canvasW) / 2;
    l.canvasY = (l.drawableH - l.canvasH) / 2;
    return l;
}

// A point in window units to canvas reference pixels.
glm::vec2 ToCanvas(const Layout& l, float wx, float wy) {
    const float fx = wx * l.drawableW / l.windowW, fy = wy * l.drawableH / l.windowH;
    return {(fx - l.canvasX) / l.scale, (fy - l.canvasY) / l.scale};
}

// Turns SDL events into the engine's input events; every rule of what they
// mean lives in Engine/Input, the same for the headless front end.
class EventTranslator {
public:
    explicit EventTranslator(InputSystem& input) : input_(input) {}

    // Returns false on quit.
    bool Handle(const SDL_Event& e, const Layout& layout) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                windowChanged = true;
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Services::SentToBackground();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                input_.PointerDown(InputSystem::kMouse,
                                   ToCanvas(layout, float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const glm::vec2 p = ToCanvas(layout, float(e.motion.x), float(e.motion.y));
                if (mouseDown_) {
                    input_.PointerMove(InputSystem::kMouse, p);
                } else {
                    input_.MouseMove(p);
                }
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                input_.PointerUp(InputSystem::kMouse, ToCanvas(layout, float(e.button.x), float(e.button.y)));
                break;
            // Fingers get the lowest free pointer id, as phones number their touches.
            case SDL_FINGERDOWN: {
                const int id = FreeId();
                if (id < 0) break;
                fingers_[static_cast<size_t>(id)] = {true, e.tfinger.fingerId};
                input_.PointerDown(id, FingerToCanvas(layout, e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                if (const int id = IdOf(e.tfinger.fingerId); id >= 0)
                    input_.PointerMove(id, FingerToCanvas(layout, e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (const int id = IdOf(e.tfinger.fingerId); id >= 0) {
                    fingers_[static_cast<size_t>(id)].down = false;
                    input_.PointerUp(id, FingerToCanvas(layout, e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F12) screenshotWanted = true;
                if (auto key = KeyOf(e.key.keysym.sym)) input_.KeyDown(*key);
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(e.key.keysym.sym)) input_.KeyUp(*key);
                break;
            // Sent to the background: the save goes to disk now. NOTE: a browser's page going
            // away syncs the save by itself (web/pre.js).
            case SDL_APP_WILLENTERBACKGROUND:
                Services::SentToBackground();
                break;
            default:
                break;
        }
        return true;
    }

    bool screenshotWanted = false;  // F12: save the next frame to the working folder
    bool windowChanged = false;     // shown, exposed, resized, ...: present the whole frame

private:
    struct Finger {
        bool down = false;
        SDL_FingerID sdl = 0;
    };
    static glm::vec2 FingerToCanvas(const Layout& l, float nx, float ny) {
        return ToCanvas(l, nx * l.windowW, ny * l.windowH);
    }
    static std::optional<Key> KeyOf(SDL_Keycode k) {
        switch (k) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                return Key::Back;
            case SDLK_UP:
                return Key::Up;
            case SDLK_DOWN:
                return Key::Down;
            case SDLK_LEFT:
                return Key::Left;
            case SDLK_RIGHT:
                return Key::Right;
            case SDLK_w:
                return Key::W;
            case SDLK_a:
                return Key::A;
            case SDLK_s:
                return Key::S;
            case SDLK_d:
                return Key::D;
            case SDLK_SPACE:
                return Key::Space;
            case SDLK_f:
                return Key::F;
            default:
                return std::nullopt;
        }
    }
    int FreeId() const {
        for (size_t i = 0; i < fingers_.size(); ++i)
            if (!fingers_[i].down) return static_cast<int>(i);
        return -1;
    }
    int IdOf(SDL_FingerID sdl) const {
        for (size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i].down && fingers_[i].sdl == sdl) return static_cast<int>(i);
        return -1;
    }

    InputSystem& input_;
    bool mouseDown_ = false;
    std::array<Finger, InputSystem::kMaxPointers> fingers_{};
};

// Draws the frame inside the engine's frame, at its render step.
class RenderSystem : public System {
public:
    RenderSystem(Runtime& runtime, SDL_Window* window, SceneRenderer& scene, UiRenderer& ui)
        : runtime_(runtime), window_(window), scene_(scene), ui_(ui) {}

    void OnRender() override {
        const Layout layout = MakeLayout(window_);
        Camera* camera = Camera::Main();
        SceneRenderer::Target target;
        target.drawable = {layout.drawableW, layout.drawableH};
        const int glY = layout.drawableH - layout.canvasY - layout.canvasH;
        target.viewport = {layout.canvasX, glY, layout.canvasW, layout.canvasH};
        target.clearColor = camera ? camera->clearColor : glm::vec4(0.98f, 0.92f, 0.86f, 1.0f);
        target.aspect = Canvas::kWidth / Canvas::kHeight;
        target.stillLayer = renderCache;
        scene_.Prepare(lists_, camera, target);
        const glm::vec2 framebuffer{float(layout.drawableW), float(layout.drawableH)};
        const glm::vec4 canvasPx{float(layout.canvasX), float(layout.canvasY), float(layout.canvasW),
                                 float(layout.canvasH)};
        ui_.Prepare(runtime_, framebuffer, {canvasPx.x, canvasPx.y}, layout.scale);
        auto* ads = Advertising::AdService::Current();
        ui_.PrepareAds(ads ? ads->Overlay() : Advertising::AdOverlay{});

        // Only the damage is redrawn where the back buffer still holds the frame before (and
        // the damage is not most of the window, which costs as much as drawing it whole).
        const PixelBox whole{0, 0, layout.drawableW, layout.drawableH};
        const PixelBox canvas{layout.canvasX, glY, layout.canvasX + layout.canvasW, glY + layout.canvasH};
        Damage damage = scene_.LastDamage();
        damage.Add(ui_.LastDamage());
        const bool part = renderCache && backKept && drawnSize == glm::ivec2(whole.x1, whole.y1) &&
                          !damage.all && damage.Area() * 10 < whole.Area() * 7;
        drawn = true;
        drawnSize = {layout.drawableW, layout.drawableH};
        backKept = true;  // the back buffer holds this frame from here on
        if (part && damage.None()) {
            ++unchangedFrames;  // the frame before stands as it is
            return;
        }
        auto drawIn = [&](const PixelBox* clip) {
            scene_.Draw(lists_, clip);
            glEnable(GL_SCISSOR_TEST);
            glScissor(layout.canvasX, glY, layout.canvasW, layout.canvasH);
            ui_.Draw(renderCache, clip);
            ui_.DrawAds(clip);
            glDisable(GL_SCISSOR_TEST);
        };
        if (part) {
            for (int i = 0; i < damage.count; ++i) {
                const PixelBox clip = damage.boxes[i].Intersect(canvas);
                if (clip.Empty()) continue;
                drawIn(&clip);
                toPresent.Add(clip);
                drawnShare += double(clip.Area()) / double(whole.Area());
            }
            ++partFrames;
        } else {
            drawIn(nullptr);
            ui_.DrawLetterbox(framebuffer, canvasPx, {0.19f, 0.16f, 0.23f, 1.0f});
            toPresent = Damage::All();
            drawnShare += 1.0;
        }
        stillLayerFrames += scene_.LastStats().fromLayer;
        uiLayerFrames += ui_.LastPath() != UiRenderer::Path::Direct;
    }

    void OnComponentAdded(Component& c) override { lists_.Added(c); }
    void OnComponentRemoved(Component& c) override { lists_.Removed(c); }

    bool drawn = false;  // a frame was drawn since the last swap
    glm::ivec2 drawnSize{1, 1};
    bool renderCache = true;  // the still 3D layer, the cached UI layer, redrawing only the damage
    bool backKept = false;    // the back buffer holds the last frame drawn (no swap since)
    Damage toPresent;         // what changed in the back buffer since the window was last given it
    int stillLayerFrames = 0, uiLayerFrames = 0, partFrames = 0, unchangedFrames = 0;
    double drawnShare = 0.0;  // the sum over frames of the share of the window redrawn

private:
    Runtime& runtime_;
    SDL_Window* window_;
    SceneRenderer& scene_;
    UiRenderer& ui_;
    SceneRenderer::Lists lists_;
};

// ---- Screenshots ------------------------------------------------------------------------

bool SaveScreenshot(const std::string& path, int w, int h) {
    std::vector<unsigned char> pixels(size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = size_t(w) * 3;
    for (int y = 0; y < h; ++y) std::copy_n(&pixels[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (!stbi_write_png(path.c_str(), w, h, 3, flipped.data(), static_cast<int>(row))) {
        Log::Error("RENDER: cannot write the screenshot " + path);
        return false;
    }
    Log::Info("RENDER: screenshot saved to " + path);
    return true;
}

// Seconds to the clock's next minute (the bars show minutes and days); a little after it.
double SecondsToNextMinute() {
    using namespace std::chrono;
    const auto now = Clock::UtcNow().time_since_epoch();
    const auto intoMinute = now - duration_cast<minutes>(now);
    return duration<double>(minutes(1) - intoMinute).count() + 0.02;
}

// What the pacer hears of a frame besides what the systems reported.
FramePacer::Frame PacingOf(const Runtime& runtime, const InputSystem& input, bool eventsCame) {
    FramePacer::Frame f;
    f.input = eventsCame || !input.Touches().empty();
    if (auto* ads = Advertising::AdService::Current())
        f.adShowing = ads->Shown() != Advertising::ShownAd::None;
    f.playScene = FrameActivity::IsPlayScene(runtime.ActiveSceneIndex());
    f.activity = FrameActivity::Take();
    if (MainThreadExecutor::PendingCount() > 0) f.activity.wakeIn = 0.0;
    return f;
}

}  // namespace

// ---- The loop -------------------------------------------------------------------------

#ifdef __EMSCRIPTEN__
// The browser draws a page, so there is always a display; the canvas follows the viewport.
bool DisplayAvailable() {
    return true;
}

namespace {
glm::ivec2 ViewportSize() {
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
}
}  // namespace
#else
bool DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}
#endif

int RunWindow(Runtime& runtime, InputSystem& input, const WindowOptions& options) {
    const auto start = SteadyClock::now();
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "%s: no display (DISPLAY and WAYLAND_DISPLAY are unset); use --headless\n",
                     options.program.c_str());
        return 3;
    }
    WindowOptions opened = options;
#ifdef __EMSCRIPTEN__
    const glm::ivec2 viewport = ViewportSize();
    opened.width = viewport.x;
    opened.height = viewport.y;
#endif
    Window window;
    if (!Open(window, opened)) return 3;

    SceneRenderer scene;
    UiRenderer ui;
    if (!scene.Init() || !ui.Init()) {
        std::fprintf(stderr, "%s: the renderer cannot start (see the log); use --headless\n",
                     options.program.c_str());
        return 3;
    }
    if (options.stats) options.stats->openSeconds = SecondsSince(start);
    if (options.whenOpen && !options.whenOpen()) return 2;

    EventTranslator events(input);
    RenderSystem render(runtime, window.window, scene, ui);
    Presenter presenter(window.window);
    render.renderCache = options.renderCache;
    runtime.AddSystem(&render);
    const bool screenshot = !options.screenshotPath.empty();
    // Screenshots render exactly their frames, at the full rate.
    Pacer pacer(options.uncapped, !screenshot);
    const int frameLimit = options.frames > 0 ? options.frames : (screenshot ? 30 : 0);
    int frames = 0;
    int screenshots = 0;
    auto last = SteadyClock::now();
    const auto loopStart = last;
    int code = 0;
    SDL_Event event;
    // One pass: events, a frame, the swap. Returns false when the loop is over.
    auto step = [&]() -> bool {
        const Layout layout = MakeLayout(window.window);
#ifndef __EMSCRIPTEN__
        // Hidden or minimised: draw nothing and sleep until something happens.
        // (A browser stops calling the loop of a hidden page by itself.)
        const Uint32 flags = SDL_GetWindowFlags(window.window);
        if (!screenshot && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
            bool running = true;
            if (SDL_WaitEvent(&event)) running = events.Handle(event, layout);
            pacer.Resume();
            last = SteadyClock::now();
            return running;
        }
#else
        if (const glm::ivec2 size = ViewportSize(); size != glm::ivec2(layout.windowW, layout.windowH))
            SDL_SetWindowSize(window.window, size.x, size.y);
#endif
        bool eventsCame = false;
        while (SDL_PollEvent(&event)) {
            eventsCame = true;  // input, or the window shown, resized or exposed: draw now
            if (!events.Handle(event, layout)) return false;
        }
        if (!pacer.Due(eventsCame)) return true;  // the browser: an idle callback passes

        // Real frame time, clamped (a stall or a drag of the window is not a leap, a wait
        // the pacer chose is); screenshots use a fixed step so they come out the same each run.
        const auto now = SteadyClock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        dt = screenshot ? 1.0f / 60.0f : std::clamp(dt, 0.0f, pacer.MaxDt());
        render.drawn = false;
        if (options.beforeFrame) options.beforeFrame();
        runtime.Frame(dt);  // draws at its render step
        const FramePacer::Frame pacing = PacingOf(runtime, input, eventsCame);
        if (!render.drawn) return true;

        ++frames;
        const bool lastFrame = frameLimit > 0 && frames >= frameLimit;
        if (lastFrame && screenshot) {
            if (!SaveScreenshot(options.screenshotPath, render.drawnSize.x, render.drawnSize.y)) code = 1;
            Log::Info("RENDER: " + std::to_string(frames) + " frames drawn");
        }
        if (events.screenshotWanted) {
            events.screenshotWanted = false;
            SaveScreenshot(options.program + "-" + std::to_string(++screenshots) + ".png", render.drawnSize.x,
                           render.drawnSize.y);
        }
        // Without vsync (a swap would not wait for the display anyway) and where the
        // platform allows, only the changed box goes to the window and the back buffer
        // keeps the frame; otherwise the buffers swap and the next frame is drawn whole.
        if (render.renderCache && presenter.CanPresentPart() && !pacer.Vsync() && !pacer.Probing()) {
            if (events.windowChanged) render.toPresent = Damage::All();  // shown, exposed, resized
            if (render.toPresent.all)
                presenter.PresentPart({0, 0, render.drawnSize.x, render.drawnSize.y});
            else
                for (int i = 0; i < render.toPresent.count; ++i)
                    presenter.PresentPart(render.toPresent.boxes[i]);
        } else {
            presenter.Swap();
            render.backKept = false;
        }
        events.windowChanged = false;
        render.toPresent = {};
        if (frames == 1) {
            if (options.stats) options.stats->firstFrameSeconds = SecondsSince(start);
            Log::Info("RENDER: first frame after " + std::to_string(int(SecondsSince(start) * 1000)) + " ms");
        }
        if (lastFrame) return false;
        if (frames == 1 && options.afterFirstFrame) options.afterFirstFrame();
        pacer.FrameDone(pacing, SecondsToNextMinute());
        return true;
    };
#ifdef __EMSCRIPTEN__
    // NOTE: the browser paces the frames (requestAnimationFrame); the call never returns,
    // and this stack frame stays, so `step` and what it refers to live on.
    static std::function<bool()>* current = nullptr;
    std::function<bool()> webStep = step;
    current = &webStep;
    emscripten_set_main_loop(
        [] {
            if (!(*current)()) emscripten_cancel_main_loop();
        },
        0, 1);
#else
    while (step()) {
    }
#endif
    runtime.RemoveSystem(&render);
    if (options.stats) {
        options.stats->frames = frames;
        options.stats->seconds = SecondsSince(loopStart);
        options.stats->vsync = pacer.Vsync();
        options.stats->drawCalls = scene.LastStats().drawCalls + ui.LastDrawCalls();
        options.stats->triangles = scene.LastStats().triangles;
        options.stats->stillLayerFrames = render.stillLayerFrames;
        options.stats->uiLayerFrames = render.uiLayerFrames;
        options.stats->partFrames = render.partFrames;
        options.stats->unchangedFrames = render.unchangedFrames;
        options.stats->drawnShare = frames ? render.drawnShare / frames : 0.0;
    }
    return code;
}

}  // namespace Engine
