/*
 * Runs a state machine over a shared graph and turns the current state into a transform for the
 * visual child. OnCreate copies the parameter values and makes this player's own behaviours, which
 * Advance then indexes without checks, so it has to run first. SetBool only stores a value;
 * transitions see it when Advance next tests them. ApplyMotion rebuilds the whole pose from a base
 * captured once, so motions never accumulate.
 */
#include "Engine/Animation/AnimationPlayer.h"

#include <cmath>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {
const std::string kNone;
}

void AnimationPlayer::OnCreate() {
    if (!graph) return;
    values_ = graph->initialValues;
    behaviours_.resize(graph->states.size());
    for (size_t s = 0; s < graph->states.size(); ++s)
        for (auto& make : graph->states[s].behaviours) behaviours_[s].push_back(make());
}

bool AnimationPlayer::HasParameter(std::string_view name) const {
    return graph && graph->ParameterIndex(name) >= 0;
}

void AnimationPlayer::SetBool(std::string_view name, bool value) {
    const int p = graph ? graph->ParameterIndex(name) : -1;
    if (p < 0 || static_cast<size_t>(p) >= values_.size()) {
        Log::Error("ANIMATION: " + Owner().Name() + " has no parameter " + std::string(name));
        return;
    }
    values_[static_cast<size_t>(p)] = value;
}

bool AnimationPlayer::GetBool(std::string_view name) const {
    const int p = graph ? graph->ParameterIndex(name) : -1;
    if (p < 0 || static_cast<size_t>(p) >= values_.size()) return false;
    return values_[static_cast<size_t>(p)];
}

const std::string& AnimationPlayer::CurrentState() const {
    return graph && state_ >= 0 ? graph->states[static_cast<size_t>(state_)].name : kNone;
}

const std::string& AnimationPlayer::CurrentMotion() const {
    return graph && state_ >= 0 ? graph->states[static_cast<size_t>(state_)].motion : kNone;
}

void AnimationPlayer::Enter(int state) {
    const size_t s = static_cast<size_t>(state);
    // Set before the callbacks, so a behaviour asking for CurrentState or StateTime in
    // OnStateEnter sees the new state at time 0.
    state_ = state;
    stateTime_ = 0.0f;
    enteredThisFrame_ = true;
    for (auto& b : behaviours_[s]) b->OnStateEnter(*this);
}

void AnimationPlayer::Advance(float dt) {
    if (!graph || graph->states.empty()) return;
    enteredThisFrame_ = false;
    // The first call enters the default state and still tests transitions below, so that state can
    // be left within the same frame.
    if (state_ < 0) Enter(graph->defaultState);

    for (const auto& t : graph->transitions) {
        // An any-state transition is skipped while its target is current; otherwise a condition
        // that stays true would restart the state every frame. A transition naming the same state
        // as from and to does restart it.
        if (t.from != state_ && !(t.from == AnimationGraph::kAnyState && t.to != state_)) continue;
        // Stays true for an empty condition list, so such a transition is taken at the first
        // chance.
        bool holds = true;
        for (const auto& c : t.conditions)
            if (values_[static_cast<size_t>(c.parameter)] != c.value) holds = false;
        if (!holds) continue;
        // Behaviours may load a scene or destroy us; the callbacks only touch our own lists.
        for (auto& b : behaviours_[static_cast<size_t>(state_)]) b->OnStateExit(*this);
        Enter(t.to);
        // At most one transition per call, the earliest added winning; parameters set by the new
        // state's OnStateEnter are tested next frame.
        break;
    }

    if (!enteredThisFrame_) {
        stateTime_ += dt;
        for (auto& b : behaviours_[static_cast<size_t>(state_)]) b->OnStateUpdate(*this);
    }
    ApplyMotion(dt);
}

bool AnimationPlayer::AtRest() const {
    if (!graph || state_ != graph->defaultState) return false;
    // The dot product is a squared length, so 1e-6 means within 0.001 units of home.
    return glm::dot(poseOffset_, poseOffset_) < 1e-6f && std::abs(poseYaw_) < 0.05f;
}

void AnimationPlayer::ApplyMotion(float dt) {
    SceneObject* v = visual.Get();
    if (!v) return;
    Transform& t = v->transform;
    // Home is whatever local transform the visual has on the first call; later outside changes to
    // it are overwritten.
    if (!basePoseTaken_) {
        basePoseTaken_ = true;
        basePosition_ = t.localPosition;
        baseRotation_ = t.localRotation;
        baseScale_ = t.localScale;
    }
    // Ease towards the state's pose (about 0.3 s to get there).
    glm::vec3 poseTarget{0.0f};
    float yawTarget = 0.0f;
    if (auto it = poses.find(CurrentState()); it != poses.end())
        if (SceneObject* anchor = it->second.anchor.Get()) {
            const glm::vec3 world = anchor->transform.TransformPoint(it->second.point);
            // Brings the anchor point into the owner's space, where the visual's local position
            // lives as its child; subtracting the base leaves an offset from home.
            const glm::mat4 toParent = glm::inverse(Owner().transform.WorldMatrix());
            poseTarget = glm::vec3(toParent * glm::vec4(world, 1.0f)) - basePosition_;
            yawTarget = it->second.yawDegrees;
        }
    // The exponential form makes easing independent of frame rate: 0.1 s covers about 63% of the
    // distance, whether in one step or ten.
    const float ease = 1.0f - std::exp(-dt * 10.0f);
    poseOffset_ += (poseTarget - poseOffset_) * ease;
    poseYaw_ += (yawTarget - poseYaw_) * ease;

    const std::string& motion = CurrentMotion();
    const float time = stateTime_;
    glm::vec3 offset{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    glm::vec3 scale{1.0f};
    constexpr float kTau = 6.2831853f;
    if (motion == "idle") {
        scale.y = 1.0f + 0.02f * std::sin(time * kTau * 0.5f);  // breathing
    } else if (motion == "bob") {
        euler.x = 18.0f * (0.5f + 0.5f * std::sin(time * kTau * 1.5f));  // peck towards the dish
    } else if (motion == "shake") {
        euler.z = 8.0f * std::sin(time * kTau * 4.0f);
        offset.y = 0.03f * std::abs(std::sin(time * kTau * 2.0f));
    } else if (motion == "sleep") {
        // Lies down on its side, turning about the middle of its body.
        const float settle = std::min(time / 0.6f, 1.0f);
        euler.z = -80.0f * settle;
        const glm::vec3 pivot{0.0f, 0.45f, 0.0f};
        // Turning about a pivot equals turning about the origin and then shifting by pivot minus
        // the turned pivot.
        offset = pivot - Transform::FromEuler(euler) * pivot;
        offset.y -= 0.12f * settle;
        scale.y = 1.0f + 0.03f * std::sin(time * kTau * 0.3f);
    } else if (motion == "spin") {
        // One turn, then held: at 0.6 s it is at 180 degrees and 0.15 up, and from 1.2 s it rests
        // at 360.
        euler.y = 360.0f * std::min(time / 1.2f, 1.0f);
        offset.y = 0.15f * std::sin(std::min(time / 1.2f, 1.0f) * 3.1415926f);
    } else if (motion == "squash") {
        // The wobble fades out: after 1 s decay is about 0.08, so the 0.18 stretch is down to
        // roughly 0.015.
        const float decay = std::exp(-time * 2.5f);
        scale = {1.0f + 0.18f * decay * std::sin(time * kTau * 3.0f),
                 1.0f - 0.18f * decay * std::sin(time * kTau * 3.0f),
                 1.0f + 0.18f * decay * std::sin(time * kTau * 3.0f)};
        euler.z = 10.0f * decay * std::sin(time * kTau * 2.0f);
    } else if (motion == "waddle") {
        euler.z = 10.0f * std::sin(time * kTau * 2.5f);
        offset.y = 0.05f * std::abs(std::sin(time * kTau * 2.5f));
    } else if (motion == "pulse") {
        scale = glm::vec3(1.0f + 0.04f * std::sin(time * kTau * 2.0f));
    }
    const glm::quat yaw = Transform::FromEuler({0.0f, poseYaw_, 0.0f});
    // The offset turns with the pose's yaw, so motions move relative to the way the look faces.
    t.localPosition = basePosition_ + poseOffset_ + yaw * offset;
    t.localRotation = baseRotation_ * yaw * Transform::FromEuler(euler);
    t.localScale = baseScale_ * scale;
}

}  // namespace Engine
