#pragma once
// Draws the UI canvases over the 3D view: rounded panels (a signed distance in
// the fragment shader), images filled to a fraction, icons, text, dimmed
// switched-off buttons and toggles. Canvases by sort order, then hierarchy
// order (parents under children, later siblings on top) - the order UiSystem
// hit-tests in, reversed.

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Ads/AdOverlay.h"
#include "Engine/Graphics/Texture.h"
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
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct Quad {
        glm::vec4 rect{0.0f};  // framebuffer pixels: x, y (top-left), w, h
        glm::vec4 color{1.0f};
        float radius = 0.0f;
        float soft = 1.0f;      // edge width in pixels (shadows are wide)
        float gradient = 0.0f;  // lighter top, darker bottom
        glm::vec4 shape{0.0f};  // the rounded shape inside the quad: x, y, w, h (quad-local pixels)
        int mode = 0;           // 0 plain, 1 texture tinted, 2 texture full colour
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

    GLuint program_ = 0;
    GLint uRect_ = -1, uFramebuffer_ = -1, uColor_ = -1, uRadius_ = -1, uSoft_ = -1, uGradient_ = -1,
          uShape_ = -1, uMode_ = -1, uTex_ = -1;
    GLuint vao_ = 0, vbo_ = 0;

    struct Icon {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        bool fullColour = false;
        bool missing = false;
    };
    std::unordered_map<std::string, Icon> icons_;
    TextCache text_;
    std::vector<std::pair<int, SceneObject*>> canvases_;
    glm::vec2 framebuffer_{1.0f}, origin_{0.0f};
    float scale_ = 1.0f;
    int drawCalls_ = 0;
    std::string scratch_;
};

}  // namespace Engine
