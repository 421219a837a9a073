// Scenes 1 to 4: the mini-games and the world.

#include "Game/Scenes/Scenes.h"

namespace Game {

void RegisterPlayScenes(Engine::Runtime&, const SceneSettings&) {}

}  // namespace Game
