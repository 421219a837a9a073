/*
 * Ages and moves the live particles once a frame, removes the expired ones and then, while
 * emitting, spawns new ones from a fractional budget carried over between frames. Removal comes
 * before spawning, so freed places can be refilled in the same frame.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"

namespace Engine {

void ParticleSystem::OnStart() {
    particles_.reserve(maxParticles);
    if (playOnStart) Play();
}

void ParticleSystem::OnFrame() {
    const float dt = Time::FrameDelta();
    if (IsAlive()) FrameActivity::Note(FrameActivity::Motion::Full);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](auto& p) { return p.age >= p.life; }),
        particles_.end());
    if (!emitting_) return;
    // At rate 40 and dt 0.016 this adds 0.64: the first frame spawns nothing, the second reaches
    // 1.28, spawns one and keeps 0.28.
    carry_ += rate * dt;
    while (carry_ >= 1.0f && particles_.size() < maxParticles) {
        carry_ -= 1.0f;
        // NOTE: particles use their own stream of numbers so the game's seeded sequence is untouched.
        auto next = [this] {
            noise_ = noise_ * 1664525u + 1013904223u;
            return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        };
        Particle p;
        p.position = {next() * emitBox.x, next() * emitBox.y, next() * emitBox.z};
        p.velocity = velocity + glm::vec3(next() * velocityJitter.x, next() * velocityJitter.y,
                                          next() * velocityJitter.z);
        p.age = 0.0f;
        p.life = lifetime;
        particles_.push_back(p);
    }
    // More than 1 is left over when maxParticles ended the loop; the cut prevents a burst once
    // places free up.
    if (carry_ > 1.0f) carry_ = 1.0f;
}

}  // namespace Engine
