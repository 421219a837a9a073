#pragma once
// TEMPORARY stand-in for the physics system (replaced by the real one on merge).
#include "Engine/Core/Runtime.h"

namespace Engine {
class PhysicsSystem : public System {};
}  // namespace Engine
