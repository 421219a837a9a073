/*
 * Passes the call on as a destroyBanner event and keeps no state.
 */
#include "Game/Scripts/World.h"

#include "Game/Scripts/EventBus.h"

namespace Game {

void World::DestroyBanner() {
    EventBus::destroyBanner.Raise();
}

}  // namespace Game
