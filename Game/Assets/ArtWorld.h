#pragma once
// The walk-around world's look: the garden's pieces, built from procedural
// meshes. Each function adds only what is drawn below the given object; the
// scene builder owns names, tags, colliders and bodies. Every model stands on
// its object's origin (metres, +y up) unless stated.

#include <glm/glm.hpp>

#include "Engine/Core/SceneObject.h"

namespace Game::Art {

// The lawn: a square `size` wide centred on the origin, its top at y = 0.
void BuildLawn(Engine::SceneObject& lawn, float size);
// A flat gravel path from `from` to `to` (on the ground, xz), `width` wide.
void BuildPath(Engine::SceneObject& parent, glm::vec2 from, glm::vec2 to, float width);
// A picket fence round a square of half width `half` (a few pieces a side).
void BuildFence(Engine::SceneObject& fence, float half);
// A round tree, `height` metres tall; its trunk is about 0.2 m in radius.
void BuildTree(Engine::SceneObject& tree, float height, int kind);
// The duck's house from outside: a cottage kHouseSize wide, door facing -z.
void BuildCottage(Engine::SceneObject& house);
inline constexpr glm::vec3 kHouseSize{4.4f, 2.6f, 3.6f};  // walls, without the roof
// A wooden crate `size` on a side, centred on its origin.
void BuildCrate(Engine::SceneObject& crate, float size);
// A beach ball of `radius`, centred on its origin.
void BuildBall(Engine::SceneObject& ball, float radius, int kind);
// A pond of `radius` with a rim of pebbles, flat on the ground.
void BuildPond(Engine::SceneObject& pond, float radius);
// A row of round bushes with pink blossoms along x, `length` long, on the ground.
void BuildFlowerBed(Engine::SceneObject& bed, float length);
// A puffy cloud about 3 x `size` wide (it casts no shadow).
void BuildCloud(Engine::SceneObject& cloud, float size);
// The player's two hands, seen from behind, around the object's origin.
void BuildHands(Engine::SceneObject& hands);
// A thrown pebble of `radius`, centred on its origin.
void BuildPebble(Engine::SceneObject& pebble, float radius);

}  // namespace Game::Art
