#pragma once
// The animation controllers of the duck and its props: which states the
// parameters lead to, their motions, and the timed behaviours on them.

#include "Engine/Animation/AnimationGraph.h"

namespace Game::AnimationGraphs {

// Idle, Cloth, Food, Wash, Sleep, Hit, Run; each entered while its parameter
// is on and left (back to Idle) once it is off.
Engine::AnimationGraphRef Duck();
Engine::AnimationGraphRef Table();
Engine::AnimationGraphRef Bed();
Engine::AnimationGraphRef Shower();
// The player's hands: Idle and Hit (with HandsHitBehavior), entered while "Hit" is on.
Engine::AnimationGraphRef Hands();
// The shooter's chickens: Idle, and Run (a waddle) while "Run" is on.
Engine::AnimationGraphRef Chicken();

}  // namespace Game::AnimationGraphs
