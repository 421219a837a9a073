#pragma once
// Draws the UI canvases over the 3D view: rounded panels (a signed distance in
// the fragment shader), images filled to a fraction, icons, text, dimmed
// switched-off buttons and toggles. Canvases by sort order, then hierarchy
// order (parents under children, later siblings on top) - the order UiSystem
// hit-tests in, reversed.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Ads/AdOverlay.h"
#include "Engine/Graphics/Texture.h"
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
    void Draw(Runtime& runtime, glm::vec2 framebuffer, glm::vec2 origin, float scale);
    // The house ads on top of everything (call after Draw, same frame).
    void DrawAds(const Advertising::AdOverlay& overlay);
    // Bars around the canvas when the window's shape is not the canvas's (framebuffer pixels).
    void DrawLetterbox(glm::vec2 framebuffer, glm::vec4 canvas, glm::vec4 color);
    int LastDrawCalls() const { return drawCalls_; }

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
    };
    void Walk(SceneObject& object, float dim);
    void DrawQuad(const Quad& q);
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
};

}  // namespace Engine
