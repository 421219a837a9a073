#pragma once
// The game's look, built in code: textures, meshes and the visual children of
// the scene's objects. Scene builders create the logical objects (names, tags,
// components); these functions only add what is drawn below them.
// Everything is cached: calling twice returns the same shared texture or mesh.

#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/MeshRenderer.h"

namespace Game::Art {

// Body patterns of the duck's clothes, 1..20 (1: the plain yellow duck); nullptr outside.
Engine::TextureRef ClothTexture(int id);
// Room wallpapers, 1..20; nullptr outside.
Engine::TextureRef WallpaperTexture(int id);

struct DuckParts {
    Engine::SceneObject* body = nullptr;  // carries the MeshRenderer whose material shows the clothes
    Engine::SceneObject* head = nullptr;  // glasses and hats go below it
};
// Adds body, head, beak, eyes and feet below `duck` (the duck stands at its origin, about 1 m tall at scale 1).
DuckParts BuildDuck(Engine::SceneObject& duck);
// Adds the look of glasses `id` (2..8) below `glasses` (an object placed on the head).
void BuildGlasses(Engine::SceneObject& glasses, int id);
void BuildHat(Engine::SceneObject& hat, int id);   // 2..5, placed on the head
void BuildBag(Engine::SceneObject& bag, int id);   // 2..6, placed at the duck's side
void BuildDish(Engine::SceneObject& dish, int id); // 1..7, placed on the table top
void BuildTable(Engine::SceneObject& table);
void BuildBed(Engine::SceneObject& bed);
void BuildShower(Engine::SceneObject& shower);
// The room: floor and walls. Returns the walls object, whose MeshRenderer shows the wallpaper.
Engine::SceneObject& BuildRoom(Engine::SceneObject& house);
void BuildPresent(Engine::SceneObject& present);

}  // namespace Game::Art
