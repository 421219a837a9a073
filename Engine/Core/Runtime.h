#pragma once
// Runtime: the object tree, scene loading and the frame loop.
//
// Sections: scene registry and templates · the Scene facade used by game code ·
// engine systems (hooks for UI, physics, animation, rendering) · Runtime.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Engine {

// ---- Scene registry and templates -----------------------------------------

using SceneBuilder = std::function<void()>;

struct SceneEntry {
    int index = 0;
    std::string name;
    SceneBuilder build;
};

// A recipe that builds an object; Spawn runs it.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// ---- Engine systems -------------------------------------------------------

// A subsystem with hooks into the frame (UI input, physics, rendering...).
class System {
public:
    virtual ~System() = default;
    virtual void OnFixedStep(float /*step*/) {}  // after the behaviours' OnPhysicsStep
    virtual void OnInput() {}
    virtual void OnAnimate(float /*dt*/) {}
    virtual void OnRender() {}
    // After drawing, before the end-of-frame flush: work that is not drawing
    // (the ad network's pump).
    virtual void OnFrameEnd() {}
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
    // Systems keep lists of the components they serve: every component is
    // announced once when it is added to an object (and, to a system added
    // later, when the system is added), and once more just before it is freed.
    virtual void OnComponentAdded(Component& /*component*/) {}
    virtual void OnComponentRemoved(Component& /*component*/) {}
};

// ---- Runtime -------------------------------------------------------------------

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Scenes.
    void RegisterScene(int index, std::string name, SceneBuilder build);
    const SceneEntry* FindScene(int index) const;
    const SceneEntry* FindScene(std::string_view name) const;
    // Loads a scene at once (startup, tests, the scenario runner): everything
    // not kept on load is destroyed, the builder runs, components are awoken.
    bool LoadSceneNow(int index);
    bool LoadSceneNow(std::string_view name);
    // Game code: the load happens at the end of the frame.
    void RequestLoad(int index);
    void RequestLoad(std::string_view name);
    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneIndex() const { return activeIndex_; }

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& Spawn(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                       SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void KeepOnLoad(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    // Finds (active objects only, not those marked for destruction).
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    SceneObject* FindByName(std::string_view name) const;
    // Lookups for tools: inactive objects too. A bare name matching several
    // objects sets `ambiguous` with their paths.
    SceneObject* FindPath(std::string_view path, std::vector<std::string>* ambiguous = nullptr) const;

    // Building: while a scope is open, new components wait to be awoken
    // until the outermost scope closes (so builders can set their fields).
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Routines.
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);

    // Systems are not owned.
    void AddSystem(System* system);
    void RemoveSystem(System* system);

    // One frame of `dt` seconds of game time (see Runtime.cpp for the order).
    void Frame(float dt);

    // Time.
    float FrameDelta() const { return inFixedStep_ ? Time::kFixedStep : frameDelta_; }
    double Elapsed() const { return elapsed_; }
    uint64_t FrameCount() const { return frameCount_; }
    // How far game time is into the next fixed step (0..1), for drawing between steps.
    float FixedStepFraction() const {
        return static_cast<float>(std::clamp(fixedAccumulator_ / Time::kFixedStep, 0.0, 1.0));
    }

    // Called by SceneObject / Component.
    void NotifyComponentAdded(Component& component);
    void NotifyActiveChanged(SceneObject& object, bool nowActive);
    void NotifyEnabledChanged(Component& component, bool nowEnabled);
    // Delivers a touch to every enabled component of the object.
    void DeliverTouch(SceneObject& object);

    // Every live component in creation order (engine systems iterate it).
    const std::vector<Component*>& AllComponents() const { return components_; }

private:
    friend class SceneObject;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
    void AddRoot(std::unique_ptr<SceneObject> object) { roots_.push_back(std::move(object)); }
    void StartPending();
    void Awake(Component& component);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void RunRoutines(float dt);
    void DestroyRoutine(Routine::Handle h);
    void FlushDestroys();
    void Forget(Component& component);
    void DestroyNow(SceneObject& object);
    void CollectForTeardown(SceneObject& object, std::vector<SceneObject*>& out);
    void UnloadScene();
    bool LoadEntry(const SceneEntry& entry);
    template <typename Fn>
    void ForEachRunnable(Fn&& fn);

    static Runtime* current_;

    std::vector<SceneEntry> scenes_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> runnable_;  // those whose OnFrame/OnPhysicsStep are called
    std::vector<Component*> snapshot_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<System*> systems_;

    struct RoutineEntry {
        ObjectId owner;
        Routine::Handle handle;
        uint64_t startFrame;
    };
    std::vector<RoutineEntry> routines_;
    Routine::Handle running_{};  // the routine being resumed
    bool stopRunning_ = false;   // it was stopped while it ran

    std::optional<int> loadIndex_;
    std::optional<std::string> loadName_;
    std::string activeName_;
    int activeIndex_ = -1;

    int buildDepth_ = 0;
    bool tearingDown_ = false;
    bool inFixedStep_ = false;
    float frameDelta_ = 0.0f;
    double elapsed_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
};

// The facade game code uses (forwards to Runtime::Current()).
struct Scene {
    static SceneObject* FindWithTag(std::string_view tag) { return Runtime::Current().FindWithTag(tag); }
    static SceneObject* Find(std::string_view name) { return Runtime::Current().FindByName(name); }
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
        return Runtime::Current().CreateObject(std::move(name), parent);
    }
    static SceneObject& Spawn(const Template& recipe, const glm::vec3& position, const glm::quat& rotation) {
        return Runtime::Current().Spawn(recipe, position, rotation);
    }
    static void Destroy(SceneObject& object) { Runtime::Current().Destroy(object); }
    static void Destroy(Component& component) { Runtime::Current().Destroy(component); }
    static void KeepOnLoad(SceneObject& object) { Runtime::Current().KeepOnLoad(object); }
    static void Load(int index) { Runtime::Current().RequestLoad(index); }
    static void Load(std::string_view name) { Runtime::Current().RequestLoad(name); }
    static const std::string& ActiveName() { return Runtime::Current().ActiveSceneName(); }
    static int ActiveIndex() { return Runtime::Current().ActiveSceneIndex(); }
};

// Opens a build scope for its lifetime.
class BuildScope {
public:
    BuildScope() { Runtime::Current().BeginBuild(); }
    ~BuildScope() { Runtime::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace Engine
