#pragma once
// A mini-game scene as the player gets it (with the ad network, the home as a
// stand-in to go back to), and helpers to read its views.

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "Game/Scenes/Scenes.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {

class MiniGameFixture : public AdsFixture {
protected:
    MiniGameFixture() {
        runtime.RegisterScene(0, "Home", [] { Engine::Scene::Create("HomeStandIn"); });
        Game::RegisterPlayScenes(runtime, {});
    }
    void LoadGame(int index, Engine::Advertising::FillMode mode = Engine::Advertising::FillMode::Fill) {
        ads.SetFillMode(mode);
        ASSERT_TRUE(runtime.LoadSceneNow(index));
        Frames(1);
    }
    Engine::SceneObject& Object(const std::string& path) {
        Engine::SceneObject* o = runtime.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <typename T>
    T& Get(const std::string& path) {
        T* t = Object(path).template GetComponent<T>();
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    std::string Text(const std::string& path) { return Get<Engine::Text>(path).text; }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    int Count(const char* tag) {
        std::vector<Engine::SceneObject*> found;
        runtime.FindAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    // A touch on a 3D object, as if the pointer ray had hit it (next frame).
    void TouchObject(Engine::SceneObject& object) {
        input.TouchObject(object);
        Frames(1);
    }
    // Holds a joystick at (h, v) with a finger (pointer 1; taps use 0) pressed at its centre and dragged.
    void HoldJoystick(Engine::SceneObject& stick, float h, float v, float radius) {
        const glm::vec2 c = stick.GetComponent<Engine::UiRect>()->CanvasRect().Center();
        input.PointerDown(1, c);
        input.PointerMove(1, c + glm::vec2(h, -v) * radius);
    }
    // Picks difficulty 1..3 on the menu.
    void Pick(int difficulty) { Tap(Object("Difficulty" + std::to_string(difficulty))); }
};

}  // namespace GameTest
