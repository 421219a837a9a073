#pragma once
// Button and toggle listeners are signals (Engine/Core/Signal.h).

#include "Engine/Core/Signal.h"

namespace Engine {

template <typename... Args>
using Listeners = Signal<Args...>;

}  // namespace Engine
