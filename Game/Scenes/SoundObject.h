#pragma once
// The sound service's object, placed in every scene that can be shown first
// (it destroys itself when a service is already alive).

#include "Engine/Core/SceneObject.h"

namespace Game {

Engine::SceneObject& BuildSoundObject();

}  // namespace Game
