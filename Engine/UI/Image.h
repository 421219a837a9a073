#pragma once
// Image and Text, the UI's pictures. Image: a filled, rounded panel, optionally
// with an icon or a picture, filled to a fraction. Text: a label.

#include <glm/glm.hpp>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Graphics/Texture.h"

namespace Engine {

class Image : public Component {
public:
    // Radial: clockwise from the top, as a pie (a ring with `ringHole`).
    enum class FillMethod { Horizontal, Vertical, Radial };

    glm::vec4 color{1.0f};
    // 0..1; values outside draw clamped (a negative fill shows empty).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    float cornerRadius = 24.0f;  // reference pixels
    float ringHole = 0.0f;       // Radial fill: the empty middle, a fraction of the radius
    // Name of a procedural icon the renderer draws on top ("" for none).
    std::string icon;
    glm::vec4 iconColor{1.0f};
    // A picture drawn inside the panel (item swatches); none for a plain panel.
    TextureRef texture;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount; }
    bool WantsFrame() const override { return false; }
};

class Text : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 48.0f;  // reference pixels
    glm::vec4 color{0.2f, 0.2f, 0.25f, 1.0f};
    Align align = Align::Center;
    bool bold = true;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    bool WantsFrame() const override { return false; }
};

}  // namespace Engine
