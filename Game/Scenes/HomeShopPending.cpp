// TEMPORARY until the shop components land.
#include "Game/Scenes/HomeParts.h"
namespace Game {
void BuildHomeShop(Engine::SceneObject&, HomeObjects&) {}
void BuildHomePresent(Engine::SceneObject&, HomeObjects&) {}
void BuildDevPanel(Engine::SceneObject&, HomeObjects&) {}
void WireHomeDialogs(HomeObjects&) {}
}  // namespace Game
