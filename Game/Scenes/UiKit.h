#pragma once
// Small builders for the scenes' UI: canvases, panels, labels and buttons.
// Positions are reference pixels (1080 x 1920) from the parent's anchor point.

#include <glm/glm.hpp>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"

namespace Game::UiKit {

namespace Palette {
inline constexpr glm::vec4 kCream{1.0f, 0.97f, 0.90f, 0.97f};
inline constexpr glm::vec4 kPaper{1.0f, 0.97f, 0.90f, 1.0f};  // dialog panels: nothing shows through
inline constexpr glm::vec4 kPeach{1.0f, 0.80f, 0.64f, 1.0f};
inline constexpr glm::vec4 kMint{0.63f, 0.90f, 0.78f, 1.0f};
inline constexpr glm::vec4 kSky{0.62f, 0.82f, 1.0f, 1.0f};
inline constexpr glm::vec4 kLilac{0.80f, 0.72f, 0.98f, 1.0f};
inline constexpr glm::vec4 kRose{1.0f, 0.68f, 0.76f, 1.0f};
inline constexpr glm::vec4 kLemon{1.0f, 0.91f, 0.50f, 1.0f};
inline constexpr glm::vec4 kInk{0.27f, 0.24f, 0.33f, 1.0f};
inline constexpr glm::vec4 kTrack{0.87f, 0.83f, 0.80f, 1.0f};
inline constexpr glm::vec4 kShade{0.16f, 0.12f, 0.20f, 0.45f};
inline constexpr glm::vec4 kLock{0.30f, 0.26f, 0.38f, 0.30f};  // the item shows through
}  // namespace Palette

Engine::SceneObject& Canvas(const std::string& name, int sortOrder = 0);

struct Box {
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 anchor{0.5f};
};

// A rounded panel; `raycast` makes it take the touches under it.
Engine::SceneObject& Panel(Engine::SceneObject& parent, const std::string& name, Box box, glm::vec4 color,
                           bool raycast = false, float radius = 32.0f);
Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, const std::string& text, Box box,
                    float fontSize, glm::vec4 color = Palette::kInk);
// A button with an optional icon and caption.
Engine::SceneObject& ButtonObject(Engine::SceneObject& parent, const std::string& name, Box box,
                                  glm::vec4 color, const std::string& icon, const std::string& caption = "");
// A dialog's opaque panel; it scales in each time the dialog opens.
Engine::SceneObject& DialogPanel(Engine::SceneObject& dialog, const std::string& name, Box box);
// A dark full-screen layer that takes every touch below a dialog.
Engine::SceneObject& Shade(Engine::SceneObject& parent, const std::string& name);

}  // namespace Game::UiKit
