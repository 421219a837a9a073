#pragma once
// Boot: the game's composition root. Builds the engine's services and adds
// what the game brings to them: its scenes, the back key's handling and the
// house ads' texts. main, the benchmarks and the test fixtures all start the
// game through here.

#include <memory>

#include "Engine/Services/Services.h"
#include "Game/Scenes/Scenes.h"

namespace Game {

// Names the game gives the platform.
inline constexpr const char* kAppName = "Duck House";
inline constexpr const char* kDataFolderName = "duckhouse";

std::unique_ptr<Engine::Services> Boot(Engine::ServicesOptions options, const SceneSettings& settings = {});

}  // namespace Game
