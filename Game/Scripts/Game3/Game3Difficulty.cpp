/*
 * Finds the manager by object name, not tag, and starts the play on a click; StartGame divides by
 * the difficulty, so 2 gives an obstacle every 1.5 seconds.
 */
#include "Game/Scripts/Game3/Game3Difficulty.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Game3/Game3Manager.h"

namespace Game {

void Difficulty3Button::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* o = Engine::Scene::Find("Game3Manager")) gameManager3 = o->GetComponent<Game3Manager>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { SetDifficulty(); });
}

void Difficulty3Button::SetDifficulty() {
    if (auto* m = gameManager3.Get()) m->StartGame(difficulty);
}

}  // namespace Game
