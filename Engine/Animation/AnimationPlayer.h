#pragma once
// AnimationPlayer: plays an AnimationGraph on its object. Parameters are
// named bools; the state machine advances in the frame's animation phase
// (AnimationSystem). The current state's motion is applied to `visual`
// (a child holding the look), so the object's own transform stays the game's.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

class AnimationPlayer : public Component {
public:
    AnimationGraphRef graph;
    Ref<SceneObject> visual;  // optional: the child the motion moves

    // Where the look goes while a state plays (scene data): a point in an
    // anchor object's space and a turn about the vertical axis. The look
    // eases there on entering the state and back home when it ends.
    struct Pose {
        Ref<SceneObject> anchor;
        glm::vec3 point{0.0f};
        float yawDegrees = 0.0f;
    };
    std::map<std::string, Pose, std::less<>> poses;

    // Unknown names log an error once and do nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    const std::string& CurrentState() const;
    const std::string& CurrentMotion() const;
    float StateTime() const { return stateTime_; }
    // In the graph's default state with the look back home: only its rest motion plays.
    bool AtRest() const;

    void OnCreate() override;
    bool WantsFrame() const override { return false; }
    // Animation phase: transitions, then the state's behaviours, then the motion.
    void Advance(float dt);

private:
    void Enter(int state);
    void ApplyMotion(float dt);

    std::vector<bool> values_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
    int state_ = -1;
    float stateTime_ = 0.0f;
    bool enteredThisFrame_ = false;
    bool basePoseTaken_ = false;
    glm::vec3 basePosition_{0.0f};
    glm::quat baseRotation_{1, 0, 0, 0};
    glm::vec3 baseScale_{1.0f};
    glm::vec3 poseOffset_{0.0f};  // eased offset of the look towards the state's pose
    float poseYaw_ = 0.0f;
};

}  // namespace Engine
