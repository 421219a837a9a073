#pragma once
// Procedural textures of the game (cached; generated on first use).
// ClothTexture and WallpaperTexture are declared in Art.h.
//
// Cloth textures map onto the duck's body ellipsoid: u runs around the body
// (256 px), v from the neck (0) to the bottom (1) (128 px).

#include "Engine/Graphics/Texture.h"

namespace Game::Art {

Engine::TextureRef FloorTexture();  // wooden planks
Engine::TextureRef BedspreadTexture();
Engine::TextureRef TileTexture();  // the shower's tiles

constexpr int kClothCount = 20;
constexpr int kWallpaperCount = 20;

}  // namespace Game::Art
