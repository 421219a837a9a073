/*
 * Assembles UI objects from engine components. Rect places the child objects, Panel adds an image
 * to that, and ButtonObject, DialogPanel and Shade start from Panel and add behaviour or fixed
 * styling. Label stands apart by returning its Text, from which a caller reaches the object
 * through Owner().
 */
#include "Game/Scenes/UiKit.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Ui/PopIn.h"
#include "Game/Scripts/Ui/PressSink.h"

namespace Game::UiKit {

using Engine::SceneObject;

namespace {
// Adds the UiRect itself, so call it once per object. The anchor is a fraction of the parent:
// {0.5, 0.5} is its centre, {0, 0} its top left.
Engine::UiRect& Rect(SceneObject& o, Box box) {
    auto& rect = o.AddComponent<Engine::UiRect>();
    rect.anchor = box.anchor;
    rect.position = box.position;
    rect.size = box.size;
    return rect;
}
}  // namespace

SceneObject& Canvas(const std::string& name, int sortOrder) {
    SceneObject& canvas = Engine::Scene::Create(name);
    canvas.AddComponent<Engine::Canvas>().sortOrder = sortOrder;
    return canvas;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Box box, glm::vec4 color, bool raycast,
                   float radius) {
    SceneObject& o = Engine::Scene::Create(name, &parent);
    Rect(o, box).raycastTarget = raycast;
    auto& image = o.AddComponent<Engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return o;
}

Engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Box box,
                    float fontSize, glm::vec4 color) {
    SceneObject& o = Engine::Scene::Create(name, &parent);
    Rect(o, box);
    auto& label = o.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

SceneObject& ButtonObject(SceneObject& parent, const std::string& name, Box box, glm::vec4 color,
                          const std::string& icon, const std::string& caption) {
    // The corner radius follows the shorter side, so a 640 x 170 button gets 47.6.
    SceneObject& o = Panel(parent, name, box, color, true, std::min(box.size.x, box.size.y) * 0.28f);
    auto& image = *o.GetComponent<Engine::Image>();
    image.icon = icon;
    image.iconColor = Palette::kInk;
    o.AddComponent<Engine::Button>();
    o.AddComponent<PressSink>();
    if (caption.empty()) return o;
    // Without an icon the font is 0.36 of the height, capped at 60: a height of 100 gives 36. With
    // one, the caption is centred 26 above the bottom edge; at height 170 that is y = 59, in a
    // font of 34.
    if (icon.empty())  // a text button: the caption fills it
        Label(o, name + "Caption", caption, {{0.0f, 0.0f}, {box.size.x - 40.0f, box.size.y * 0.6f}},
              std::min(60.0f, box.size.y * 0.36f));
    else
        Label(o, name + "Caption", caption, {{0.0f, box.size.y * 0.5f - 26.0f}, {box.size.x - 12.0f, 44.0f}},
              std::min(34.0f, box.size.y * 0.22f));
    return o;
}

SceneObject& DialogPanel(SceneObject& dialog, const std::string& name, Box box) {
    SceneObject& panel = Panel(dialog, name, box, Palette::kPaper, true, 48.0f);
    panel.AddComponent<PopIn>();
    return panel;
}

// Covers the screen only when the parent's centre is the canvas centre, as the size is fixed to
// the canvas and not taken from the parent.
SceneObject& Shade(SceneObject& parent, const std::string& name) {
    return Panel(parent, name, {{0, 0}, {Engine::Canvas::kWidth, Engine::Canvas::kHeight}}, Palette::kShade,
                 true, 0.0f);
}

}  // namespace Game::UiKit
