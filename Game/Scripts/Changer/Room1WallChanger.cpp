/*
 * Papers the walls by picking a texture through a table of member pointers and setting it on the
 * renderer found at startup. Each change, the startup one included, also writes the id to the
 * store.
 */
#include "Game/Scripts/Changer/Room1WallChanger.h"

#include "Game/Scripts/Prefs.h"

namespace Game {

namespace {
// Ids count from 1 and the table from 0, so wallpaper 1 is kWall[0]; reordering the entries would
// change what an already stored id shows.
constexpr Engine::TextureRef Room1WallChanger::*kWall[20] = {
    &Room1WallChanger::room1Wall1Texture,  &Room1WallChanger::room1Wall2Texture,
    &Room1WallChanger::room1Wall3Texture,  &Room1WallChanger::room1Wall4Texture,
    &Room1WallChanger::room1Wall5Texture,  &Room1WallChanger::room1Wall6Texture,
    &Room1WallChanger::room1Wall7Texture,  &Room1WallChanger::room1Wall8Texture,
    &Room1WallChanger::room1Wall9Texture,  &Room1WallChanger::room1Wall10Texture,
    &Room1WallChanger::room1Wall11Texture, &Room1WallChanger::room1Wall12Texture,
    &Room1WallChanger::room1Wall13Texture, &Room1WallChanger::room1Wall14Texture,
    &Room1WallChanger::room1Wall15Texture, &Room1WallChanger::room1Wall16Texture,
    &Room1WallChanger::room1Wall17Texture, &Room1WallChanger::room1Wall18Texture,
    &Room1WallChanger::room1Wall19Texture, &Room1WallChanger::room1Wall20Texture};
}  // namespace

void Room1WallChanger::OnStart() {
    if (auto* r = room1.Get()) material = r->GetComponent<Engine::MeshRenderer>();
    SetRoom1Wall(Prefs::GetRoom1WallId());
}

void Room1WallChanger::SetRoom1Wall(int room1WallId) {
    if (auto* renderer = material.Get()) {
        if (room1WallId >= 1 && room1WallId <= 20) {
            renderer->material.SetMainTexture(this->*kWall[room1WallId - 1]);
        } else {
            renderer->material.SetMainTexture(nullptr);
        }
    }
    // Stands outside the renderer check, so the choice is stored even when there is no renderer to
    // show it on.
    Prefs::SetRoom1WallId(room1WallId);
}

}  // namespace Game
