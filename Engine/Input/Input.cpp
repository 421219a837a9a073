/*
 * Turns queued pointer and key events into touches, drags, clicks and key states once per frame.
 * The queueing calls only store events; OnInput drains them in order through Deliver, which passes
 * each to Down, Move, Up or Back or updates the key states itself. Down fixes a press's target in
 * `pointers_`, and Move and Up look it up there by pointer id. An input layer that is up is asked
 * before the UI, and the UI before the 3D scene. The static facade reads the one live InputSystem
 * through `g_current`.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <cassert>

#include "Engine/Graphics/CameraMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSystem.h"

namespace Engine {

namespace {
InputSystem* g_current = nullptr;
}  // namespace

InputSystem::InputSystem(UiSystem& ui) : ui_(ui) {
    assert(!g_current && "one InputSystem at a time");
    g_current = this;
    queue_.reserve(64);
    batch_.reserve(64);
    // One more than the fingers, for the mouse.
    pointers_.reserve(kMaxPointers + 1);
    touches_.reserve(kMaxPointers);
}

InputSystem::~InputSystem() {
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

// ---- Queueing (front ends) --------------------------------------------------------

void InputSystem::PointerDown(int id, glm::vec2 p) {
    // The key is a filler here: Deliver reads it for key events only.
    queue_.push_back({Event::Down, id, p, Key::Back, {}});
}
void InputSystem::PointerMove(int id, glm::vec2 p) {
    queue_.push_back({Event::Move, id, p, Key::Back, {}});
}
void InputSystem::PointerUp(int id, glm::vec2 p) {
    queue_.push_back({Event::Up, id, p, Key::Back, {}});
}
void InputSystem::MouseMove(glm::vec2 p) {
    // Kept apart from Move, so hovering updates the mouse position without dragging anything.
    queue_.push_back({Event::Hover, kMouse, p, Key::Back, {}});
}
void InputSystem::KeyDown(Key key) {
    queue_.push_back({Event::KeyDown, 0, {}, key, {}});
}
void InputSystem::KeyUp(Key key) {
    queue_.push_back({Event::KeyUp, 0, {}, key, {}});
}
void InputSystem::TouchObject(SceneObject& object) {
    queue_.push_back({Event::Touch, 0, {}, Key::Back, Ref<SceneObject>(object)});
}

void InputSystem::AddLayer(InputLayer* layer) {
    // Adding a layer again leaves it at its old place in the order and does not raise it.
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}
void InputSystem::RemoveLayer(InputLayer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

InputLayer* InputSystem::TopLayer() const {
    // Last added first; layers that take no input at the moment are passed over.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->TakesInput()) return *it;
    return nullptr;
}

InputSystem::Pointer* InputSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void InputSystem::ReleaseKeysUnderLayer() {
    // A key cleared here stays up after the layer goes, until its next KeyDown.
    if (TopLayer()) held_.fill(false);
}

bool InputSystem::PointerHeld(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
}

glm::vec2 InputSystem::PointerPosition(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return p.position;
    // A released finger has no remembered position and gives (0, 0); the mouse keeps its last one.
    return id == kMouse ? mouse_ : glm::vec2(0.0f);
}

// ---- Picking ------------------------------------------------------------------------

SceneObject* InputSystem::Pick(glm::vec2 canvasPoint) {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const glm::vec2 canvas{Canvas::kWidth, Canvas::kHeight};
    const CameraView view = MakeCameraView(*camera, canvas.x / canvas.y);
    const Ray ray = RayThrough(view, CanvasToNdc(canvasPoint, canvas));
    auto hit = Raycast(ray.origin, ray.direction);
    return hit ? hit->object : nullptr;
}

// ---- Delivery (the frame's input phase) ------------------------------------------------

void InputSystem::OnInput() {
    // Cleared at the start of the phase, so a press stays visible to game code until the next one.
    pressed_.fill(false);
    ReleaseKeysUnderLayer();  // keys held when the ad came up are let go
    batch_.clear();
    // The swap leaves `queue_` empty, so whatever a handler queues lands there and not in the
    // vector being walked.
    batch_.swap(queue_);
    // Index loop: the back handler may queue taps of its own; they run now.
    for (size_t i = 0; i < batch_.size(); ++i) {
        // Deliver holds a reference into `batch_`, so new events may be appended only after it
        // returns. They run behind those already waiting.
        Deliver(batch_[i]);
        if (!queue_.empty()) {
            for (auto& e : queue_) batch_.push_back(e);
            queue_.clear();
        }
    }
}

void InputSystem::Deliver(const Event& e) {
    switch (e.type) {
        case Event::Down:
            Down(e.id, e.p);
            break;
        case Event::Move:
            Move(e.id, e.p);
            break;
        case Event::Up:
            Up(e.id, e.p);
            break;
        case Event::Hover:
            mouse_ = e.p;
            break;
        case Event::KeyDown:
            if (e.key == Key::Back) {
                Back();
                break;
            }
            // NOTE: a layer that is up (the full-screen ad) takes the keys too: the game sees none.
            if (TopLayer()) break;
            // A repeated KeyDown without a KeyUp is not a new press. A key that goes down and up
            // within one batch ends as pressed but not held.
            if (!held_[Index(e.key)]) pressed_[Index(e.key)] = true;
            held_[Index(e.key)] = true;
            break;
        case Event::KeyUp:
            held_[Index(e.key)] = false;
            break;
        case Event::Touch:
            // The object may be gone by the time the event is delivered, hence the check.
            if (SceneObject* o = e.object.Get(); o && !TopLayer()) Runtime::Current().DeliverTouch(*o);
            break;
    }
}

void InputSystem::Down(int id, glm::vec2 p) {
    if (Find(id)) Up(id, p);  // a lost release: end the old press first
    // Ten presses and one more may be held at once. A press beyond that is dropped whole: its
    // later moves and release find no pointer.
    if (pointers_.size() > static_cast<size_t>(kMaxPointers)) return;
    // NOTE: the mouse position also follows finger 0, as on phones without a mouse.
    if (id == kMouse || id == 0) mouse_ = p;
    Pointer pointer{id, p, {}, false};
    if (TopLayer()) {
        pointer.layer = true;  // the layer answers at the release
        pointers_.push_back(pointer);
        RebuildTouches();
        return;
    }
    SceneObject* hit = ui_.HitTest(p);
    pointer.pressedOn = hit;
    // Recorded before any handler runs, so a handler already finds this press in Touches().
    pointers_.push_back(pointer);
    RebuildTouches();
    if (hit) {
        UiSystem::ForEachHandler(*hit, [&](PointerHandler& h) { h.OnPointerDown({id, p, {}}); });
        return;  // the UI's: never reaches a 3D object behind it
    }
    // 3D objects are touched at the press; the release sends them nothing.
    if (SceneObject* object = Pick(p)) Runtime::Current().DeliverTouch(*object);
}

void InputSystem::Move(int id, glm::vec2 p) {
    Pointer* pointer = Find(id);
    if (id == kMouse || id == 0) mouse_ = p;
    if (!pointer) return;
    // Must be taken before the stored position is overwritten: from (100, 200) to (130, 190) gives
    // (30, -10).
    const glm::vec2 delta = p - pointer->position;
    pointer->position = p;
    RebuildTouches();
    if (SceneObject* pressed = pointer->pressedOn.Get())
        UiSystem::ForEachHandler(*pressed, [&](PointerHandler& h) { h.OnPointerDrag({id, p, delta}); });
}

void InputSystem::Up(int id, glm::vec2 p) {
    if (id == kMouse || id == 0) mouse_ = p;
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& q) { return q.id == id; });
    if (it == pointers_.end()) return;
    // Copied because the erase destroys the entry, which goes first so that handlers see the
    // pointer as released.
    const Pointer pointer = *it;
    pointers_.erase(it);
    RebuildTouches();
    if (pointer.layer) {
        // The layer on top at the release gets the tap. If none is up any more the tap is lost,
        // and does not fall through to the game.
        if (InputLayer* layer = TopLayer()) layer->OnLayerTap(p);
        return;
    }
    SceneObject* pressed = pointer.pressedOn.Get();
    if (!pressed) return;
    // Sent wherever the release happens, even off the element or under a new layer, so that a drag
    // can end.
    UiSystem::ForEachHandler(*pressed, [&](PointerHandler& h) { h.OnPointerUp({id, p, {}}); });
    // A click is a press and a release on the same element, with no layer come up meanwhile.
    if (TopLayer() || ui_.HitTest(p) != pressed) return;
    if (auto* button = pressed->GetComponent<Button>()) button->Click();
    if (auto* toggle = pressed->GetComponent<Toggle>()) toggle->Click();
}

void InputSystem::Back() {
    if (InputLayer* layer = TopLayer()) {
        layer->OnLayerBack();  // the ad's, never the scene's under it
        return;
    }
    if (backHandler_) backHandler_();
}

void InputSystem::RebuildTouches() {
    touches_.clear();
    // Touches keep the order in which the fingers went down.
    for (auto& p : pointers_)
        if (p.id != kMouse) touches_.push_back({p.id, p.position});
}

// ---- Facade ---------------------------------------------------------------------------

namespace {
// The facade works only while an InputSystem exists; code that may run without one has to test
// InputSystem::Current() first.
InputSystem& Need() {
    assert(g_current && "no InputSystem");
    return *g_current;
}
}  // namespace

const std::vector<Touch>& Input::Touches() {
    // This is the system's own list, rebuilt at presses, releases and moves of held pointers; copy
    // it to keep a frame's touches.
    return Need().Touches();
}
glm::vec2 Input::MousePosition() {
    return Need().MousePosition();
}
bool Input::Held(Key key) {
    return Need().Held(key);
}
bool Input::Pressed(Key key) {
    return Need().Pressed(key);
}
void Input::SetPointerLocked(bool locked) {
    // Stores the flag only: event delivery does not depend on it.
    Need().pointerLocked = locked;
}
bool Input::PointerLocked() {
    return Need().pointerLocked;
}

}  // namespace Engine
