/*
 * Finds the manager by tag at start and hands it the difficulty on a click; StartGame divides by
 * it, so 2 gives an enemy every 0.75 seconds.
 */
#include "Game/Scripts/Game2/Game2Difficulty.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Game2/Game2Manager.h"

namespace Game {

void Game2Difficulty::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game2Manager")) game2Manager = o->GetComponent<Game2Manager>();
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { SetDifficulty(); });
}

void Game2Difficulty::SetDifficulty() {
    if (auto* m = game2Manager.Get()) m->StartGame(difficulty);
}

}  // namespace Game
