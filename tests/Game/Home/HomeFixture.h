#pragma once
// The real home scene (build index 0) in a test world, with lookups for the
// objects the home tests read, and a probe that records what it saw when a
// bus event was raised.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Game/Scenes/Scenes.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {

// A component that runs `onEvent` from a bus handler.
class EventProbe : public Engine::Behaviour {
public:
    std::function<void()> onEvent;
    int calls = 0;
    void Seen() {
        ++calls;
        if (onEvent) onEvent();
    }
    bool WantsFrame() const override { return false; }
};

// The five main buttons, in the order the behaviours handle them.
inline constexpr const char* kMainButtons[5] = {"Shop", "Game", "Food", "Wash", "Sleep"};

class HomeFixture : public GameFixture {
protected:
    // Loads the home scene and plays one frame of no time, so that every component has started.
    void LoadHome() {
        Game::RegisterScenes(runtime, {});
        ASSERT_TRUE(runtime.LoadSceneNow(0));
        Frames(1, 0.0f);
    }
    Engine::SceneObject& Obj(std::string_view path) {
        Engine::SceneObject* o = runtime.FindPath(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        if (!o) throw std::runtime_error("no object");  // test code only: ends the test
        return *o;
    }
    template <typename T>
    T& Get(std::string_view path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("missing component");
        return *c;
    }
    bool Param(std::string_view object, std::string_view param) {
        return Get<Engine::AnimationPlayer>(object).GetBool(param);
    }
    const std::string& State(std::string_view object) {
        return Get<Engine::AnimationPlayer>(object).CurrentState();
    }
    // How many of the five main buttons take clicks.
    int MainButtonsOn() {
        int on = 0;
        for (const char* name : kMainButtons) on += Get<Engine::Button>(name).Interactable() ? 1 : 0;
        return on;
    }
    void Touch(Engine::SceneObject& object) {
        input.TouchObject(object);
        Frames(1);
    }
    EventProbe& MakeProbe() {
        Engine::BuildScope scope;
        return runtime.CreateObject("Probe").AddComponent<EventProbe>();
    }
};

}  // namespace GameTest
