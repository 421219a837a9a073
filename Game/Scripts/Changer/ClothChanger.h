#pragma once
// ClothChanger: on the duck. Puts cloth 1..20 on as the main texture of the
// body's own material and stores the choice.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Graphics/Texture.h"

namespace Game {

class ClothChanger : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> body;
    Engine::TextureRef cloth1Texture, cloth2Texture, cloth3Texture, cloth4Texture, cloth5Texture;
    Engine::TextureRef cloth6Texture, cloth7Texture, cloth8Texture, cloth9Texture, cloth10Texture;
    Engine::TextureRef cloth11Texture, cloth12Texture, cloth13Texture, cloth14Texture, cloth15Texture;
    Engine::TextureRef cloth16Texture, cloth17Texture, cloth18Texture, cloth19Texture, cloth20Texture;
    // The renderer of `body`, taken at start: its material is that renderer's own instance.
    Engine::Ref<Engine::MeshRenderer> material;

    // Shows `clothId` (no texture outside 1..20) and stores it as the choice.
    void SetCloth(int clothId);
    // Shows `clothId` without storing it (the wash dresses the duck down this way).
    void ShowCloth(int clothId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game
