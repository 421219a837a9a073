// The home scene's ad placements.

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Game/Scenes/HomeParts.h"

namespace Game {

void BuildHomeAds(Engine::SceneObject&, HomeObjects& home) {
    // Until the interstitial stands in between, the world loads directly.
    home.worldButton->GetComponent<Engine::Button>()->onClick.Add([] { Engine::Scene::Load(4); });
}

}  // namespace Game
