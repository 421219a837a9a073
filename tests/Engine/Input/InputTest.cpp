/*
 * Tests how presses, drags and keys are shared out between UI elements, an input layer and the
 * scene object under the pointer. The fixture puts a ball behind a canvas that holds a button and
 * two pads. Three tests make raw pointer or key calls, run a frame and then read counters or event
 * logs; the last one asks Pick directly. Counters add up within a test, so later expectations
 * build on the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSystem.h"

using namespace Engine;

namespace {

struct Toucher : Behaviour {
    int touches = 0;
    void OnTouch() override { ++touches; }
};

// Records the pointer events of its rect.
struct Pad : Component, PointerHandler {
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEvent& e) override {
        seen.push_back("down" + std::to_string(e.pointerId));
    }
    void OnPointerDrag(const PointerEvent& e) override {
        // The x movement is cut to a whole number so that a log entry can be compared as text, as
        // in "drag1:10" for pointer 1 moved 10 to the right.
        seen.push_back("drag" + std::to_string(e.pointerId) + ":" + std::to_string(int(e.delta.x)));
    }
    void OnPointerUp(const PointerEvent& e) override { seen.push_back("up" + std::to_string(e.pointerId)); }
    bool WantsFrame() const override { return false; }
};

// A layer that a test switches on and off through up; it counts what reaches it instead of the UI,
// the ball or the back handler.
struct Layer : InputLayer {
    bool up = false;
    int taps = 0, backs = 0;
    bool TakesInput() const override { return up; }
    void OnLayerTap(glm::vec2) override { ++taps; }
    void OnLayerBack() override { ++backs; }
};

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        runtime.AddSystem(&physics);  // picking casts rays against its colliders
        runtime.AddSystem(&ui);
        runtime.AddSystem(&input);
        // A camera at the origin looking down +z at a ball: the canvas centre hits it.
        Scene::Create("Camera").AddComponent<Camera>();
        SceneObject& ball = Scene::Create("Ball");
        ball.transform.localPosition = {0.0f, 0.0f, 5.0f};
        ball.AddComponent<SphereCollider>().radius = 1.0f;
        toucher = &ball.AddComponent<Toucher>();
        SceneObject& canvas = Scene::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<UiRect>().size = {Canvas::kWidth, Canvas::kHeight};
        canvas.GetComponent<UiRect>()->anchor = {0.5f, 0.5f};
        button = &Element(canvas, "Button", {540, 960}).AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        left = &Element(canvas, "Left", {200, 1600}).AddComponent<Pad>();
        right = &Element(canvas, "Right", {880, 1600}).AddComponent<Pad>();
        input.SetBackHandler([this] { ++backs; });
        runtime.Frame(0.0f);  // starts everything
    }
    // The systems are members of this fixture and are destroyed before runtime, which is declared
    // first, so they must be taken out of it here.
    ~InputTest() override {
        runtime.RemoveSystem(&input);
        runtime.RemoveSystem(&ui);
        runtime.RemoveSystem(&physics);
    }
    // With the anchor at zero, position is in the same coordinates the tests tap at. The button at
    // (540, 960) is 200 across and so covers x 440 to 640 and y 860 to 1060.
    SceneObject& Element(SceneObject& canvas, const char* name, glm::vec2 centre) {
        SceneObject& o = Scene::Create(name, &canvas);
        auto& rect = o.AddComponent<UiRect>();
        rect.anchor = {0.0f, 0.0f};
        rect.position = centre;
        rect.size = {200, 200};
        rect.raycastTarget = true;
        return o;
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }

    Runtime runtime;
    PhysicsSystem physics;
    UiSystem ui;
    // Built from ui, so it has to be declared after it.
    InputSystem input{ui};
    Toucher* toucher = nullptr;
    Button* button = nullptr;
    Pad* left = nullptr;
    Pad* right = nullptr;
    int clicks = 0, backs = 0;
};

TEST_F(InputTest, APressOnTheUiNeverReachesTheObjectBehindIt) {
    ASSERT_EQ(InputSystem::Pick({540, 960}), &toucher->Owner());
    input.Tap(0, {540, 960});  // the button lies over the ball
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(toucher->touches, 0);
    // The button ends at y 1060, so 1100 is 40 past its edge.
    input.Tap(0, {540, 1100});  // beside the button, still on the ball
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(toucher->touches, 1);
    input.Tap(0, {100, 100});  // neither
    Frame();
    EXPECT_EQ(toucher->touches, 1);
}

// While the layer is up it takes taps both on the button and beside it, and the back handler is
// not run. Other keys do not read as held or pressed either.
TEST_F(InputTest, ALayerTakesEveryTapAndTheBackKey) {
    Layer layer;
    input.AddLayer(&layer);
    layer.up = true;
    input.Tap(0, {540, 960});
    input.Tap(1, {540, 1100});
    input.KeyDown(Key::Back);
    input.KeyUp(Key::Back);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(toucher->touches, 0);
    EXPECT_EQ(layer.taps, 2);
    EXPECT_EQ(layer.backs, 1);
    EXPECT_EQ(backs, 0);
    input.KeyDown(Key::F);
    Frame();
    EXPECT_FALSE(input.Held(Key::F));
    EXPECT_FALSE(input.Pressed(Key::F));
    // A press made under the layer is not a click once the layer is gone.
    input.PointerDown(0, {540, 960});
    Frame();
    layer.up = false;
    input.PointerUp(0, {540, 960});
    input.KeyDown(Key::Back);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backs, 1);
    // The layer is a local variable while input belongs to the fixture, so it is taken off before
    // the test returns.
    input.RemoveLayer(&layer);
}

// Both fingers are pressed in the same frame and then move and lift independently. Drags are
// measured from the last position, not from the press: finger 1 goes 880, 890, 900 and logs 10
// twice.
TEST_F(InputTest, EachPointerDrivesTheElementItPressed) {
    input.PointerDown(0, {200, 1600});
    input.PointerDown(1, {880, 1600});
    Frame();
    ASSERT_EQ(input.Touches().size(), 2u);
    input.PointerMove(1, {890, 1600});
    input.PointerMove(0, {230, 1600});
    Frame();
    // Lifted where it last was, so the log gets an "up0" with no further drag.
    input.PointerUp(0, {230, 1600});
    input.PointerMove(1, {900, 1600});  // finger 1 keeps its own element
    Frame();
    ASSERT_EQ(input.Touches().size(), 1u);
    // The remaining touch is now at index 0 but is still pointer 1: a touch is known by its
    // pointerId, not by its place in the list.
    EXPECT_EQ(input.Touches()[0].pointerId, 1);
    input.PointerUp(1, {900, 1600});
    Frame();
    EXPECT_EQ(left->seen, (std::vector<std::string>{"down0", "drag0:30", "up0"}));
    EXPECT_EQ(right->seen, (std::vector<std::string>{"down1", "drag1:10", "drag1:10", "up1"}));
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, TheColliderIsTouchedWhereItsPoseObjectIsDrawn) {
    SceneObject& visual = Scene::Create("Visual", &toucher->Owner());
    toucher->Owner().GetComponent<SphereCollider>()->posedBy = &visual;
    toucher->Owner().GetComponent<SphereCollider>()->radius = 0.5f;
    // The sphere now spans x 0.7 to 1.7, so the ray through the canvas centre passes it.
    visual.transform.localPosition = {1.2f, 0.0f, 0.0f};  // the look walked away to the right
    EXPECT_EQ(InputSystem::Pick({540, 960}), nullptr);
    bool hit = false;
    // Steps right from the centre until a ray hits, which spares the test from knowing the
    // camera's projection. Pick must name the ball, not the visual that poses it.
    for (float x = 540.0f; x < 1080.0f && !hit; x += 10.0f)
        hit = InputSystem::Pick({x, 960}) == &toucher->Owner();
    EXPECT_TRUE(hit);
}

}  // namespace
