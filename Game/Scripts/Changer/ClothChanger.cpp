/*
 * Dresses the duck by swapping a texture: the id picks a member pointer from a table, and the
 * texture it points to goes to the body's renderer. Startup finds that renderer first and then
 * applies the stored id.
 */
#include "Game/Scripts/Changer/ClothChanger.h"

#include "Game/Scripts/Prefs.h"

namespace Game {

namespace {
// Entry i holds cloth i + 1, so the order must match the ids: clothId 20 reads kCloth[19].
constexpr Engine::TextureRef ClothChanger::*kCloth[20] = {
    &ClothChanger::cloth1Texture,  &ClothChanger::cloth2Texture,  &ClothChanger::cloth3Texture,
    &ClothChanger::cloth4Texture,  &ClothChanger::cloth5Texture,  &ClothChanger::cloth6Texture,
    &ClothChanger::cloth7Texture,  &ClothChanger::cloth8Texture,  &ClothChanger::cloth9Texture,
    &ClothChanger::cloth10Texture, &ClothChanger::cloth11Texture, &ClothChanger::cloth12Texture,
    &ClothChanger::cloth13Texture, &ClothChanger::cloth14Texture, &ClothChanger::cloth15Texture,
    &ClothChanger::cloth16Texture, &ClothChanger::cloth17Texture, &ClothChanger::cloth18Texture,
    &ClothChanger::cloth19Texture, &ClothChanger::cloth20Texture};
}  // namespace

void ClothChanger::OnStart() {
    if (auto* b = body.Get()) material = b->GetComponent<Engine::MeshRenderer>();
    SetCloth(Prefs::GetClothId());
}

void ClothChanger::SetCloth(int clothId) {
    ShowCloth(clothId);
    Prefs::SetClothId(clothId);
}

void ClothChanger::ShowCloth(int clothId) {
    auto* renderer = material.Get();
    // Without a renderer nothing is shown, but SetCloth still stores the id afterwards.
    if (!renderer) return;
    if (clothId >= 1 && clothId <= 20) {
        renderer->material.SetMainTexture(this->*kCloth[clothId - 1]);
    } else {
        renderer->material.SetMainTexture(nullptr);
    }
}

}  // namespace Game
