// home_shots: plays a scenario headless, then draws the resulting state in a
// window, saves a PNG and writes the layout the picture was drawn from (every
// shown UI rect with its text's natural size, and where the room's furniture
// projects in the 3D view) as JSON for layout_check.py.
//
// usage: home_shots --window WxH --script FILE --out PNG --layout JSON

#include <fstream>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/CameraMath.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Render/TextCache.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "tests/window/ShotsBoot.h"

namespace {

using Engine::SceneObject;
using nlohmann::json;

void WalkUi(SceneObject& o, Engine::TextCache& fonts, json& out) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (auto* rect = o.GetComponent<Engine::UiRect>(); rect && rect->Enabled()) {
        const Engine::Rect r = rect->CanvasRect();
        json e{{"name", o.Name()}, {"rect", {r.x, r.y, r.w, r.h}}};
        if (auto* text = o.GetComponent<Engine::Text>(); text && text->Enabled() && !text->text.empty()) {
            // Measured at the reference size: the canvas is 1080 x 1920 pixels at scale 1.
            const auto [w, h] = fonts.Measure(text->text, static_cast<int>(text->fontSize), text->bold);
            e["text"] = text->text;
            e["textSize"] = {w, h};
            e["visible"] = text->color.a > 0.05f;
        }
        if (auto* image = o.GetComponent<Engine::Image>(); image && image->Enabled())
            e["picture"] = static_cast<bool>(image->texture) || !image->icon.empty();
        if (o.GetComponent<Engine::Button>()) e["button"] = true;
        out.push_back(std::move(e));
    }
    for (auto& child : o.Children()) WalkUi(*child, fonts, out);
}

// The drawn bounds of every shown mesh below `o`, in normalised device coordinates.
void Project(const SceneObject& o, const Engine::CameraView& view, glm::vec3& lo, glm::vec3& hi) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->mesh && r->Enabled()) {
        const glm::mat4 m = view.viewProjection * o.transform.WorldMatrix();
        for (const Engine::Vertex& v : r->mesh->vertices) {
            const glm::vec4 p = m * glm::vec4(v.position, 1.0f);
            if (p.w <= 0.0f) continue;
            const glm::vec3 ndc = glm::vec3(p) / p.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    }
    for (auto& child : o.Children()) Project(*child, view, lo, hi);
}

// Lowest and highest world y of the shown meshes below `o`.
void Heights(const SceneObject& o, float& lo, float& hi) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->mesh && r->Enabled()) {
        const glm::mat4 m = o.transform.WorldMatrix();
        for (const Engine::Vertex& v : r->mesh->vertices) {
            const float y = (m * glm::vec4(v.position, 1.0f)).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    for (auto& child : o.Children()) Heights(*child, lo, hi);
}

json Layout(Engine::Runtime& runtime) {
    json out;
    Engine::TextCache fonts;
    fonts.Init();
    json ui = json::array();
    for (auto& root : runtime.Roots())
        if (root->GetComponent<Engine::Canvas>()) WalkUi(*root, fonts, ui);
    out["ui"] = std::move(ui);
    json room = json::object();
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::CameraView view =
            Engine::MakeCameraView(*camera, Engine::Canvas::kWidth / Engine::Canvas::kHeight);
        for (const char* name : {"Duck", "Table", "Bed", "Shower", "Present"}) {
            SceneObject* o = runtime.FindPath(name);
            if (!o || !o->ActiveInHierarchy()) continue;
            constexpr float kBig = std::numeric_limits<float>::max();
            glm::vec3 lo(kBig), hi(-kBig);
            Project(*o, view, lo, hi);
            float bottom = kBig, top = -kBig;
            Heights(*o, bottom, top);
            room[name] = {{"ndc", {lo.x, lo.y, hi.x, hi.y}}, {"bottom", bottom}, {"top", top}};
        }
        if (SceneObject* bed = runtime.FindPath("Bed"))
            room["BedTopY"] = bed->transform.TransformPoint({0.0f, 0.42f, 0.0f}).y;
    }
    out["room"] = std::move(room);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Shots::Args args;
    if (!Shots::Parse(argc, argv,
                      {"home_shots",
                       "home_shots --window WxH --script FILE --out PNG [--layout JSON]",
                       {"--script", "--out", "--layout"},
                       {"--script", "--out"},
                       {}},
                      args))
        return 2;
    auto game = Shots::BootGame();
    Engine::ScenarioRunner runner(game->runtime, game->input);
    int code = runner.RunFile(args.Value("--script"));
    // NOTE: the layout is taken before the window opens (one frame earlier than the picture):
    // fonts measured after the window has shut SDL down leak SDL's state.
    const std::string layoutPath = args.Value("--layout");
    if (code == 0 && !layoutPath.empty()) std::ofstream(layoutPath) << Layout(game->runtime).dump(1) << "\n";
    if (code == 0) {
        Engine::WindowOptions options;
        options.width = args.width;
        options.height = args.height;
        options.screenshotPath = args.Value("--out");
        options.frames = 1;
        options.mute = true;
        code = Shots::RunWindow(*game, options);
    }
    return code;
}
