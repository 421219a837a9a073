#pragma once
// PlayerLock: on the player's camera. Looks up and down (the camera's pitch)
// and turns the body left and right (its yaw) with the look panel's drag.

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Scripts/World/TouchPanel.h"

namespace Game {

class PlayerLock : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> playerBody;  // turned about its own up axis
    float sens = 100.0f;                          // degrees per second per pixel of drag per frame
    bool lockCursor = false;                      // lock the pointer when starting
    Engine::Ref<TouchPanel> touchPanel;
    glm::vec2 LockAxis{0.0f};  // the drag of the current frame
    float xRot = 0.0f;         // the camera's pitch, degrees

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Game
