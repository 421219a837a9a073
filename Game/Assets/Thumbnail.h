#pragma once
// Small pictures of scene objects for the item tiles: the very meshes,
// colours and textures below an object, drawn on the CPU (a z-buffered,
// lit, 2x supersampled raster) into a square RGBA texture with a clear
// background. Display-free, so headless runs build the same tiles.

#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/Texture.h"

namespace Game::Art {

struct ThumbnailView {
    float yawDegrees = 20.0f;    // turn of the object about its vertical axis (0: its front)
    float pitchDegrees = 12.0f;  // seen from a little above
    int size = 128;              // pixels a side
};

// Draws every mesh below `root` (shown or hidden) seen from its front, fitted
// to the square. Cached by `key`: the same key returns the same texture. The meshes,
// materials and places are taken now; the pixels are painted on first use.
Engine::TextureRef Thumbnail(const Engine::SceneObject& root, const std::string& key,
                             ThumbnailView view = {});

}  // namespace Game::Art
