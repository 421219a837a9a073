#pragma once
// Draws the UI canvases over the 3D view: rounded panels (a signed distance in
// the fragment shader), images filled to a fraction, icons, text, dimmed
// switched-off buttons and toggles. Canvases by sort order, then hierarchy
// order (parents under children, later siblings on top) - the order UiSystem
// hit-tests in, reversed.
//
// The UI layer: the walk writes the frame's quads into a list, compared with the
// list the layer holds. Equal, the layer (premultiplied colour, drawn with the same
// blending onto transparent black) is laid over the scene, only on the tiles the UI
// covers; a few quads changed (a filling bar, a counter), only their rectangle of the
// layer is redrawn; much changed (a dialog opening), the frame draws the quads
// directly and the layer is redrawn whole once the list holds still for a frame.
//
// Damage: the box of the quads that differ from the frame before's (before and after),
// so the window redraws only there.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Ads/AdOverlay.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Render/Damage.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/TextCache.h"

namespace Engine {

class Runtime;
class SceneObject;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    // `origin` and `scale`: where the canvas lies in the framebuffer (pixels, top-left origin).
    // `cache`: keep the UI layer (false: draw every quad every frame).
    void Draw(Runtime& runtime, glm::vec2 framebuffer, glm::vec2 origin, float scale, bool cache = true) {
        Prepare(runtime, framebuffer, origin, scale);
        Draw(cache, nullptr);
    }
    // The same in two steps: Prepare walks the canvases into the frame's quads (and finds
    // LastDamage), Draw draws them, all or only inside `clip`, within the scissor box set.
    void Prepare(Runtime& runtime, glm::vec2 framebuffer, glm::vec2 origin, float scale);
    void Draw(bool cache, const PixelBox* clip);
    // The house ads on top of everything: after Prepare, and drawn after Draw.
    void PrepareAds(const Advertising::AdOverlay& overlay);
    void DrawAds(const PixelBox* clip);
    void DrawAds(const Advertising::AdOverlay& overlay) {
        PrepareAds(overlay);
        DrawAds(nullptr);
    }
    // What the UI and the ads change against the frame before.
    const Damage& LastDamage() const { return damage_; }
    // Bars around the canvas when the window's shape is not the canvas's (framebuffer pixels).
    void DrawLetterbox(glm::vec2 framebuffer, glm::vec4 canvas, glm::vec4 color);
    int LastDrawCalls() const { return drawCalls_; }
    // How the last frame's UI was drawn.
    enum class Path { Direct, Layer, LayerPatched, LayerRedrawn };
    Path LastPath() const { return path_; }

private:
    struct Quad {
        glm::vec4 rect{0.0f};  // framebuffer pixels: x, y (top-left), w, h
        glm::vec4 color{1.0f};
        float radius = 0.0f;
        float soft = 1.0f;              // edge width in pixels (shadows are wide)
        float gradient = 0.0f;          // lighter top, darker bottom
        glm::vec4 shape{0.0f};          // the rounded shape inside the quad: x, y, w, h (quad-local pixels)
        int mode = 0;                   // 0 plain, 1 texture tinted, 2 texture full colour
        float turn = 0.0f;              // radians about the quad's centre (clockwise on screen)
        glm::vec2 radial{-1.0f, 0.0f};  // pie fill fraction (negative: none) and hole fraction
        GLuint texture = 0;
        uint64_t picture = 0;  // the text's picture serial (a texture name may come back)
        bool operator==(const Quad&) const = default;
    };
    void Walk(SceneObject& object, float dim);
    // Adds a quad to the list being made (moved and scaled by the element being walked).
    void Emit(const Quad& q);
    void DrawQuad(const Quad& q);
    void MakeAdQuads(const Advertising::AdOverlay& overlay);
    // Scissors to the box saved in scissor_, within `clip`.
    void ClipTo(const PixelBox* clip);
    PixelBox GlBox(glm::vec4 topLeftBox) const;
    Damage DamageOf(const std::optional<glm::vec4>& changed) const;  // Changed's box as damage
    void DrawList(const std::vector<Quad>& quads);
    // The list drawn into the layer: all of it, or only what meets `box` (x0, y0, x1, y1, framebuffer
    // pixels).
    void DrawLayer(const std::vector<Quad>& quads, const glm::vec4* box);
    void Compose();
    void MakeTiles(const std::vector<Quad>& quads);
    bool LayerReady(glm::ivec2 size);
    void FreeLayer();
    static glm::vec4 Bounds(const Quad& q);  // x0, y0, x1, y1 in framebuffer pixels
    std::optional<glm::vec4> Changed(const std::vector<Quad>& a, const std::vector<Quad>& b) const;
    // Helpers in canvas pixels for what the front end draws itself.
    void Panel(glm::vec4 canvasRect, glm::vec4 color, float radius, bool raised);
    void Label(uint32_t slot, std::string_view text, glm::vec4 canvasRect, float fontSize, glm::vec4 color,
               bool bold);
    void IconAt(const std::string& name, glm::vec4 canvasRect, glm::vec4 color);
    GLuint IconTexture(const std::string& name, bool& fullColour);
    // An image's picture (item swatches), uploaded once per texture.
    GLuint SwatchTexture(const TextureRef& texture);

    struct UiProgram {
        GLuint id = 0;
        GLint rect = -1, framebuffer = -1, color = -1, radius = -1, invSoft = -1, gradient = -1, shape = -1,
              fullColour = -1, tex = -1, turn = -1, radial = -1;
    };
    void BeginQuads(glm::vec2 framebuffer);
    void SetBlend();
    UiProgram panel_, image_;
    UiProgram* current_ = nullptr;
    GLuint program_ = 0;  // nonzero once initialised
    GLuint vao_ = 0, vbo_ = 0;

    struct Icon {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        bool fullColour = false;
        bool missing = false;
    };
    std::unordered_map<std::string, Icon> icons_;
    struct Swatch {
        TextureRef owner;  // kept so the pointer key stays unique
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, Swatch> swatches_;
    TextCache text_;
    std::vector<std::pair<int, SceneObject*>> canvases_;
    glm::vec2 framebuffer_{1.0f}, origin_{0.0f};
    float scale_ = 1.0f;
    // The drawn-only scale and move of the element being walked (UiRect's visual fields):
    // framebuffer point p is drawn at p * x + (y, z).
    glm::vec3 affine_{1.0f, 0.0f, 0.0f};
    int drawCalls_ = 0;
    std::string scratch_;

    std::vector<Quad>* out_ = nullptr;     // where Emit adds
    std::vector<Quad> quads_, lastQuads_;  // this frame's, the frame before's
    std::optional<glm::vec4> sinceLast_;   // Changed(quads_, lastQuads_), found by Prepare
    std::vector<Quad> layerQuads_;         // what the layer holds (when valid)
    std::vector<Quad> adQuads_, lastAdQuads_;
    Damage damage_;
    GLuint layerFbo_ = 0, layerTexture_ = 0;
    glm::ivec2 layerSize_{0};
    bool layerValid_ = false;
    bool layerBroken_ = false;
    GLint scissor_[4] = {};  // the caller's scissor box (the canvas)
    GLuint composeProgram_ = 0;
    GLint ucFramebuffer_ = -1, ucLayer_ = -1;
    GLuint tileVao_ = 0, tileVbo_ = 0;
    std::vector<float> tileVerts_;  // framebuffer pixel corners, two triangles a run of tiles
    std::vector<uint8_t> tileMask_;
    size_t tileCapacity_ = 0;  // floats
    Path path_ = Path::Direct;
};

}  // namespace Engine
