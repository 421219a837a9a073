// Scenes 1 to 4: the three mini-games (built in Game1Scene.cpp to
// Game3Scene.cpp) and the world (WorldScene.cpp).

#include "Engine/Core/Runtime.h"
#include "Game/Scenes/Scenes.h"

namespace Game {

void RegisterPlayScenes(Engine::Runtime& runtime, const SceneSettings&) {
    runtime.RegisterScene(1, "Game1", [] { BuildGame1Scene(); });
    runtime.RegisterScene(2, "Game2", [] { BuildGame2Scene(); });
    runtime.RegisterScene(3, "Game3", [] { BuildGame3Scene(); });
    runtime.RegisterScene(4, "World", [] { BuildWorldScene(); });
}

}  // namespace Game
