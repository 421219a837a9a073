/*
 * Hands this button's difficulty to the tagged manager on each click. StartGame divides 2 by it,
 * so difficulty 4 spawns a target every 0.5 s.
 */
#include "Game/Scripts/Game1/Game1Difficulty.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Game1/Game1Manager.h"

namespace Game {

void Game1Difficulty::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game1Manager")) game1Manager = o->GetComponent<Game1Manager>();
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { SetDifficulty(); });
}

void Game1Difficulty::SetDifficulty() {
    if (auto* m = game1Manager.Get()) m->StartGame(difficulty);
}

}  // namespace Game
