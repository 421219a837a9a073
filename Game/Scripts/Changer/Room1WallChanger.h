#pragma once
// Room1WallChanger: on the house. Puts wallpaper 1..20 on as the main texture
// of the walls' own material and stores the choice.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Graphics/Texture.h"

namespace Game {

class Room1WallChanger : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> room1;
    Engine::TextureRef room1Wall1Texture, room1Wall2Texture, room1Wall3Texture, room1Wall4Texture;
    Engine::TextureRef room1Wall5Texture, room1Wall6Texture, room1Wall7Texture, room1Wall8Texture;
    Engine::TextureRef room1Wall9Texture, room1Wall10Texture, room1Wall11Texture, room1Wall12Texture;
    Engine::TextureRef room1Wall13Texture, room1Wall14Texture, room1Wall15Texture, room1Wall16Texture;
    Engine::TextureRef room1Wall17Texture, room1Wall18Texture, room1Wall19Texture, room1Wall20Texture;
    // The renderer of `room1`, taken at start: its material is that renderer's own instance.
    Engine::Ref<Engine::MeshRenderer> material;

    // Shows `room1WallId` (no texture outside 1..20) and stores it as the choice.
    void SetRoom1Wall(int room1WallId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game
