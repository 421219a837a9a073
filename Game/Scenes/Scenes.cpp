/*
 * Registers scene 0 with its own copy of the settings, then the play scenes.
 */
#include "Game/Scenes/Scenes.h"

namespace Game {

void RegisterScenes(Engine::Runtime& runtime, const SceneSettings& settings) {
    runtime.RegisterScene(0, "Home", [settings] { BuildHomeScene(settings); });
    RegisterPlayScenes(runtime, settings);
}

}  // namespace Game
