/*
 * Turns the panel's drag into camera pitch and body yaw; without a panel the drag is zero and both
 * hold still.
 */
#include "Game/Scripts/World/PlayerLock.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

namespace Game {

void PlayerLock::OnStart() {
    if (lockCursor) Engine::Input::SetPointerLocked(true);
}

void PlayerLock::OnFrame() {
    const TouchPanel* panel = touchPanel.Get();
    LockAxis = panel ? panel->TouchDist : glm::vec2(0.0f);
    const float dt = Engine::Time::FrameDelta();
    // An upward drag lowers xRot: 10 pixels at sens 100 in a 0.02 s frame take off 20 degrees. The
    // clamp keeps the camera from tipping over backwards.
    xRot = std::clamp(xRot - LockAxis.y * sens * dt, -90.0f, 90.0f);
    GetTransform().SetLocalEulerAngles({xRot, 0.0f, 0.0f});
    if (Engine::SceneObject* body = playerBody.Get())
        body->transform.Rotate({0.0f, 1.0f, 0.0f}, LockAxis.x * sens * dt, Engine::Space::Self);
}

}  // namespace Game
