#pragma once
// The scenario runner's commands and queries for the audio and ad modules
// and for the game's own sound service.

namespace Engine {
class ScenarioRunner;
}  // namespace Engine

namespace App {

void AddRunnerHooks(Engine::ScenarioRunner& runner);

}  // namespace App
