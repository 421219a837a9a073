#include <gtest/gtest.h>

#include <string_view>

#include "Game/Assets/Art.h"
#include "Game/Assets/SoundClips.h"
#include "Game/Assets/Textures.h"

namespace Game {
namespace {

// The clips the start-up worker makes are the ones a synthesis on the spot gives.
TEST(AssetWorkers, ClipsFromTheWorkerAreTheSynthesisedOnes) {
    SoundClips::StartBuilding();
    for (std::string_view name : SoundClips::kEffects)
        EXPECT_EQ(SoundClips::Get(name)->Samples(), SoundClips::Build(name)->Samples()) << name;
    EXPECT_EQ(SoundClips::Get(SoundClips::kMusic)->Samples(),
              SoundClips::Build(SoundClips::kMusic)->Samples());
}

// Every cloth and wallpaper comes complete when asked for, from any thread.
TEST(AssetWorkers, TexturesAreCompleteWhenAsked) {
    for (int i = Art::kClothCount; i >= 1; --i) {
        const Engine::TextureRef t = Art::ClothTexture(i);
        EXPECT_EQ(t->Pixels().size(), size_t(t->width) * t->height * 4) << i;
    }
    for (int i = 1; i <= Art::kWallpaperCount; ++i) {
        const Engine::TextureRef t = Art::WallpaperTexture(i);
        EXPECT_EQ(t->Pixels().size(), size_t(t->width) * t->height * 4) << i;
        EXPECT_EQ(t->name, "wallpaper" + std::to_string(i));
    }
}

}  // namespace
}  // namespace Game
