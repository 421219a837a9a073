/*
 * Stores the time of play, has the banner destroyed and then loads the scene chosen by gameId.
 */
#include "Game/Scripts/Apply/ApplyGame.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ApplyGame::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { GameClick(gameId); });
}

void ApplyGame::GameClick(int id) {
    // Written before the load is requested, so the play counts from the click.
    Prefs::SetLastGameTime(Timestamp::Now());
    EventBus::destroyBanner.Raise();
    EventBus::playClickSound.Raise();
    Engine::Scene::Load(id);
}

}  // namespace Game
