#pragma once
// AudioSystem: moves the audio bookkeeping on with the frame's game time.
// Add one to the Runtime (runtime.AddSystem(&audioSystem)).

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class AudioSystem : public System {
public:
    void OnAnimate(float dt) override { Audio::Advance(dt); }
};

}  // namespace Engine
