/*
 * Turns the motion name and state time of the nearest animation player into eye height and
 * floating "z"s, anew on each frame. OnStart finds the player once; OnFrame then asks EyeOpening
 * for the lid height and places the "z"s in world space. The public sleepy flag is set from
 * outside, by DuckMood.
 */
#include "Game/Assets/ArtDuckFace.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/MeshRenderer.h"

namespace Game::Art {

void DuckFace::OnStart() {
    // The player sits on the duck's object, above its look.
    for (Engine::SceneObject* o = &Owner(); o; o = o->Parent())
        if (auto* p = o->GetComponent<Engine::AnimationPlayer>()) {
            player_ = p;
            break;
        }
}

// Sleep and squash take precedence over the blink. Falling asleep closes the eyes over 0.4 s: at
// 0.2 s they are at 1 - 0.5 * 0.9 = 0.55, and they stop at 0.1, so the scale never reaches zero.
float DuckFace::EyeOpening(const std::string& motion, float stateTime, float lifeTime) {
    if (motion == "sleep") return stateTime < 0.4f ? 1.0f - stateTime / 0.4f * 0.9f : 0.1f;
    if (motion == "squash") return stateTime < 0.5f ? 0.25f : 1.0f;
    // The blink closes each period, so a duck that has just appeared has its eyes open.
    const float phase = std::fmod(lifeTime, kBlinkEvery);
    return phase > kBlinkEvery - kBlinkLength ? 0.1f : 1.0f;
}

void DuckFace::OnFrame() {
    life_ += Engine::Time::FrameDelta();
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Rest);  // blinks, floating "z"s
    const Engine::AnimationPlayer* player = player_.Get();
    static const std::string kIdle = "idle";
    const std::string& motion = player ? player->CurrentMotion() : kIdle;
    const float stateTime = player ? player->StateTime() : 0.0f;

    float open = EyeOpening(motion, stateTime, life_);
    // The smaller value wins, so a sleepy duck still blinks down to 0.1 instead of being held at
    // 0.45.
    if (sleepy && motion != "sleep") open = std::min(open, kSleepyEyes);
    for (auto* eye : {eyeL.Get(), eyeR.Get()})
        if (eye) eye->transform.localScale = glm::vec3(1.0f, open, 1.0f);

    // The "z"s rise straight up in the world and face the camera, however the duck lies.
    const bool asleep = motion == "sleep" && stateTime > 0.6f;
    Engine::SceneObject* h = head.Get();
    const Engine::Camera* camera = asleep ? Engine::Camera::Main() : nullptr;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* z = sleepZ[i].Get();
        if (!z) continue;
        if (z->ActiveSelf() != asleep) z->SetActive(asleep);
        if (!asleep || !h) continue;
        // The three start a third of a cycle apart: at stateTime 0.9 their t is 0.5, 0.83 and
        // 0.17.
        const float t = std::fmod(stateTime + i * kZCycle / 3.0f, kZCycle) / kZCycle;  // 0..1
        const float size = h->transform.LossyScale().y;
        const glm::vec3 base = h->transform.Position() + glm::vec3(0.12f, 0.2f, 0.0f) * size;
        z->transform.SetPosition(base + glm::vec3(0.1f * std::sin(t * 6.2832f), 0.55f * t, 0.0f) * size);
        if (camera) z->transform.SetRotation(camera->GetTransform().Rotation());
        // Past t = 0.8 the size runs down to 0, which hides the jump back to the head when t
        // wraps.
        const float grow = (0.5f + 0.7f * t) * (t > 0.8f ? (1.0f - t) / 0.2f : 1.0f);
        z->transform.localScale = glm::vec3(grow * 1.5f);
    }
}

}  // namespace Game::Art
