/*
 * Loops the scenery by sliding it from its starting place and returning it there once it has moved
 * more than 50 units, about every 1.7 seconds at speed 30.
 */
#include "Game/Scripts/Game3/RepeatBackground.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Game3/Game3Manager.h"

namespace Game {

void RepeatBackground::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game3Manager")) game3Manager = o->GetComponent<Game3Manager>();
    startPosition = GetTransform().Position();
}

void RepeatBackground::OnFrame() {
    Engine::Transform& t = GetTransform();
    // The reset comes before the move, so the frame that wraps still slides on from the start.
    if (t.Position().z < startPosition.z - static_cast<float>(REPEAT_POSITION)) t.SetPosition(startPosition);
    if (Game3Manager* manager = game3Manager.Get(); manager && manager->state == GameState::GAME)
        t.Translate({0.0f, 0.0f, -static_cast<float>(SPEED) * Engine::Time::FrameDelta()},
                    Engine::Space::Self);
}

}  // namespace Game
