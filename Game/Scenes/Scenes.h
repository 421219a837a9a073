#pragma once
// The build-index table of the game's scenes, and the builders.

#include "Engine/Core/Runtime.h"

namespace Game {

struct SceneSettings {
    bool dev = false;  // show the developer panel (grant buttons)
};

// 0 "Home", 1 "Game1", 2 "Game2", 3 "Game3", 4 "World".
void RegisterScenes(Engine::Runtime& runtime, const SceneSettings& settings);

void BuildHomeScene(const SceneSettings& settings);
// Scenes 1 to 3, the mini-games.
void BuildGame1Scene();
void BuildGame2Scene();
void BuildGame3Scene();
// Scenes 1 to 4 (the mini-games and the world).
void RegisterPlayScenes(Engine::Runtime& runtime, const SceneSettings& settings);
// Scene 4, the walk-around world.
void BuildWorldScene();

}  // namespace Game
