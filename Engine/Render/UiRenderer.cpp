// Sections: shader · walking the canvases · one element · quads and icons.

#include "Engine/Render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/IconSource.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/GlUtil.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UiRect.h"

namespace Engine {
namespace {

// ---- Shader -------------------------------------------------------------------

const char* kUiVs = R"(
layout(location = 0) in vec2 aCorner;  // 0..1
uniform vec4 uRect;                    // framebuffer pixels, y down
uniform vec2 uFramebuffer;
uniform vec2 uTurn;                    // cos and sin of the quad's turn about its centre
out vec2 vLocal;
out vec2 vUv;
void main() {
    vec2 halfSize = uRect.zw * 0.5;
    vec2 d = aCorner * uRect.zw - halfSize;
    vec2 p = uRect.xy + halfSize + vec2(d.x * uTurn.x - d.y * uTurn.y, d.x * uTurn.y + d.y * uTurn.x);
    vLocal = aCorner * uRect.zw;
    vUv = aCorner;
    gl_Position = vec4(p.x / uFramebuffer.x * 2.0 - 1.0, 1.0 - p.y / uFramebuffer.y * 2.0, 0.0, 1.0);
}
)";

// Rounded panels and their soft shadows: a signed distance, no texture.
const char* kPanelFs = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uRadius;
uniform float uInvSoft;    // 1 / edge width in pixels
uniform float uGradient;   // lighter top, darker bottom
uniform vec4 uShape;       // x, y, w, h in quad-local pixels
uniform vec2 uRadial;      // pie fill fraction clockwise from the top (negative: none), hole fraction
out vec4 fragColor;
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 halfSize = uShape.zw * 0.5;
    float r = min(uRadius, min(halfSize.x, halfSize.y));
    float d = roundBox(vLocal - uShape.xy - halfSize, halfSize, r);
    float cover = clamp(0.5 - d * uInvSoft, 0.0, 1.0);
    if (uRadial.x >= 0.0) {
        vec2 c = vLocal - uShape.xy - halfSize;
        float a = atan(c.x, -c.y);
        if (a < 0.0) a += 6.2831853;
        cover *= step(a, uRadial.x * 6.2831853);
        float rr = length(c);
        cover *= clamp((rr - uRadial.y * min(halfSize.x, halfSize.y)) * uInvSoft + 0.5, 0.0, 1.0);
    }
    vec3 rgb = uColor.rgb * (1.0 + uGradient * (0.5 - vUv.y));
    fragColor = vec4(rgb, uColor.a * cover);
}
)";

// Icons and text: a texture tinted by the colour, or kept in its own colours.
const char* kImageFs = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uFullColour;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = vec4(mix(uColor.rgb * t.rgb, t.rgb, uFullColour), uColor.a * t.a);
}
)";

// The UI layer laid over the scene: premultiplied colour, pixel for pixel.
const char* kComposeVs = R"(
layout(location = 0) in vec2 aPos;  // framebuffer pixels, y down
uniform vec2 uFramebuffer;
void main() {
    gl_Position = vec4(aPos.x / uFramebuffer.x * 2.0 - 1.0, 1.0 - aPos.y / uFramebuffer.y * 2.0, 0.0, 1.0);
}
)";

// texelFetch reads the texel under the fragment itself, with no filtering and no coordinates from
// the vertex shader. That works because the layer has the framebuffer's size and the same
// bottom-up rows.
const char* kComposeFs = R"(
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
}
)";

constexpr int kTile = 32;  // pixels: the layer is laid over the tiles the UI touches

// A bar's filled length to 1/64 pixel: a slowly draining bar then changes its picture (and
// damages the window) when the change can show, not by 0.0002 pixels every frame.
float Visible(float pixels) {
    // 100.004 becomes 6400.256 / 64, rounded to 100.0; 100.01 becomes 6401 / 64 = 100.015625.
    return std::round(pixels * 64.0f) / 64.0f;
}

// Pulls a colour towards grey, darkens it and fades it. At dim 0.5 the mix with grey is 0.55, the
// brightness 0.8 and the alpha factor 0.725. Walk starts at 1 and goes no lower than 0.5; below
// about 0.09 the mix factor would pass 1 and overshoot the grey.
glm::vec4 Dimmed(glm::vec4 c, float dim) {
    if (dim >= 1.0f) return c;
    const float grey = (c.r + c.g + c.b) / 3.0f;
    glm::vec3 rgb =
        glm::mix(glm::vec3(c), glm::vec3(grey), 0.55f * (1.0f - dim) * 2.0f) * (0.6f + 0.4f * dim);
    return {rgb, c.a * (0.45f + 0.55f * dim)};
}

}  // namespace

// Needs the GL context current. Names that are 0 are skipped, so this also works after an Init
// that stopped early, and for icons stored as missing.
UiRenderer::~UiRenderer() {
    FreeLayer();
    if (composeProgram_) glDeleteProgram(composeProgram_);
    if (tileVao_) glDeleteVertexArrays(1, &tileVao_);
    if (tileVbo_) glDeleteBuffers(1, &tileVbo_);
    for (auto& [name, icon] : icons_)
        if (icon.id) glDeleteTextures(1, &icon.id);
    for (auto& [key, swatch] : swatches_)
        if (swatch.id) glDeleteTextures(1, &swatch.id);
    if (panel_.id) glDeleteProgram(panel_.id);
    if (image_.id) glDeleteProgram(image_.id);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiRenderer::Init() {
    panel_.id = Gl::Program("ui-panel", kUiVs, kPanelFs);
    image_.id = Gl::Program("ui-image", kUiVs, kImageFs);
    if (!panel_.id || !image_.id) return false;
    // Both programs are asked for the full set of names. A uniform that a program lacks gets
    // location -1, which glUniform calls ignore.
    for (UiProgram* p : {&panel_, &image_}) {
        p->rect = glGetUniformLocation(p->id, "uRect");
        p->framebuffer = glGetUniformLocation(p->id, "uFramebuffer");
        p->color = glGetUniformLocation(p->id, "uColor");
        p->radius = glGetUniformLocation(p->id, "uRadius");
        p->invSoft = glGetUniformLocation(p->id, "uInvSoft");
        p->gradient = glGetUniformLocation(p->id, "uGradient");
        p->shape = glGetUniformLocation(p->id, "uShape");
        p->fullColour = glGetUniformLocation(p->id, "uFullColour");
        p->tex = glGetUniformLocation(p->id, "uTex");
        p->turn = glGetUniformLocation(p->id, "uTurn");
        p->radial = glGetUniformLocation(p->id, "uRadial");
    }
    // Serves as the ready flag: it is set once both programs exist, and Prepare, Draw and
    // DrawLetterbox return at once while it is 0. Drawing itself uses panel_ and image_.
    program_ = panel_.id;
    // Two triangles over the unit square. The vertex shader stretches them to uRect, so this one
    // buffer serves every quad.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    // A failure here does not fail Init: LayerReady then refuses and Draw takes the direct path.
    composeProgram_ = Gl::Program("ui-layer", kComposeVs, kComposeFs);
    if (composeProgram_) {
        ucFramebuffer_ = glGetUniformLocation(composeProgram_, "uFramebuffer");
        ucLayer_ = glGetUniformLocation(composeProgram_, "uLayer");
    } else {
        layerBroken_ = true;  // the UI is drawn directly
    }
    glGenVertexArrays(1, &tileVao_);
    glGenBuffers(1, &tileVbo_);
    // The vertex array records the buffer's name, not its storage, so MakeTiles can later
    // reallocate tileVbo_ without touching this setup.
    glBindVertexArray(tileVao_);
    glBindBuffer(GL_ARRAY_BUFFER, tileVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    quads_.reserve(256);
    lastQuads_.reserve(256);
    canvases_.reserve(8);
    text_.Init();  // without fonts the UI still draws, without text
    return true;
}

// ---- Walking the canvases ---------------------------------------------------------

// A box of framebuffer pixels with a top-left origin (x0, y0, x1, y1) in GL's rows.
PixelBox UiRenderer::GlBox(glm::vec4 b) const {
    // Floor and ceil grow the box outwards to whole pixels. The y edges swap roles in the flip:
    // with a height of 1920, y 100 to 200 becomes rows 1720 to 1820.
    const int h = static_cast<int>(framebuffer_.y);
    return {static_cast<int>(std::floor(b.x)), h - static_cast<int>(std::ceil(b.w)),
            static_cast<int>(std::ceil(b.z)), h - static_cast<int>(std::floor(b.y))};
}

Damage UiRenderer::DamageOf(const std::optional<glm::vec4>& box) const {
    // No box means the lists had different lengths and cannot be paired, so the whole picture
    // counts as damaged. Equal lists give a box of zeros, which GlBox turns into one without area.
    if (!box) return Damage::All();
    Damage d;
    d.Add(GlBox(*box));
    return d;
}

// Builds this frame's quads without drawing them (text, icons and swatches may be uploaded on the
// way) and sets damage_ to what differs from the frame before. Draw works from quads_, sinceLast_
// and the mapping stored here, so it comes after. PrepareAds comes after too: it uses the same
// origin and scale and adds to the damage_ that is reset here.
void UiRenderer::Prepare(Runtime& runtime, glm::vec2 framebuffer, glm::vec2 origin, float scale) {
    drawCalls_ = 0;
    path_ = Path::Direct;
    damage_ = {};
    if (!program_) return;
    // Tested before framebuffer_ is overwritten below; at a new size nothing drawn earlier can be
    // kept.
    if (framebuffer != framebuffer_) damage_ = Damage::All();
    framebuffer_ = framebuffer;
    origin_ = origin;
    scale_ = scale;
    canvases_.clear();
    for (auto& root : runtime.Roots())
        if (auto* canvas = root->GetComponent<Canvas>(); canvas && root->ActiveSelf() && !root->Destroying())
            canvases_.push_back({canvas->sortOrder, root.get()});
    // Stable, so canvases with equal sortOrder keep the order of Roots(), the later one drawn on
    // top.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](auto& a, auto& b) { return a.first < b.first; });

    // The old list becomes the one to compare with, and the swap lets both vectors keep their
    // capacity. It has to come before the clear.
    std::swap(lastQuads_, quads_);
    quads_.clear();
    // Emit appends to the list out_ points at and drops quads while it is null, so out_ is set
    // just around the walk.
    out_ = &quads_;
    for (auto& [order, root] : canvases_) Walk(*root, 1.0f);
    // Panel, Label and IconAt go through Emit too, and need the identity: scale 1, no shift.
    affine_ = {1.0f, 0.0f, 0.0f};
    out_ = nullptr;
    // After the walk, so the labels just fetched carry a fresh frame number and the sweep cannot
    // delete textures that quads_ refers to.
    text_.EndFrame();
    // framebuffer_ already holds the new size here, which Changed needs for clipping its box.
    sinceLast_ = Changed(quads_, lastQuads_);
    damage_.Add(DamageOf(sinceLast_));
    // The layer already holds exactly these quads, so composing it would be enough. Draw works out
    // path_ afresh.
    if (layerValid_ && quads_ == layerQuads_) path_ = Path::Layer;
}

// Puts the quads of the last Prepare into the window, by way of the cached layer when that is
// cheaper. The layer is used as it is, patched in one rectangle or redrawn whole; otherwise the
// quads are drawn straight into the window. The scissor box found at entry bounds the drawing and
// is put back at the end, while depth test, culling and blending are left off.
void UiRenderer::Draw(bool cache, const PixelBox* clip) {
    if (!program_) return;
    path_ = Path::Direct;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Read before any layer work, since DrawLayer and ClipTo take the canvas bounds from scissor_.
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    const glm::ivec2 size{static_cast<int>(framebuffer_.x), static_cast<int>(framebuffer_.y)};
    bool layered = false;
    // LayerReady may replace the layer after a change of size. It then clears layerValid_, and the
    // first test below is skipped.
    if (cache && LayerReady(size)) {
        // NOTE: beyond about a fifth of the picture, drawing the quads directly costs less
        // than redrawing that much of the layer and laying it over.
        const float most = 0.2f * framebuffer_.x * framebuffer_.y;
        // For a 1080 x 1920 framebuffer `most` is 414720 pixels: a changed box of 600 x 600
        // (360000) is patched, one of 700 x 600 (420000) is not.
        if (layerValid_ && quads_ != layerQuads_) {
            // A few quads changed in place (a filling bar): redraw the rectangle they cover.
            const std::optional<glm::vec4> box = Changed(quads_, layerQuads_);
            // The comparison is with layerQuads_ and not with the last frame, because the layer
            // may be several frames behind. A list of another length gives no box and cannot be
            // patched.
            if (box && (box->z - box->x) * (box->w - box->y) < most) {
                DrawLayer(quads_, &*box);
                path_ = Path::LayerPatched;
            } else {
                // Falls through to the next test, which may still redraw the whole layer in this
                // same call.
                layerValid_ = false;
            }
        }
        if (!layerValid_) {
            // Worth drawing whole when little changed since the frame before.
            const std::optional<glm::vec4>& box = sinceLast_;
            // While much of the UI moves, a layer would be out of date by the next frame, so the
            // quads are drawn directly. On the first quiet frame sinceLast_ has no area, the test
            // passes, and the layer is built for the frames that follow.
            if (box && (box->z - box->x) * (box->w - box->y) < most) {
                DrawLayer(quads_, nullptr);
                path_ = Path::LayerRedrawn;
            }
        }
        layered = layerValid_;
    } else {
        // Also reached when the layer cannot be made. A later call with the cache on starts from a
        // whole redraw.
        layerValid_ = false;
    }
    // Into the window: within the canvas and the clip.
    ClipTo(clip);
    if (layered) {
        Compose();
        // Still Direct here means the layer was neither patched nor redrawn, so it was reused
        // unchanged.
        if (path_ == Path::Direct) path_ = Path::Layer;
    } else {
        SetBlend();
        DrawList(quads_);
    }
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    glDisable(GL_BLEND);
}

// Expects scissor_ to have been read by the caller. glScissor takes an origin and a size but
// PixelBox holds corners: {10, 20, 100, 50} becomes 10, 20, 110, 70 for the intersection and is
// turned back after it. A null clip leaves the canvas bounds alone.
void UiRenderer::ClipTo(const PixelBox* clip) {
    PixelBox box{scissor_[0], scissor_[1], scissor_[0] + scissor_[2], scissor_[1] + scissor_[3]};
    if (clip) box = box.Intersect(*clip);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

// ---- The UI layer ------------------------------------------------------------------

// The rectangle (x0, y0, x1, y1) holding every quad that differs between the lists,
// before and after (empty when none does); nullopt when they differ in length.
std::optional<glm::vec4> UiRenderer::Changed(const std::vector<Quad>& a, const std::vector<Quad>& b) const {
    // Quads are paired by index. One inserted quad shifts those behind it, so lists of different
    // lengths are not compared at all.
    if (a.size() != b.size()) return std::nullopt;
    glm::vec4 box{0.0f};
    bool any = false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // Both places count: where the quad was must be repainted as well as where it is now. A
        // quad moving from x 0..10 to 50..60 gives a box that spans 0 to 60, plus the margin from
        // Bounds.
        for (const glm::vec4 q : {Bounds(a[i]), Bounds(b[i])}) {
            box = any ? glm::vec4{std::min(box.x, q.x), std::min(box.y, q.y), std::max(box.z, q.z),
                                  std::max(box.w, q.w)}
                      : q;
            any = true;
        }
    }
    return glm::vec4{std::max(box.x, 0.0f), std::max(box.y, 0.0f), std::min(box.z, framebuffer_.x),
                     std::min(box.w, framebuffer_.y)};
}

// A conservative box for comparing and clipping, not the exact outline. A 30 x 40 quad centred on
// (100, 100) has a half diagonal of 25, so at any non-zero turn its box runs from 75 to 125 both
// ways, before the margin.
glm::vec4 UiRenderer::Bounds(const Quad& q) {
    glm::vec4 b{q.rect.x, q.rect.y, q.rect.x + q.rect.z, q.rect.y + q.rect.w};
    if (q.turn != 0.0f) {  // turned about its centre: within the circle through its corners
        const glm::vec2 c{q.rect.x + q.rect.z * 0.5f, q.rect.y + q.rect.w * 0.5f};
        const float r = 0.5f * std::sqrt(q.rect.z * q.rect.z + q.rect.w * q.rect.w);
        b = {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    // One pixel more on each side than the rounding needs, which takes in the soft edge: 10.5 to
    // 20.2 becomes 9 to 22. The results are whole numbers, so later casts to int lose nothing.
    return {std::floor(b.x) - 1.0f, std::floor(b.y) - 1.0f, std::ceil(b.z) + 1.0f, std::ceil(b.w) + 1.0f};
}

// True when a layer of exactly this size exists or could be made. An existing one of the right
// size is kept with its contents; otherwise the old one is freed and the new one starts out
// invalid, since its texture has no defined contents yet.
bool UiRenderer::LayerReady(glm::ivec2 size) {
    if (layerBroken_ || size.x <= 0 || size.y <= 0) return false;
    if (layerFbo_ && layerSize_ == size) return true;
    FreeLayer();
    // NOTE: 8 bits a channel, like the window: the layer's rounding then stays within one or
    // two of drawing directly (half floats, tried, came out further off: no rounding per quad).
    glGenTextures(1, &layerTexture_);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &layerFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Returns to the window's framebuffer, as DrawLayer does after its work; the drawing in Draw
    // relies on that.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("RENDER: no offscreen buffer for the UI layer; drawing the UI every frame");
        // Makes every later call return at the first test, so the error is logged once and
        // creation is not retried each frame.
        layerBroken_ = true;
        FreeLayer();
        return false;
    }
    layerSize_ = size;
    return true;
}

// Clearing layerValid_ belongs with freeing the texture: Draw composes on the strength of that
// flag alone.
void UiRenderer::FreeLayer() {
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    layerFbo_ = layerTexture_ = 0;
    layerSize_ = {0, 0};
    layerValid_ = false;
}

// Renders quads into the layer. Without a box the layer is cleared and drawn whole; with one, just
// that rectangle is cleared and repainted and the rest keeps its pixels. Inside the box every quad
// that reaches it is drawn again in list order, not just the changed ones, because the clear also
// removed what lies above and below them.
void UiRenderer::DrawLayer(const std::vector<Quad>& quads, const glm::vec4* box) {
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    // Transparent black is the neutral start for premultiplied blending: pixels that no quad
    // touches leave the scene unchanged in Compose.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const int fbH = layerSize_.y;
    if (box) {
        // Within the caller's scissor (the canvas) and the box; GL rows count from the bottom.
        const int x0 = std::max(static_cast<int>(box->x), scissor_[0]);
        const int x1 = std::min(static_cast<int>(box->z), scissor_[0] + scissor_[2]);
        const int y0 = std::max(fbH - static_cast<int>(box->w), scissor_[1]);
        const int y1 = std::min(fbH - static_cast<int>(box->y), scissor_[1] + scissor_[3]);
        // A box outside the canvas gives x1 below x0, and glScissor rejects negative sizes, so
        // these stop at 0.
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
        // glClear obeys the scissor, so it is lifted to empty the layer beyond the canvas too. The
        // quads are then held to the canvas again below.
        glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    if (!box) glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    SetBlend();
    BeginQuads(framebuffer_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Quad& q : quads) {
        if (box) {
            const glm::vec4 b = Bounds(q);
            // The scissor would cut these quads away anyway; skipping them saves their draw calls.
            // Boxes that merely share an edge do not overlap.
            if (b.z <= box->x || b.x >= box->z || b.w <= box->y || b.y >= box->w) continue;
        }
        DrawQuad(q);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    // Records what the layer now shows, for the comparisons in Prepare and Draw. After a patch
    // this holds too, since the box covered everything that differed.
    layerQuads_ = quads;
    layerValid_ = true;
    MakeTiles(quads);
}

// The runs of tiles that any quad touches, as triangles.
void UiRenderer::MakeTiles(const std::vector<Quad>& quads) {
    // Rounded up so that part tiles count: 1080 pixels give 34 columns, the last one 24 pixels
    // wide.
    const int cols = (layerSize_.x + kTile - 1) / kTile, rows = (layerSize_.y + kTile - 1) / kTile;
    tileMask_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    for (const Quad& q : quads) {
        const glm::vec4 b = Bounds(q);
        // A quad from x 30 to 70 marks columns 0 to 2. Bounds can reach past the layer's edge, so
        // the range is cut to the columns that exist.
        const int c0 = std::max(static_cast<int>(b.x) / kTile, 0),
                  c1 = std::min(static_cast<int>(b.z) / kTile, cols - 1);
        const int r0 = std::max(static_cast<int>(b.y) / kTile, 0),
                  r1 = std::min(static_cast<int>(b.w) / kTile, rows - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) tileMask_[static_cast<size_t>(r * cols + c)] = 1;
    }
    tileVerts_.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols;) {
            if (!tileMask_[static_cast<size_t>(r * cols + c)]) {
                ++c;
                continue;
            }
            // Neighbouring marked tiles in a row become one rectangle: tiles 3, 4 and 5 give x 96
            // to 192. The rectangles never overlap, which matters because a pixel covered twice
            // would be blended twice in Compose.
            const int start = c;
            while (c < cols && tileMask_[static_cast<size_t>(r * cols + c)]) ++c;
            // The far edges stop at the layer's size, so a part tile does not reach beyond it.
            const float x0 = float(start * kTile), x1 = float(std::min(c * kTile, layerSize_.x));
            const float y0 = float(r * kTile), y1 = float(std::min((r + 1) * kTile, layerSize_.y));
            tileVerts_.insert(tileVerts_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    glBindBuffer(GL_ARRAY_BUFFER, tileVbo_);
    // The capacity is counted in floats and at least doubles, so a slowly growing UI seldom
    // reallocates. The glBufferData call just reserves storage; the vertices go in below.
    if (tileVerts_.size() > tileCapacity_) {
        tileCapacity_ = std::max(tileVerts_.size(), tileCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tileCapacity_ * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!tileVerts_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(tileVerts_.size() * sizeof(float)),
                        tileVerts_.data());
}

// Lays the layer over the scene with one draw call, over the tiles MakeTiles found. The tiles left
// out are transparent and would change nothing.
void UiRenderer::Compose() {
    if (tileVerts_.empty()) return;
    glUseProgram(composeProgram_);
    // This program was bound behind DrawQuad's back; a stale current_ could make it skip a
    // glUseProgram it needs.
    current_ = nullptr;
    glUniform2f(ucFramebuffer_, framebuffer_.x, framebuffer_.y);
    glUniform1i(ucLayer_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    // The layer's colours were multiplied by alpha when they were blended into it. White at alpha
    // 0.5 is stored as 0.5 in all four channels; over pure red it gives 0.5 + 0.5 * (1, 0, 0) =
    // (1, 0.5, 0.5). GL_SRC_ALPHA here would apply the alpha twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glBindVertexArray(tileVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tileVerts_.size() / 2));
    glBindVertexArray(0);
    ++drawCalls_;
}

void UiRenderer::SetBlend() {
    // Alpha has its own factors so that coverage adds up properly in the layer: with GL_SRC_ALPHA
    // for it as well, a quad of alpha 0.5 on an empty layer would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// ---- One element ---------------------------------------------------------------------

void UiRenderer::Walk(SceneObject& object, float dim) {
    // Hides the whole subtree. A missing or disabled UiRect below hides just the object's own
    // picture, and its children are still walked.
    if (!object.ActiveSelf() || object.Destroying()) return;
    // A visual scale or offset applies to this object and its descendants; restoring the old map
    // at the end keeps it off the siblings.
    const glm::vec3 savedAffine = affine_;
    auto* rect = object.GetComponent<UiRect>();
    if (rect && rect->Enabled()) {
        // A switched-off button, and everything on it, draws dimmed.
        if (auto* button = object.GetComponent<Button>(); button && !button->Enabled())
            dim = std::min(dim, 0.5f);
        auto* toggle = object.GetComponent<Toggle>();
        if (toggle && !toggle->Enabled()) dim = std::min(dim, 0.5f);
        // A switched-off toggle draws its own picture muted (not its children).
        const float ownDim = toggle && !toggle->IsOn() ? std::min(dim, 0.7f) : dim;
        // The layout rect in framebuffer pixels: with origin x 100 and scale 0.5, a rect at x 200
        // and 300 wide starts at 200 and is 150 wide. affine_ is left out here because Emit
        // applies it to each quad.
        const Rect r = rect->CanvasRect();
        const glm::vec4 px{origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.w * scale_, r.h * scale_};
        if (rect->visualScale != 1.0f || rect->visualOffset != glm::vec2(0.0f)) {
            // Scaled about the rect's drawn centre, then moved; children follow.
            const float k = std::max(rect->visualScale, 0.0f);
            // affine_ maps a point p to p * x + (y, z), so this is the centre where the ancestors'
            // effects put it. Example without ancestors' effects: centre (100, 50) and k 0.5 give
            // a shift of (50, 25); the centre stays put, and a point at x 60 lands on 80, half as
            // far away.
            const glm::vec2 c = glm::vec2(px.x + px.z * 0.5f, px.y + px.w * 0.5f) * affine_.x +
                                glm::vec2(affine_.y, affine_.z);
            const glm::vec2 t =
                glm::vec2(affine_.y, affine_.z) * k + c * (1.0f - k) + rect->visualOffset * scale_;
            // The new map is the old one followed by the scaling about c and the offset.
            // visualOffset is multiplied by scale_ alone, so ancestors' visual scales do not
            // shorten the move.
            affine_ = {affine_.x * k, t.x, t.y};
        }
        const bool isControl = object.GetComponent<Button>() || toggle;

        if (auto* image = object.GetComponent<Image>(); image && image->Enabled()) {
            const float radius = std::max(image->cornerRadius, 0.0f) * scale_;
            // A nearly clear image draws neither panel nor shadow, but its texture and icon are
            // still looked at below.
            if (image->color.a > 0.003f) {
                if (isControl) {  // a soft shadow under buttons
                    Quad shadow;
                    float blur = 14.0f * scale_;
                    // The quad is larger than the panel by the blur on each side, and shape marks
                    // the panel inside it. At scale 1 a 200 x 100 button at (50, 50) gets a quad
                    // at (36, 44) of 228 x 128 with the shape at (14, 14). The fade ends 7 pixels
                    // outside the shape, well within that border.
                    shadow.rect = {px.x - blur, px.y - blur + 8.0f * scale_, px.z + 2 * blur,
                                   px.w + 2 * blur};
                    shadow.shape = {blur, blur, px.z, px.w};
                    shadow.color = {0.25f, 0.15f, 0.3f, 0.22f * image->color.a * dim};
                    shadow.radius = radius;
                    shadow.soft = blur;
                    Emit(shadow);
                }
                Quad q;
                q.rect = px;
                q.color = Dimmed(image->color, ownDim);
                q.radius = radius;
                q.soft = 1.0f;
                q.gradient = isControl ? 0.12f : 0.0f;
                const float fill = glm::clamp(image->fillAmount, 0.0f, 1.0f);
                if (image->fillMethod == Image::FillMethod::Radial) {
                    // The pie keeps the full shape; the shader cuts it by angle and by the hole's
                    // radius.
                    q.shape = {0.0f, 0.0f, px.z, px.w};
                    q.radial = {fill, glm::clamp(image->ringHole, 0.0f, 1.0f)};
                } else if (image->fillMethod == Image::FillMethod::Horizontal) {
                    q.shape = {0.0f, 0.0f, Visible(px.z * fill), px.w};
                } else {
                    // The remaining fill method grows from the bottom. With y down, a height of
                    // 100 filled to 0.25 starts at 75 and is 25 high. q.rect stays the full rect,
                    // so the gradient does not shift as the bar changes.
                    const float h = Visible(px.w * fill);
                    q.shape = {0.0f, px.w - h, px.z, h};
                }
                // A radial fill keeps its shape size at 0, so Emit would not drop it; hence the
                // test here.
                if (fill > 0.0f) Emit(q);
            }
            if (image->texture)
                if (GLuint tex = SwatchTexture(image->texture)) {
                    // A margin of 12% of the shorter side, so the panel shows as a frame around
                    // the picture.
                    const float inset = std::min(px.z, px.w) * 0.12f;
                    Quad q;
                    q.rect = {px.x + inset, px.y + inset, px.z - 2.0f * inset, px.w - 2.0f * inset};
                    q.shape = {0.0f, 0.0f, q.rect.z, q.rect.w};
                    // In mode 2 the shader keeps the texture's own colours and takes just the
                    // alpha from here, so a dimmed picture fades but does not turn grey.
                    q.color = Dimmed({1.0f, 1.0f, 1.0f, image->color.a}, ownDim);
                    q.mode = 2;
                    q.texture = tex;
                    Emit(q);
                }
            if (!image->icon.empty()) {
                bool fullColour = false;
                if (GLuint tex = IconTexture(image->icon, fullColour)) {
                    // The icon fills a centred square; a captioned button keeps room for its caption.
                    float side = std::min(px.z, px.w) * 0.78f;
                    float cy = px.y + px.w * 0.5f;
                    bool captioned = false;
                    for (auto& child : object.Children())
                        if (child->ActiveSelf() && child->GetComponent<Text>()) captioned = true;
                    // In a 200 x 100 button the icon is 78 pixels wide and centred at 50; with a
                    // caption it shrinks to 60 and its centre rises to 41.
                    if (captioned && isControl) {
                        side = std::min(px.z, px.w) * 0.6f;
                        cy -= px.w * 0.09f;
                    }
                    Quad q;
                    q.rect = {px.x + (px.z - side) * 0.5f, cy - side * 0.5f, side, side};
                    q.shape = {0.0f, 0.0f, side, side};
                    q.radius = 0.0f;
                    q.soft = 1.0f;
                    q.color = Dimmed(image->iconColor, ownDim);
                    // Mode 0 is a panel, 1 a texture tinted by the colour, 2 a texture in its own
                    // colours.
                    q.mode = fullColour ? 2 : 1;
                    q.texture = tex;
                    Emit(q);
                }
            }
        }
        if (auto* stick = object.GetComponent<Joystick>(); stick && stick->Enabled()) {
            // The base stays; the knob follows the stick, up to `radius` from the centre.
            const float side = std::min(px.z, px.w);
            Quad base;
            // A square with a radius of half its side is a circle, centred in the rect whatever
            // the rect's proportions.
            base.rect = {px.x + (px.z - side) * 0.5f, px.y + (px.w - side) * 0.5f, side, side};
            base.shape = {0.0f, 0.0f, side, side};
            base.radius = side * 0.5f;
            base.color = Dimmed({1.0f, 1.0f, 1.0f, 0.35f}, dim);
            Emit(base);
            const float knob = side * 0.42f;
            // A positive Knob().y moves the knob up the screen; framebuffer y runs down, hence the
            // minus. radius is in canvas units, so it takes scale_ as well.
            const glm::vec2 at = glm::vec2(px.x + px.z * 0.5f, px.y + px.w * 0.5f) +
                                 glm::vec2(stick->Knob().x, -stick->Knob().y) * stick->radius * scale_;
            Quad k;
            k.rect = {at.x - knob * 0.5f, at.y - knob * 0.5f, knob, knob};
            k.shape = {0.0f, 0.0f, knob, knob};
            k.radius = knob * 0.5f;
            k.gradient = 0.15f;
            k.color = Dimmed({1.0f, 0.97f, 0.9f, stick->Held() ? 0.95f : 0.8f}, dim);
            Emit(k);
        }
        if (auto* text = object.GetComponent<Text>(); text && text->Enabled() && !text->text.empty()) {
            // The text is rasterised at its size on screen, so one texel meets one pixel when it
            // is not shrunk. visualScale is not part of this size: an animated label stretches its
            // texture and is not rendered anew each frame.
            const int pixelSize = static_cast<int>(std::lround(text->fontSize * scale_));
            const TextCache::Entry& e =
                text_.Get(text->Id(), text->text, pixelSize, text->bold, static_cast<int>(px.z));
            if (e.texture && e.width > 0 && e.height > 0) {
                // Shrinks to fit the rect when it must.
                float fit =
                    std::min({1.0f, px.z / float(e.width), std::max(px.w * 1.25f, 1.0f) / float(e.height)});
                // The height may exceed the rect's by a quarter before the text shrinks: 40 pixels
                // in a rect of 30 give 37.5 / 40 = 0.9375. The width has no such allowance.
                float w = e.width * fit, h = e.height * fit;
                float x = px.x + (px.z - w) * 0.5f;
                if (text->align == Text::Align::Left) x = px.x;
                if (text->align == Text::Align::Right) x = px.x + px.z - w;
                Quad q;
                // Whole pixel positions keep unshrunk glyphs sharp; at a fraction the texture
                // would be sampled between texels.
                q.rect = {std::round(x), std::round(px.y + (px.w - h) * 0.5f), w, h};
                q.shape = {0.0f, 0.0f, w, h};
                q.color = Dimmed(text->color, dim);
                q.mode = 1;
                q.texture = e.texture;
                // Lets a label that goes from 10 to 11 at the same size count as changed;
                // otherwise the layer could keep the old digits.
                q.picture = e.serial;
                Emit(q);
            }
        }
        // Comes after the toggle's own picture and text and so lies over them, but under its
        // children. It uses dim, not ownDim, so the stroke is not muted along with the picture.
        if (toggle && !toggle->IsOn()) {  // a switched-off toggle is struck through
            float side = std::min(px.z, px.w) * 0.8f;
            Quad q;
            q.rect = {px.x + px.z * 0.5f - side * 0.5f, px.y + px.w * 0.5f - 6.0f * scale_, side,
                      12.0f * scale_};
            q.shape = {0.0f, 0.0f, q.rect.z, q.rect.w};
            q.radius = 6.0f * scale_;
            q.color = Dimmed({0.9f, 0.3f, 0.35f, 0.95f}, dim);
            q.turn = -0.7854f;  // from bottom left to top right
            Emit(q);
        }
    }
    // Children come later in the list and so lie on top. They inherit dim, which a disabled
    // control has lowered, but not the toggle's ownDim.
    for (auto& child : object.Children()) Walk(*child, dim);
    affine_ = savedAffine;
}

// Fills the window around the canvas rect c (x, y, width, height in pixels) and does nothing when
// the canvas covers the window. With fb 1000 x 1920 and c {60, 0, 880, 1920}, the side bars are 60
// wide at x 0 and 940, and the top and bottom bars have no height and are dropped by Emit.
void UiRenderer::DrawLetterbox(glm::vec2 fb, glm::vec4 c, glm::vec4 color) {
    if (!program_ || (c.x <= 0.0f && c.y <= 0.0f && c.z >= fb.x && c.w >= fb.y)) return;
    glDisable(GL_BLEND);
    const glm::vec4 bars[] = {{0, 0, fb.x, c.y},
                              {0, c.y + c.w, fb.x, fb.y - c.y - c.w},
                              {0, c.y, c.x, c.w},
                              {c.x + c.z, c.y, fb.x - c.x - c.z, c.w}};
    adQuads_.clear();
    out_ = &adQuads_;
    for (const glm::vec4& r : bars) {
        Quad q;
        q.rect = r;
        q.shape = {0.0f, 0.0f, r.z, r.w};
        q.color = color;
        Emit(q);
    }
    out_ = nullptr;
    // DrawList passes framebuffer_ to the shaders, so it has to match fb before the call.
    framebuffer_ = fb;
    DrawList(adQuads_);
}

// ---- House ads ----------------------------------------------------------------------

void UiRenderer::Panel(glm::vec4 r, glm::vec4 color, float radius, bool raised) {
    const glm::vec4 px{origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.z * scale_, r.w * scale_};
    // Emitted first so that it lies under the panel, built like the button shadow in Walk but
    // larger. Its alpha follows the panel's.
    if (raised) {
        Quad shadow;
        float blur = 16.0f * scale_;
        shadow.rect = {px.x - blur, px.y - blur + 10.0f * scale_, px.z + 2 * blur, px.w + 2 * blur};
        shadow.shape = {blur, blur, px.z, px.w};
        shadow.color = {0.2f, 0.1f, 0.25f, 0.25f * color.a};
        shadow.radius = radius * scale_;
        shadow.soft = blur;
        Emit(shadow);
    }
    Quad q;
    q.rect = px;
    q.shape = {0.0f, 0.0f, px.z, px.w};
    q.color = color;
    q.radius = radius * scale_;
    q.gradient = raised ? 0.12f : 0.0f;
    Emit(q);
}

// Draws centred text that belongs to no scene object; the slot stands in for the owner id in the
// text cache. Labels shown together need different slots: with a shared one, the second would
// re-render the entry and delete the texture that the first quad still names.
void UiRenderer::Label(uint32_t slot, std::string_view text, glm::vec4 r, float fontSize, glm::vec4 color,
                       bool bold) {
    if (text.empty()) return;
    // The cache takes a std::string; assigning to a kept one reuses its memory from frame to
    // frame.
    scratch_.assign(text);
    const glm::vec4 px{origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.z * scale_, r.w * scale_};
    // Slots of the front end's own labels: generation 0 is never a live object's.
    const ObjectId key{0xFFFF0000u + slot, 0};
    const TextCache::Entry& e = text_.Get(key, scratch_, static_cast<int>(std::lround(fontSize * scale_)),
                                          bold, static_cast<int>(px.z));
    if (!e.texture) return;
    float fit = std::min({1.0f, px.z / float(e.width), std::max(px.w * 1.25f, 1.0f) / float(e.height)});
    float w = e.width * fit, h = e.height * fit;
    Quad q;
    q.rect = {std::round(px.x + (px.z - w) * 0.5f), std::round(px.y + (px.w - h) * 0.5f), w, h};
    q.shape = {0.0f, 0.0f, w, h};
    q.color = color;
    q.mode = 1;
    q.texture = e.texture;
    q.picture = e.serial;
    Emit(q);
}

// Finds the texture by the picture's address and uploads it once, so later changes to the pixels
// do not show. A picture without a positive size, or with fewer than 4 bytes a pixel (64 x 64
// needs 16384), gives 0 and is not stored, so it is tried again at the next walk.
GLuint UiRenderer::SwatchTexture(const TextureRef& texture) {
    auto it = swatches_.find(texture.get());
    if (it != swatches_.end()) return it->second.id;
    // NOTE: Pixels(), not rgba: the shop's pictures are painted here, on first use.
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->Pixels().size() <
            static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        return 0;
    const GLuint id = Gl::UploadTexture(*texture, false);
    swatches_[texture.get()] = {texture, id};
    return id;
}

// r is in canvas units, and a name without a picture draws nothing. The icon is stretched to r, so
// callers pass a square to keep its proportions.
void UiRenderer::IconAt(const std::string& name, glm::vec4 r, glm::vec4 color) {
    bool fullColour = false;
    GLuint tex = IconTexture(name, fullColour);
    if (!tex) return;
    Quad q;
    q.rect = {origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.z * scale_, r.w * scale_};
    q.shape = {0.0f, 0.0f, q.rect.z, q.rect.w};
    q.color = color;
    q.mode = fullColour ? 2 : 1;
    q.texture = tex;
    Emit(q);
}

void UiRenderer::PrepareAds(const Advertising::AdOverlay& overlay) {
    using Advertising::AdOverlay;
    // Swapped and cleared even when no ad is shown: the list is then empty, DrawAds returns at
    // once, and the comparison below notices an ad that has just gone.
    std::swap(lastAdQuads_, adQuads_);
    adQuads_.clear();
    if (program_ && (overlay.banner.shown || overlay.card.shown)) MakeAdQuads(overlay);
    // Showing or hiding an ad usually changes the number of quads and so damages the whole
    // picture. A countdown step from 5 to 4 keeps the number and damages just the box around the
    // changed labels.
    damage_.Add(DamageOf(Changed(adQuads_, lastAdQuads_)));
}

// Draws the ads directly, without the layer. Called after Draw, it puts them over the UI.
void UiRenderer::DrawAds(const PixelBox* clip) {
    if (adQuads_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    SetBlend();
    // Read again here because DrawAds does not depend on Draw having filled scissor_ in this
    // frame.
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    ClipTo(clip);
    DrawList(adQuads_);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    glDisable(GL_BLEND);
}

// Positions are in canvas units, which Panel, Label and IconAt turn into pixels. The order of the
// calls is the order of painting, so the card's backdrop covers a banner shown at the same time.
// Labels use slots 0 to 6, one each.
void UiRenderer::MakeAdQuads(const Advertising::AdOverlay& overlay) {
    using Advertising::AdOverlay;
    out_ = &adQuads_;
    const glm::vec4 ink{0.27f, 0.24f, 0.33f, 1.0f};
    if (overlay.banner.shown) {
        const float h = AdOverlay::kBannerHeight;
        Panel({0, 0, Canvas::kWidth, h}, {0.99f, 0.95f, 0.78f, 0.97f}, 0.0f, false);
        Panel({24, 30, 90, h - 60}, {1.0f, 0.72f, 0.3f, 1.0f}, 16.0f, false);
        Label(0, "Ad", {24, 30, 90, h - 60}, 40.0f, {1, 1, 1, 1}, true);
        // Starts right of the "Ad" tag, which ends at 114, and stops 30 units short of the canvas
        // edge. A longer text wraps or shrinks to that width.
        Label(1, overlay.banner.text, {140, 0, Canvas::kWidth - 170, h}, 44.0f, ink, true);
    }
    if (overlay.card.shown) {
        const auto& card = overlay.card;
        // Both tables are indexed by the promo's numeric value, so a new promo needs an entry in
        // each, in the same order.
        static const char* kIcons[] = {"game", "cloth", "world"};
        static const glm::vec4 kColours[] = {
            {0.80f, 0.72f, 0.98f, 1.0f}, {1.0f, 0.68f, 0.76f, 1.0f}, {0.63f, 0.90f, 0.78f, 1.0f}};
        const int promo = static_cast<int>(card.promo);
        const glm::vec4 tone = kColours[promo];
        Panel({0, 0, Canvas::kWidth, Canvas::kHeight}, {0.16f, 0.12f, 0.2f, 0.94f}, 0.0f, false);
        Panel({70, 260, 940, 1400}, {1.0f, 0.97f, 0.9f, 1.0f}, 64.0f, true);
        Panel({110, 300, 860, 700}, tone, 48.0f, false);
        IconAt(kIcons[promo], {340, 400, 400, 400}, {1, 1, 1, 1});
        Label(2, card.title, {110, 1040, 860, 110}, 72.0f, ink, true);
        Label(3, card.body, {140, 1160, 800, 240}, 46.0f, {0.4f, 0.36f, 0.46f, 1.0f}, false);
        // Wide enough for "Rewarded ad" on one line.
        Panel({110, 1480, 340, 80}, {1.0f, 0.72f, 0.3f, 1.0f}, 40.0f, false);
        Label(4, card.badge, {130, 1480, 300, 80}, 36.0f, {1, 1, 1, 1}, true);
        // The close button, or the countdown until it may close.
        const glm::vec4 close{AdOverlay::kCloseX, AdOverlay::kCloseY, AdOverlay::kCloseSize,
                              AdOverlay::kCloseSize};
        if (card.canClose) {
            Panel(close, {1.0f, 0.68f, 0.76f, 1.0f}, AdOverlay::kCloseSize * 0.5f, true);
            // Inset by 28 on each side, which takes 56 off the width and the height.
            IconAt("close", {close.x + 28, close.y + 28, close.z - 56, close.w - 56}, ink);
        } else {
            Panel(close, {1.0f, 1.0f, 1.0f, 0.25f}, AdOverlay::kCloseSize * 0.5f, false);
            char seconds[16];
            // Rounded up, so 4.2 seconds shows 5 and the display reaches 0 only when the time is
            // over.
            std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(card.countdown)));
            Label(5, seconds, close, 52.0f, {1, 1, 1, 1}, true);
        }
        if (card.rewarded) {
            char line[48];
            if (card.rewardEarned)
                std::snprintf(line, sizeof line, "Reward earned!");
            else
                std::snprintf(line, sizeof line, "Reward in %d s",
                              static_cast<int>(std::ceil(card.countdown)));
            // Begins at x 470, right of the badge, which ends at 450, and shares its row.
            Label(6, line, {470, 1480, 500, 80}, 42.0f, ink, true);
        }
    }
    out_ = nullptr;
}

// ---- Quads and icons --------------------------------------------------------------------

void UiRenderer::BeginQuads(glm::vec2 framebuffer) {
    // Sets what stays the same for a whole list, once per program, since uniforms belong to the
    // program. The panel program has no sampler, so its tex location is negative.
    for (UiProgram* p : {&panel_, &image_}) {
        glUseProgram(p->id);
        glUniform2f(p->framebuffer, framebuffer.x, framebuffer.y);
        if (p->tex >= 0) glUniform1i(p->tex, 0);
    }
    // The loop leaves image_ in use and current_ has to say so, or DrawQuad could skip a switch it
    // needs.
    current_ = &image_;
}

// The one way into the quad lists: applies the current visual scale and shift, drops what cannot
// be seen and appends the rest to out_. With affine_ {0.5, 50, 25}, a rect {60, 40, 80, 20}
// becomes {80, 45, 40, 10}. A turn needs no change, since a uniform scale keeps angles.
void UiRenderer::Emit(const Quad& in) {
    Quad q = in;
    if (affine_ != glm::vec3(1.0f, 0.0f, 0.0f)) {
        q.rect = {q.rect.x * affine_.x + affine_.y, q.rect.y * affine_.x + affine_.z, q.rect.z * affine_.x,
                  q.rect.w * affine_.x};
        // Lengths inside the quad scale without the shift, because shape is measured from the
        // quad's own corner.
        q.shape *= affine_.x;
        q.radius *= affine_.x;
        q.soft *= affine_.x;
    }
    // A bar filled to nothing has an empty shape inside a full-sized rect, so both are tested.
    if (q.rect.z <= 0.0f || q.rect.w <= 0.0f || q.shape.z <= 0.0f || q.shape.w <= 0.0f) return;
    if (q.color.a <= 0.0f) return;
    if (out_) out_->push_back(q);
}

// Expects BeginQuads to have run, vao_ to be bound and texture unit 0 to be active; DrawList and
// DrawLayer see to that.
void UiRenderer::DrawQuad(const Quad& q) {
    UiProgram& p = q.mode == 0 ? panel_ : image_;
    // The program changes just when the kind of quad does. Quads are not sorted by kind, because
    // their order decides what lies on top.
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    glUniform4fv(p.rect, 1, glm::value_ptr(q.rect));
    glUniform2f(p.turn, std::cos(q.turn), std::sin(q.turn));
    glUniform4fv(p.color, 1, glm::value_ptr(q.color));
    if (q.mode == 0) {
        glUniform1f(p.radius, q.radius);
        // The floor of 0.5 keeps a soft of 0 from dividing by zero; the steepest edge is then half
        // a pixel wide.
        glUniform1f(p.invSoft, 1.0f / std::max(q.soft, 0.5f));
        glUniform1f(p.gradient, q.gradient);
        glUniform4fv(p.shape, 1, glm::value_ptr(q.shape));
        glUniform2f(p.radial, q.radial.x, q.radial.y);
    } else {
        glUniform1f(p.fullColour, q.mode == 2 ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, q.texture);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

// Draws into whatever framebuffer, blend mode and scissor the caller has set.
void UiRenderer::DrawList(const std::vector<Quad>& quads) {
    BeginQuads(framebuffer_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Quad& q : quads) DrawQuad(q);
    glBindVertexArray(0);
}

// Returns the texture for a name, or 0 when there is none. Misses are stored too, so an unknown
// name asks the source and logs once. A stored texture is used while its picture is alive.
GLuint UiRenderer::IconTexture(const std::string& name, bool& fullColour) {
    auto it = icons_.find(name);
    if (it != icons_.end()) {
        if (it->second.missing) return 0;
        if (!it->second.owner.expired()) {
            fullColour = it->second.fullColour;
            return it->second.id;
        }
        // The picture is gone from its owner, so the texture goes as well and the name is looked
        // up afresh below.
        glDeleteTextures(1, &it->second.id);
        icons_.erase(it);
    }
    Icon icon;
    IconPicture picture;
    // The source is a callable that may not be set; picture then stays empty and the name is
    // stored as missing.
    if (IconSource()) picture = IconSource()(name);
    if (!picture.texture) {
        icon.missing = true;
        Log::Error("RENDER: no icon named \"" + name + "\"");
    } else {
        // owner watches the picture without keeping it alive. A source that keeps no reference of
        // its own would cause a new upload at every call.
        icon.owner = picture.texture;
        icon.id = Gl::UploadTexture(*picture.texture, false);
        icon.fullColour = picture.fullColour;
    }
    fullColour = icon.fullColour;
    GLuint id = icon.id;
    icons_.emplace(name, std::move(icon));
    return id;
}

}  // namespace Engine
