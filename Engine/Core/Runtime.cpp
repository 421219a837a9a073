#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"

// The frame, in order (Runtime::Frame):
//   1. start pending components (OnStart)
//   2. fixed steps: OnPhysicsStep, then the systems' OnFixedStep (physics,
//      collision and trigger callbacks); 0.02 s each, at most 8 a frame
//   3. input: systems' OnInput (UI clicks, pointer events, object touches)
//   4. main-thread executor actions
//   5. start pending components again, so an object shown by a click starts now
//   6. OnFrame
//   7. routines (waits in game time)
//   8. animation: systems' OnAnimate
//   9. render: systems' OnRender (the render system draws here, so what it
//      shows is this frame's state, never a freshly built scene's defaults)
//  10. late frame: systems' OnFrameEnd (work that is not drawing: the ad pump)
//  11. end of frame: pending destroys, then a requested scene load; a newly
//      loaded scene is first drawn after its components have started.
//
// Lifecycle of a component: OnCreate (when created on an active object, or when
// its object is first activated; during a build scope, when the scope closes),
// OnActivate/OnDeactivate with the hierarchy, OnStart once before its first
// OnFrame, OnDestroyed at the flush or when its scene is unloaded.

namespace Engine {

Runtime* Runtime::current_ = nullptr;

double Time::Elapsed() {
    return Runtime::Current().Elapsed();
}
float Time::FrameDelta() {
    return Runtime::Current().FrameDelta();
}
uint64_t Time::FrameCount() {
    return Runtime::Current().FrameCount();
}

Runtime::Runtime() {
    assert(!current_ && "one Runtime at a time");
    current_ = this;
    components_.reserve(1024);
    runnable_.reserve(1024);
    snapshot_.reserve(1024);
}

Runtime::~Runtime() {
    tearingDown_ = true;
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();  // a stopped one is already gone
    routines_.clear();
    // Everything goes, kept objects too.
    std::vector<SceneObject*> all;
    for (auto& root : roots_) CollectForTeardown(*root, all);
    for (SceneObject* o : all)
        for (auto& c : o->Components())
            if (c->created) c->OnDestroyed();
    // NOTE: systems are not told at teardown; they may already be gone.
    roots_.clear();
    components_.clear();
    runnable_.clear();
    MainThreadExecutor::Clear();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    assert(current_ && "no Runtime");
    return *current_;
}

bool Runtime::Exists() {
    return current_ != nullptr;
}

// ---- Scenes -------------------------------------------------------------------

void Runtime::RegisterScene(int index, std::string name, SceneBuilder build) {
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.index == index; }),
                  scenes_.end());
    scenes_.push_back({index, std::move(name), std::move(build)});
}

const SceneEntry* Runtime::FindScene(int index) const {
    for (auto& s : scenes_)
        if (s.index == index) return &s;
    return nullptr;
}

const SceneEntry* Runtime::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Runtime::LoadSceneNow(int index) {
    const SceneEntry* entry = FindScene(index);
    if (!entry) {
        Log::Error("SCENE: no scene with build index " + std::to_string(index));
        return false;
    }
    return LoadEntry(*entry);
}

bool Runtime::LoadSceneNow(std::string_view name) {
    const SceneEntry* entry = FindScene(name);
    if (!entry) {
        Log::Error("SCENE: no scene named " + std::string(name));
        return false;
    }
    return LoadEntry(*entry);
}

bool Runtime::LoadEntry(const SceneEntry& entry) {
    // Copies: the registry may change while unloading or building.
    const SceneBuilder build = entry.build;
    const int index = entry.index;
    std::string name = entry.name;
    UnloadScene();
    activeIndex_ = index;
    activeName_ = std::move(name);
    BeginBuild();
    build();
    EndBuild();
    return true;
}

void Runtime::RequestLoad(int index) {
    loadIndex_ = index;
    loadName_.reset();
}

void Runtime::RequestLoad(std::string_view name) {
    loadName_ = std::string(name);
    loadIndex_.reset();
}

void Runtime::UnloadScene() {
    std::vector<SceneObject*> doomed;
    // NOTE: OnDestroyed may create objects; they go with the scene too, so
    // collect again until no new one turns up.
    for (size_t done = 0;;) {
        std::vector<SceneObject*> all;
        for (size_t i = 0; i < roots_.size(); ++i)
            if (!roots_[i]->keepOnLoad) CollectForTeardown(*roots_[i], all);
        const size_t before = doomed.size();
        for (SceneObject* o : all)
            if (!o->destroying_) {
                o->destroying_ = true;
                doomed.push_back(o);
            }
        if (doomed.size() == before) break;
        for (; done < doomed.size(); ++done)
            // Index loop: a handler may add components.
            for (size_t i = 0; i < doomed[done]->components_.size(); ++i) {
                Component& c = *doomed[done]->components_[i];
                c.destroying = true;
                if (c.activeNotified) {
                    c.activeNotified = false;
                    c.OnDeactivate();
                }
                if (c.created) c.OnDestroyed();
            }
    }
    for (SceneObject* o : doomed) {
        for (System* s : systems_) s->OnObjectDestroyed(*o);
        for (auto& c : o->components_) Forget(*c);
    }
    // Routines of the unloaded components end now.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [this](RoutineEntry& r) {
                                       if (!r.handle) return true;  // stopped already
                                       auto* owner = static_cast<Component*>(ObjectDb::Lookup(r.owner));
                                       if (owner && !owner->destroying) return false;
                                       DestroyRoutine(r.handle);
                                       return true;
                                   }),
                    routines_.end());
    std::erase_if(components_, [](Component* c) { return c->destroying; });
    std::erase_if(runnable_, [](Component* c) { return c->destroying; });
    for (SceneObject* o : doomed) {
        o->Retire();
        for (auto& c : o->components_) c->Retire();
    }
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](auto& r) { return !r->keepOnLoad; }),
                 roots_.end());
}

// ---- Objects ------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name), parent);
    SceneObject& ref = *object;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

std::unique_ptr<SceneObject> Runtime::TakeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

SceneObject& Runtime::Spawn(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                            SceneObject* parent) {
    BeginBuild();
    SceneObject& object = CreateObject(recipe.name, parent);
    object.transform.SetPosition(position);
    object.transform.SetRotation(rotation);
    if (recipe.build) recipe.build(object);
    EndBuild();
    return object;
}

void Runtime::Destroy(SceneObject& object) {
    if (object.destroying_) return;
    std::vector<SceneObject*> tree;
    CollectForTeardown(object, tree);
    for (SceneObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->Components()) c->destroying = true;
    }
    destroyObjects_.push_back(Ref<SceneObject>(object));
}

void Runtime::Destroy(Component& component) {
    if (component.destroying) return;
    component.destroying = true;
    destroyComponents_.push_back(Ref<Component>(component));
}

void Runtime::KeepOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    root->keepOnLoad = true;
}

void Runtime::CollectForTeardown(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.Children()) CollectForTeardown(*child, out);
}

// ---- Finds ------------------------------------------------------------------

namespace {
template <typename Pred>
SceneObject* FindActive(const std::vector<std::unique_ptr<SceneObject>>& nodes, Pred&& pred) {
    for (auto& n : nodes) {
        if (!n->ActiveSelf() || n->Destroying()) continue;
        if (pred(*n)) return n.get();
        if (SceneObject* hit = FindActive(n->Children(), pred)) return hit;
    }
    return nullptr;
}

template <typename Pred>
void FindAllActive(const std::vector<std::unique_ptr<SceneObject>>& nodes, Pred&& pred,
                   std::vector<SceneObject*>& out) {
    for (auto& n : nodes) {
        if (!n->ActiveSelf() || n->Destroying()) continue;
        if (pred(*n)) out.push_back(n.get());
        FindAllActive(n->Children(), pred, out);
    }
}

void FindAllNamed(const std::vector<std::unique_ptr<SceneObject>>& nodes, std::string_view name,
                  std::vector<SceneObject*>& out) {
    for (auto& n : nodes) {
        if (n->Destroying()) continue;
        if (n->Name() == name) out.push_back(n.get());
        FindAllNamed(n->Children(), name, out);
    }
}
}  // namespace

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    return FindActive(roots_, [tag](const SceneObject& o) { return o.Tag() == tag; });
}

void Runtime::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    FindAllActive(
        roots_, [tag](const SceneObject& o) { return o.Tag() == tag; }, out);
}

SceneObject* Runtime::FindByName(std::string_view name) const {
    return FindActive(roots_, [name](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Runtime::FindPath(std::string_view path, std::vector<std::string>* ambiguous) const {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<SceneObject*> matches;
    if (slash == std::string_view::npos) {
        FindAllNamed(roots_, first, matches);
    } else {
        for (auto& r : roots_)
            if (!r->Destroying() && r->Name() == first) matches.push_back(r.get());
        // A path may also start below the roots: fall back to any object with that name.
        if (matches.empty()) FindAllNamed(roots_, first, matches);
        if (matches.size() > 1) {
            std::vector<SceneObject*> resolved;
            for (SceneObject* m : matches)
                if (m->FindPath(path.substr(slash + 1))) resolved.push_back(m);
            matches = resolved;
        }
    }
    if (matches.size() > 1) {
        if (ambiguous)
            for (SceneObject* m : matches) ambiguous->push_back(m->Path());
        return nullptr;
    }
    if (matches.empty()) return nullptr;
    return slash == std::string_view::npos ? matches[0] : matches[0]->FindPath(path.substr(slash + 1));
}

// ---- Lifecycle ------------------------------------------------------------------

void Runtime::NotifyComponentAdded(Component& component) {
    components_.push_back(&component);
    if (component.WantsFrame()) runnable_.push_back(&component);
    for (System* s : systems_) s->OnComponentAdded(component);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(Ref<Component>(component));
        return;
    }
    if (component.Owner().ActiveInHierarchy()) Awake(component);
}

void Runtime::Awake(Component& c) {
    if (c.created || c.destroying) return;
    c.created = true;
    c.OnCreate();
    if (c.destroying || !c.Owner().ActiveInHierarchy()) return;
    if (c.Enabled() && !c.activeNotified) {
        c.activeNotified = true;
        c.OnActivate();
    }
    if (!c.started) pendingStart_.push_back(Ref<Component>(c));
}

void Runtime::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Awake in creation order; OnCreate may create more (they join the queue).
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (c && c->Owner().ActiveInHierarchy()) Awake(*c);
    }
    pendingAwake_.clear();
}

void Runtime::NotifyActiveChanged(SceneObject& object, bool nowActive) {
    if (nowActive) {
        ActivateTree(object);
    } else {
        DeactivateTree(object);
    }
}

void Runtime::ActivateTree(SceneObject& object) {
    // NOTE: the whole chain, not only this object: a sibling's handler may have hidden the parent.
    if (!object.ActiveInHierarchy()) return;
    // Index loops: handlers may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroying) continue;
        if (!c.created) {
            if (buildDepth_ == 0) Awake(c);  // inside a build the scope's end awakes it
            continue;
        }
        if (c.Enabled() && !c.activeNotified) {
            c.activeNotified = true;
            c.OnActivate();
        }
        if (!c.started) pendingStart_.push_back(Ref<Component>(c));
        if (!object.ActiveInHierarchy()) return;  // a handler hid it again
    }
    for (size_t i = 0; i < object.children_.size(); ++i) ActivateTree(*object.children_[i]);
}

void Runtime::DeactivateTree(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.activeNotified) {
            c.activeNotified = false;
            c.OnDeactivate();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DeactivateTree(*object.children_[i]);
}

void Runtime::NotifyEnabledChanged(Component& c, bool nowEnabled) {
    if (!c.created || c.destroying || !c.Owner().ActiveInHierarchy()) return;
    if (nowEnabled && !c.activeNotified) {
        c.activeNotified = true;
        c.OnActivate();
        if (!c.started) pendingStart_.push_back(Ref<Component>(c));
    } else if (!nowEnabled && c.activeNotified) {
        c.activeNotified = false;
        c.OnDeactivate();
    }
}

void Runtime::StartPending() {
    // Components that are not ready yet (hidden, disabled) are queued again
    // when they become active.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started || !c->created || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->OnStart();
    }
    pendingStart_.clear();
}

void Runtime::DeliverTouch(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.started && c.IsActiveAndEnabled()) c.OnTouch();
    }
}

template <typename Fn>
void Runtime::ForEachRunnable(Fn&& fn) {
    snapshot_.assign(runnable_.begin(), runnable_.end());
    for (Component* c : snapshot_)
        if (c->started && c->WantsFrame() && c->IsActiveAndEnabled()) fn(*c);
}

// ---- Routines -------------------------------------------------------------------

void Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (owner.destroying) {
        h.destroy();
        return;
    }
    h.resume();  // runs to its first wait
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner.Id(), h, frameCount_});
}

void Runtime::StopRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r.owner == owner.Id() && r.handle) {
            DestroyRoutine(r.handle);
            r.handle = {};
        }
}

void Runtime::DestroyRoutine(Routine::Handle h) {
    // NOTE: the routine being resumed cannot be freed under its own feet; it goes when it suspends.
    if (h == running_) {
        stopRunning_ = true;
        return;
    }
    h.destroy();
}

void Runtime::RunRoutines(float dt) {
    // Index loop: a resumed routine may start another one.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.handle) continue;
        auto* owner = static_cast<Component*>(ObjectDb::Lookup(r.owner));
        if (!owner || owner->destroying) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        if (r.startFrame == frameCount_) continue;  // started this frame: its wait begins next frame
        auto& promise = r.handle.promise();
        promise.waited += dt;
        if (promise.waited + 1e-6f < promise.wait) continue;
        Routine::Handle h = r.handle;
        running_ = h;
        stopRunning_ = false;
        h.resume();
        running_ = {};
        if (stopRunning_ || h.done()) {
            h.destroy();
            // NOTE: a scene loaded by the routine may have dropped or moved its entry.
            for (auto& e : routines_)
                if (e.handle == h) e.handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.handle; }),
                    routines_.end());
    // The pacing wakes for the next routine due (game time runs at the real time's pace).
    for (const RoutineEntry& r : routines_) {
        const auto& promise = r.handle.promise();
        FrameActivity::WakeIn(static_cast<double>(promise.wait - promise.waited));
    }
}

// ---- Systems ------------------------------------------------------------------

void Runtime::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    for (Component* c : components_) system->OnComponentAdded(*c);
}

void Runtime::Forget(Component& component) {
    for (System* s : systems_) s->OnComponentRemoved(component);
}

void Runtime::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- The frame ------------------------------------------------------------------

void Runtime::Frame(float dt) {
    frameDelta_ = dt;
    ++frameCount_;

    StartPending();

    fixedAccumulator_ += dt;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
        inFixedStep_ = true;
        ForEachRunnable([](Component& c) { c.OnPhysicsStep(); });
        for (System* s : systems_) s->OnFixedStep(Time::kFixedStep);
        inFixedStep_ = false;
    }
    // Too far behind: drop the backlog rather than spiral.
    if (steps == Time::kMaxFixedStepsPerFrame && fixedAccumulator_ > Time::kFixedStep)
        fixedAccumulator_ = 0.0;

    for (System* s : systems_) s->OnInput();
    MainThreadExecutor::RunPending();
    StartPending();

    ForEachRunnable([](Component& c) { c.OnFrame(); });
    elapsed_ += dt;
    RunRoutines(dt);
    for (System* s : systems_) s->OnAnimate(dt);
    for (System* s : systems_) s->OnRender();
    for (System* s : systems_) s->OnFrameEnd();

    FlushDestroys();
    if (loadIndex_ || loadName_) {
        const std::optional<int> index = loadIndex_;
        const std::optional<std::string> name = loadName_;
        loadIndex_.reset();
        loadName_.reset();
        if (index) {
            LoadSceneNow(*index);
        } else {
            LoadSceneNow(*name);
        }
    }
}

void Runtime::FlushDestroys() {
    // Destroys requested by OnDestroyed handlers run in the same flush.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->activeNotified) {
                c->activeNotified = false;
                c->OnDeactivate();
            }
            if (c->created) c->OnDestroyed();
            Forget(*c);
            SceneObject& owner = c->Owner();
            std::erase(components_, c);
            std::erase(runnable_, c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
}

void Runtime::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectForTeardown(object, tree);
    // NOTE: handlers may add children or components to the dying tree; those go with it.
    for (size_t done = 0;;) {
        for (; done < tree.size(); ++done)
            for (size_t i = 0; i < tree[done]->components_.size(); ++i) {
                Component& c = *tree[done]->components_[i];
                c.destroying = true;
                if (c.activeNotified) {
                    c.activeNotified = false;
                    c.OnDeactivate();
                }
                if (c.created) c.OnDestroyed();
            }
        std::vector<SceneObject*> all;
        CollectForTeardown(object, all);
        for (SceneObject* o : all)
            if (!o->destroying_) {
                o->destroying_ = true;
                tree.push_back(o);
            }
        if (done == tree.size()) break;
    }
    for (SceneObject* o : tree) {
        for (System* s : systems_) s->OnObjectDestroyed(*o);
        for (auto& c : o->components_) Forget(*c);
    }
    std::erase_if(components_, [](Component* c) { return c->Owner().Destroying(); });
    std::erase_if(runnable_, [](Component* c) { return c->Owner().Destroying(); });
    for (SceneObject* o : tree) {
        o->Retire();
        for (auto& c : o->components_) c->Retire();
    }
    if (SceneObject* parent = object.Parent()) {
        parent->RemoveChild(&object);
    } else {
        TakeRoot(&object);  // the returned owner frees it
    }
}

}  // namespace Engine
