#pragma once
// The mini-games' models (same conventions as Art.h: metres, +y up, models
// face +z). Scene builders place them and add the logic.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/Texture.h"

namespace Game::Art {

// Target game: a ball of radius kBallRadius centred on the origin, in `color`
// with two crossed bands (so its spin shows); the bomb, a spiky dark ball of
// the same size with a lit fuse and a cross face; the striped booth behind,
// whose pink stripes are the camera's clear colour kBoothPink (as they look lit).
inline constexpr float kBallRadius = 0.45f;
inline constexpr uint32_t kBoothPink = 0xE3BDCD;
void BuildBall(Engine::SceneObject& ball, glm::vec4 color, glm::vec4 band);
void BuildBomb(Engine::SceneObject& bomb);
void BuildBooth(Engine::SceneObject& booth);

// Shooter: a chicken (about 0.8 m tall, standing on its origin), the duck's
// bubble (radius kBubbleRadius, centred) and the lane with its fences at
// x = +-kLaneFence, from z = -12 to 14.
inline constexpr float kBubbleRadius = 0.14f;
inline constexpr float kLaneFence = 3.0f;
void BuildChicken(Engine::SceneObject& chicken);
void BuildBubble(Engine::SceneObject& bubble);
void BuildLane(Engine::SceneObject& lane);

// Runner: a wooden crate kCrateSize big standing on its origin, and the
// scenery strip whose look repeats every kRunnerPeriod along z, from
// z = -20 to 170 of its own space.
inline constexpr glm::vec3 kCrateSize{1.3f, 0.9f, 0.9f};
inline constexpr float kRunnerPeriod = 50.0f;
void BuildCrate(Engine::SceneObject& crate);
void BuildRunnerScenery(Engine::SceneObject& strip);
// The scenery's part called `part` ("Crown", "Trunk", "Post", "Flower") as drawn far
// down the lane, a few pixels wide; none for the other parts.
Engine::MeshRef RunnerFarMesh(const std::string& part);
// The crate's "Box" and "Plank" as drawn far down the lane.
Engine::MeshRef CrateFarMesh(const std::string& part);

}  // namespace Game::Art
