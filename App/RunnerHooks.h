#pragma once
// The scenario runner's commands and queries for the audio and ad modules
// and for the game's own sound service.

namespace Engine {
class Runtime;
class ScenarioRunner;
class UiSystem;
}  // namespace Engine

namespace App {

// Also adds `back`: the back key (Escape) in the next frame.
void AddRunnerHooks(Engine::ScenarioRunner& runner, Engine::Runtime& runtime, Engine::UiSystem& ui);

}  // namespace App
