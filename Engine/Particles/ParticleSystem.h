#pragma once
// ParticleSystem: emits simple particles (position, velocity, life) in the
// object's space. Play starts emitting; Stop stops emitting and lets the
// particles already alive finish. Simulated in OnFrame, headless too.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position;  // local to the object
        glm::vec3 velocity;
        float age;
        float life;
    };

    // Settings (scene data).
    float rate = 40.0f;     // particles per second while emitting
    float lifetime = 1.0f;  // seconds
    glm::vec3 velocity{0.0f, -3.0f, 0.0f};
    glm::vec3 velocityJitter{0.1f, 0.3f, 0.1f};
    glm::vec3 emitBox{0.3f, 0.0f, 0.3f};  // half extents of the emitter
    glm::vec3 gravity{0.0f};
    glm::vec4 color{0.6f, 0.8f, 1.0f, 0.8f};
    float size = 0.05f;  // metres
    bool playOnStart = false;
    bool stretch = true;  // drawn as streaks along the velocity (rain)
    size_t maxParticles = 512;

    void Play() { emitting_ = true; }
    void Stop() { emitting_ = false; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<Particle> particles_;
    float carry_ = 0.0f;  // fractional particles owed to the next frame
    bool emitting_ = false;
    uint32_t noise_ = 12345u;  // LCG state, unsigned so it wraps legally
};

}  // namespace Engine
