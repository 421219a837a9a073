#pragma once
// The one input path. Both front ends (the SDL window and the headless
// scenario runner) only feed pointer and key events in here; every rule of
// what a press means lives behind it and holds the same way in both:
//
//   - layers (a full-screen ad) that take every tap and the back key first;
//   - UI before 3D: a press on a UI element that takes touches goes to that
//     element (hit testing in UiSystem) and never to a 3D object behind it;
//   - otherwise a ray from the main camera picks the 3D object under the
//     point (colliders as posed for drawing) and its components get OnTouch;
//   - pointer ids end to end: each press, its drags and its release go to the
//     element the press began on, whatever the other pointers do;
//   - the back key: a layer's, else the handler the game registers; while a
//     layer is up the game sees no other key either.
//
// Events queued between frames are delivered in the frame's input phase.
// Sections: types · the InputSystem · the static facade for game code.

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/PointerHandler.h"

namespace Engine {

class UiSystem;

// ---- Types ------------------------------------------------------------------------

enum class Key { Back, Up, Down, Left, Right, W, A, S, D, Space, F, Count };

// A finger on the screen (the mouse is not a touch; see MousePosition).
struct Touch {
    int pointerId = 0;
    glm::vec2 position{0.0f};  // canvas pixels
};

// Something drawn over the whole game that takes input while it is up
// (the full-screen ad). Asked topmost first.
class InputLayer {
public:
    virtual ~InputLayer() = default;
    virtual bool TakesInput() const = 0;
    // A press and release of one pointer while the layer was up (release point).
    virtual void OnLayerTap(glm::vec2 canvasPoint) = 0;
    // The back key while the layer is up.
    virtual void OnLayerBack() {}
};

// ---- The InputSystem ---------------------------------------------------------------

class InputSystem : public System {
public:
    static constexpr int kMouse = -1;  // the mouse's pointer id; fingers count from 0
    static constexpr int kMaxPointers = 10;
    static constexpr int kSynthetic = 1000;  // taps the game makes itself (the back key's)

    explicit InputSystem(UiSystem& ui);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    static InputSystem* Current();

    // Front ends: canvas coordinates (1080 x 1920 reference, y down).
    void PointerDown(int id, glm::vec2 p);
    void PointerMove(int id, glm::vec2 p);
    void PointerUp(int id, glm::vec2 p);
    void Tap(int id, glm::vec2 p) {
        PointerDown(id, p);
        PointerUp(id, p);
    }
    void MouseMove(glm::vec2 p);  // the mouse moving with no button down
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Touch an object directly, as if the pointer ray had hit it (tools, tests).
    void TouchObject(SceneObject& object);

    // Wiring.
    void AddLayer(InputLayer* layer);  // not owned; remove before it goes
    void RemoveLayer(InputLayer* layer);
    void SetBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }

    // State, as of the last input phase.
    const std::vector<Touch>& Touches() const { return touches_; }
    glm::vec2 MousePosition() const { return mouse_; }
    bool Held(Key key) const { return held_[Index(key)]; }
    bool Pressed(Key key) const { return pressed_[Index(key)]; }  // went down in this frame's input phase
    bool PointerHeld(int id) const;
    glm::vec2 PointerPosition(int id) const;  // last position of that pointer
    bool pointerLocked = false;

    // The 3D object under a canvas point, by a ray from the main camera.
    static SceneObject* Pick(glm::vec2 canvasPoint);

    void OnInput() override;

private:
    struct Event {
        enum Type { Down, Move, Up, Hover, KeyDown, KeyUp, Touch } type;
        int id = 0;
        glm::vec2 p{0.0f};
        Key key = Key::Back;
        Ref<SceneObject> object;
    };
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
        Ref<SceneObject> pressedOn;  // the UI element the press began on
        bool layer = false;          // the press went to a layer
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    InputLayer* TopLayer() const;
    Pointer* Find(int id);
    void Deliver(const Event& e);
    void Down(int id, glm::vec2 p);
    void Move(int id, glm::vec2 p);
    void Up(int id, glm::vec2 p);
    void Back();
    void RebuildTouches();
    void ReleaseKeysUnderLayer();

    UiSystem& ui_;
    std::vector<Event> queue_;
    std::vector<Event> batch_;
    std::vector<Pointer> pointers_;
    std::vector<Touch> touches_;
    std::vector<InputLayer*> layers_;
    std::function<void()> backHandler_;
    glm::vec2 mouse_{0.0f};
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
};

// ---- The facade game code uses -------------------------------------------------------

struct Input {
    static const std::vector<Touch>& Touches();
    static glm::vec2 MousePosition();
    static bool Held(Key key);
    static bool Pressed(Key key);
    static void SetPointerLocked(bool locked);
    static bool PointerLocked();
};

}  // namespace Engine
