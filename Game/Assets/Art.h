#pragma once
// The game's look, built in code: textures, meshes and the visual children of
// the scene's objects. Scene builders create the logical objects (names, tags,
// components); these functions only add what is drawn below them.
// Everything is cached: calling twice returns the same shared texture or mesh.
//
// Conventions (metres, left-handed, +y up): every model stands on its object's
// origin and faces its forward (+z), so a model seen by a camera that looks
// along +z must be turned 180 degrees about y to face it.

#include <glm/glm.hpp>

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
    Engine::SceneObject* visual =
        nullptr;  // "Look": the child holding the whole look (an animation's `visual`)
};
// Adds the look below `duck` (the duck stands at its origin, about 1 m tall at scale 1):
// "Look" > "Body" (with "Tail", "WingL", "WingR", "FootL", "FootR"), "Head" (with "Beak",
// "EyeL", "EyeR", "CheekL", "CheekR").
DuckParts BuildDuck(Engine::SceneObject& duck);
// Adds the duck's moods (hungry, dirty, sleepy, happy) to a duck built by BuildDuck.
void AddDuckMood(const DuckParts& parts);
// Glasses and hats are modelled around the head's origin (a sphere of radius 0.24, its top at
// y = 0.24): put their object at the
// head's origin (local position 0, no rotation), below the head.
void BuildGlasses(Engine::SceneObject& glasses, int id);  // 2..8
void BuildHat(Engine::SceneObject& hat, int id);          // 2..5
// Bags are modelled around the body: put the object below the duck's "Body" at local position 0
// (it hangs at the right side or on the back, and moves with the body).
void BuildBag(Engine::SceneObject& bag, int id);  // 2..6
// A dish stands on its origin: put it on the table top (kTableTop in the table's space).
void BuildDish(Engine::SceneObject& dish, int id);  // 1..7
void BuildTable(Engine::SceneObject& table);
void BuildBed(Engine::SceneObject& bed);
void BuildShower(Engine::SceneObject& shower);
// The room: floor and walls. Returns the walls object, whose MeshRenderer shows the wallpaper.
Engine::SceneObject& BuildRoom(Engine::SceneObject& house);
void BuildPresent(Engine::SceneObject& present);

// Sizes the scene builder may place things by (in each object's own space, scale 1).
inline constexpr glm::vec3 kTableTop{0.0f, 0.56f, 0.0f};    // centre of the table top surface
inline constexpr glm::vec3 kBedTop{0.0f, 0.42f, 0.0f};      // centre of the mattress top
inline constexpr glm::vec3 kShowerHead{0.0f, 2.05f, 0.0f};  // where the rain starts
inline constexpr float kRoomHalfWidth = 3.0f;               // floor from -3..3 in x and z
inline constexpr float kRoomHeight = 5.0f;                  // walls at x = -3, x = +3 and z = +3

}  // namespace Game::Art
