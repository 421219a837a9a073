#pragma once
// The real world scene (build index 4) in a test world with physics, and
// small helpers to read its player.

#include <vector>

#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UiRect.h"
#include "Game/Scripts/World/Hands.h"
#include "Game/Scripts/World/PlayerLock.h"
#include "Game/Scripts/World/PlayerMuvment.h"
#include "Game/Scripts/World/TouchPanel.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {

class WorldFixture : public HomeFixture {
protected:
    // Loads the world and plays one frame of no time, so that every component has started.
    void LoadWorld() {
        Game::RegisterScenes(runtime, {});
        ASSERT_TRUE(runtime.LoadSceneNow(4));
        Frames(1, 0.0f);
    }
    // Plays until the player stands still on the ground (it may settle a little at first).
    void Settle() { Seconds(0.5f); }

    int Thrown() {
        found_.clear();
        runtime.FindAllWithTag("ActionBullet", found_);
        return static_cast<int>(found_.size());
    }
    // Holds the joystick at (h, v) with a finger of its own from the next frame
    // on; (0, 0) lifts the finger.
    void HoldJoystick(float h, float v) {
        auto& stick = Get<Engine::Joystick>("Joystick");
        const glm::vec2 centre = Obj("Joystick").GetComponent<Engine::UiRect>()->CanvasRect().Center();
        if (h == 0.0f && v == 0.0f) {
            if (input.PointerHeld(kStickFinger)) input.PointerUp(kStickFinger, centre);
            return;
        }
        if (!input.PointerHeld(kStickFinger)) input.PointerDown(kStickFinger, centre);
        input.PointerMove(kStickFinger, centre + glm::vec2(h, -v) * stick.radius);
    }
    static constexpr int kStickFinger = 7;
    Engine::SceneObject& Player() { return Obj("Player"); }
    Engine::SceneObject& Camera() { return Obj("PlayerCamera"); }
    Game::PlayerMuvment& Muvment() { return Get<Game::PlayerMuvment>("Player"); }
    Game::PlayerLock& Look() { return Get<Game::PlayerLock>("PlayerCamera"); }
    Game::Hands& Hands() { return Get<Game::Hands>("Hands"); }
    Game::TouchPanel& Panel() { return Get<Game::TouchPanel>("TouchPanel"); }

private:
    std::vector<Engine::SceneObject*> found_;
};

}  // namespace GameTest
