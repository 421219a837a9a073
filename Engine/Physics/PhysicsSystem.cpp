/*
 * Mirrors the scene's bodies and colliders in a Bullet world, steps it and reports which pairs
 * began to touch. Add and Remove keep the entries; each fixed step runs Refresh (scene to Bullet),
 * stepSimulation, WriteBack (Bullet to scene) and FindContacts, in that order, before handlers are
 * called. A solid collider on or below a live body becomes part of that body's shape, while
 * triggers and static colliders get a collision object of their own. Ray casts bypass Bullet and
 * test the colliders at their drawn poses, which are blended between steps.
 */
#include "Engine/Physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

namespace {

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes x, y, z, w while glm's takes w first, hence the different orders here
// and in ToGlm.
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform Pose(glm::vec3 p, glm::quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

// NOTE: a contact lasts while Bullet keeps contact points for the pair: from
// when the surfaces come within ~2 cm (its breaking threshold) until they are
// that far apart again. So a contact begins as the bodies meet (before the
// solver slows them) and a resting body's jitter does not begin it again.
// A move by code longer than this in one step is drawn as a jump, not a slide (m).
constexpr float kSnap = 1.0f;

// The owner is checked as well as the component, so a body or collider leaves the simulation at
// the next Refresh once its object is marked for destruction.
bool Live(const Component& c) {
    return c.Created() && !c.Destroying() && !c.Owner().Destroying() && c.IsActiveAndEnabled();
}

// Bullet's damping factor d for a per-second drag: v *= (1 - d)^dt equals v /= 1 + drag·dt.
float Damping(float drag, float dt) {
    // The negated test also sends NaN to zero. Drag 1 with dt 0.02 gives 1 - (1/1.02)^50, about
    // 0.63, and Bullet's (1 - 0.63)^0.02 brings back about 1/1.02 for the step.
    if (!(drag > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

glm::vec3 FreeAxes(glm::bvec3 frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

// What a Bullet shape is made from, to tell when it must be made again.
struct Dims {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 size{0.0f};
    int axis = 0;
    // NOTE: sizes come through the world matrix, whose rounding changes as the body turns.
    bool operator==(const Dims& o) const {
        if (kind != o.kind || axis != o.axis) return false;
        // The tolerance is absolute up to a size of 1 and relative above it: 0.5 may differ by
        // 1e-5 and 10 by 1e-4 before the shape is made again.
        for (int i = 0; i < 3; ++i)
            if (std::abs(size[i] - o.size[i]) > 1e-5f * std::max(1.0f, std::abs(size[i]))) return false;
        return true;
    }
};

// Child poses within a body, equal up to rounding.
bool Near(const btTransform& a, const btTransform& b) {
    // Origins must agree within a micrometre. The dot product is taken without its sign because q
    // and -q are the same rotation.
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// The axis matters for a capsule alone; it is zeroed for the other kinds so that it cannot cause a
// rebuild.
Dims DimsOf(const ColliderShape& s) {
    Dims d;
    d.kind = s.kind;
    d.size = s.kind == ColliderShape::Kind::Box ? s.halfExtents : glm::vec3(s.radius, s.halfLength, 0.0f);
    d.axis = s.kind == ColliderShape::Kind::Capsule ? s.axis : 0;
    return d;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    constexpr float kMin = 1e-3f;  // NOTE: Bullet misbehaves with empty shapes
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(s.halfExtents, glm::vec3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // btBoxShape takes the margin out of its extents, so a thin box needs a smaller one
            // than the usual 0.04: a smallest half extent of 0.02 gives 0.01.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMin));
        case ColliderShape::Kind::Capsule: {
            // Bullet measures a capsule's length between the centres of its caps, which is twice
            // halfLength and leaves the radius out.
            const float r = std::max(s.radius, kMin), length = 2.0f * s.halfLength;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
            return std::make_unique<btCapsuleShape>(r, length);
        }
    }
    return nullptr;
}

// The index fills the high half and the generation the low one, so the same index with another
// generation gives a different key.
uint64_t Raw(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Names a touching pair. Solid contacts are keyed by the two objects and trigger overlaps by the
// two colliders; the flag keeps the two sorts apart in one set.
struct PairKey {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};
struct PairHash {
    size_t operator()(const PairKey& k) const {
        // A plain xor would give (1, 2) and (2, 1) the same hash; multiplying a first tells them
        // apart.
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b) ^ static_cast<size_t>(k.trigger);
    }
};

// Calls fn on each enabled component of the object, stopping once the object is marked for destruction.
template <typename Fn>
void Deliver(SceneObject& object, Fn&& fn) {
    const Ref<SceneObject> ref(object);
    // A handler may add or remove components or destroy the object, so the object and its
    // component count are looked up again on each turn; a stored iterator could dangle.
    for (size_t i = 0;; ++i) {
        SceneObject* o = ref.Get();
        if (!o || o->Destroying() || i >= o->Components().size()) return;
        Component& c = *o->Components()[i];
        if (c.Created() && !c.Destroying() && c.IsActiveAndEnabled()) fn(c);
    }
}

}  // namespace

// ---- The world --------------------------------------------------------------------

struct PhysicsSystem::World {
    struct BodyEntry;
    struct ColliderEntry;

    // Bullet's user pointer: who a collision object stands for.
    struct Proxy {
        BodyEntry* body = nullptr;          // the body it is or moves with
        ColliderEntry* collider = nullptr;  // a collider with its own object (static or trigger)
        bool trigger = false;
        // Set for bodies that are not kinematic. Filter lets a solid pair through when at least
        // one side has it.
        bool dynamic = false;
    };

    // Bullet keeps raw pointers to the shapes and to the proxy, so the entry owns them and must
    // not change its address; the bodies vector therefore holds unique_ptrs.
    struct BodyEntry {
        RigidBody* body = nullptr;
        std::unique_ptr<btRigidBody> rb;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<Collider*> parts;  // by child index; nullptr once freed
        std::vector<Dims> dims;
        Proxy proxy;
        bool inWorld = false;
        bool live = false;
        bool kinematic = false;
        bool single = false;  // the one shape is the body's shape, not the compound
        float mass = 0.0f;
        std::vector<Collider*> wanted;  // this step's parts
        std::vector<ColliderShape> wantedShapes;
        // DrawnPose blends prev and cur, the poses of the last two steps. last is compared with
        // the transform at the next step to notice a move made by code.
        glm::vec3 lastPos{0.0f}, prevPos{0.0f}, curPos{0.0f};  // last: the transform as written back
        glm::quat lastRot{1, 0, 0, 0}, prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
        // FindContacts runs when the solver has already changed the velocity, so the speed at
        // which two bodies met has to be kept from before.
        glm::vec3 stepVelocity{0.0f};  // at the start of the step
    };

    // shape and object stay null until SyncCollider first needs them, so a collider that has been
    // nothing but a body's part has neither. dims, pos and rot are what Bullet was last given and
    // show whether an update is due.
    struct ColliderEntry {
        Collider* collider = nullptr;
        BodyEntry* attached = nullptr;
        bool part = false;  // in its body's compound shape
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        Dims dims;
        glm::vec3 pos{0.0f};
        glm::quat rot{1, 0, 0, 0};
        Proxy proxy;
        bool inWorld = false;
    };

    struct Filter : btOverlapFilterCallback {
        // Bullet asks this when the bounds of two objects meet. Objects of the same body never
        // pair, nor do two triggers. A trigger pairs if either side has a body, and solid objects
        // pair if either side is dynamic, so static or kinematic ones make no contacts among
        // themselves.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* a =
                static_cast<Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* b =
                static_cast<Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            if (!a || !b) return false;
            if (a->body && a->body == b->body) return false;
            if (a->trigger || b->trigger) return !(a->trigger && b->trigger) && (a->body || b->body);
            return a->dynamic || b->dynamic;
        }
    };

    // The world keeps pointers to the four members before it, so they must be built before it and
    // destroyed after it. Keep this order.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<BodyEntry>> bodies;  // creation order: Bullet sees them in this order
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const SceneObject*, BodyEntry*> byObject;
    std::unordered_map<const Component*, BodyEntry*> bodyOf;
    std::unordered_map<const Component*, ColliderEntry*> colliderOf;
    // The pairs found by the latest FindContacts; a pair raises an event when it is not yet in
    // here.
    std::unordered_set<PairKey, PairHash> touching;

    World() { world.getPairCache()->setOverlapFilterCallback(&filter); }
    // The entries are destroyed before the Bullet world, whose destructor still walks its
    // collision objects, so they have to be taken out first.
    ~World() {
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->rb.get());
        for (auto& c : colliders)
            if (c->inWorld) world.removeCollisionObject(c->object.get());
    }

    // ---- Membership ----

    BodyEntry* FindBody(const SceneObject& object) const {
        // The walk starts at the object itself, so the nearest live body wins. A body that is not
        // live, such as a disabled one, is passed over in favour of one further up. Refresh must
        // have set live beforehand.
        for (const SceneObject* o = &object; o; o = o->Parent())
            if (auto it = byObject.find(o); it != byObject.end() && it->second->live) return it->second;
        return nullptr;
    }
    BodyEntry* DrawnBody(const SceneObject& object) const {
        // Unlike live, inWorld tells that SyncBody has filled in the poses DrawnPose reads.
        for (const SceneObject* o = &object; o; o = o->Parent())
            if (auto it = byObject.find(o); it != byObject.end() && it->second->inWorld) return it->second;
        return nullptr;
    }

    void RemoveBody(BodyEntry& b) {
        if (b.inWorld) world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    void RemoveCollider(ColliderEntry& c) {
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    // Records the component without making any Bullet object. That waits for the next Refresh, so
    // settings changed before then are taken up. Components of other types are ignored.
    void Add(Component& component) {
        if (auto* rb = dynamic_cast<RigidBody*>(&component)) {
            auto entry = std::make_unique<BodyEntry>();
            entry->body = rb;
            entry->proxy.body = entry.get();
            bodyOf[rb] = entry.get();
            byObject.emplace(&rb->Owner(), entry.get());  // NOTE: a second body on one object stays out
            bodies.push_back(std::move(entry));
        } else if (auto* col = dynamic_cast<Collider*>(&component)) {
            auto entry = std::make_unique<ColliderEntry>();
            entry->collider = col;
            colliderOf[col] = entry.get();
            colliders.push_back(std::move(entry));
        }
    }

    void Remove(Component& component) {
        if (auto it = bodyOf.find(&component); it != bodyOf.end()) {
            BodyEntry* b = it->second;
            RemoveBody(*b);
            for (auto& c : colliders)
                if (c->attached == b) {
                    RemoveCollider(*c);  // its proxy points at the body
                    c->attached = nullptr;
                    c->part = false;
                }
            // The owner is read through the component, so Remove must be called while the
            // component still exists.
            const SceneObject* owner = &b->body->Owner();
            // If this body was the one in use for its object, the earliest added of the object's
            // other bodies takes its place. If it was a spare one, the map stays as it is.
            if (auto o = byObject.find(owner); o != byObject.end() && o->second == b) {
                byObject.erase(o);
                for (auto& other : bodies)
                    if (other.get() != b && &other->body->Owner() == owner) {
                        byObject.emplace(owner, other.get());
                        break;
                    }
            }
            bodyOf.erase(it);
            // Freed last, because attached, byObject and bodyOf held pointers to this entry.
            bodies.erase(std::find_if(bodies.begin(), bodies.end(), [b](auto& e) { return e.get() == b; }));
        } else if (auto ct = colliderOf.find(&component); ct != colliderOf.end()) {
            ColliderEntry* c = ct->second;
            RemoveCollider(*c);
            // The slot is emptied instead of erased, so Bullet's child indices still match the
            // list. The empty slot also makes parts differ from wanted, so SyncBody rebuilds the
            // shape at the next step.
            for (auto& b : bodies)
                std::replace(b->parts.begin(), b->parts.end(), c->collider, static_cast<Collider*>(nullptr));
            colliderOf.erase(ct);
            colliders.erase(
                std::find_if(colliders.begin(), colliders.end(), [c](auto& e) { return e.get() == c; }));
        }
    }

    // ---- Before the step ----

    void Refresh(float dt, glm::vec3 gravity) {
        for (auto& b : bodies) {
            const auto mapped = byObject.find(&b->body->Owner());
            b->live = Live(*b->body) && mapped != byObject.end() && mapped->second == b.get();
            b->wanted.clear();
            b->wantedShapes.clear();
        }
        for (auto& c : colliders) {
            const bool live = Live(*c->collider);
            BodyEntry* attached = live ? FindBody(c->collider->Owner()) : nullptr;
            const bool part = attached && !c->collider->isTrigger;
            // Filter reads the proxy when Bullet forms pairs, and SyncCollider rewrites it on
            // entry. A collider that changes its body or its trigger flag therefore has to leave
            // the world and enter it again; one that became a part leaves for good, as its body's
            // shape now covers it.
            if (c->inWorld &&
                (!live || part || attached != c->attached || c->collider->isTrigger != c->proxy.trigger))
                RemoveCollider(*c);
            c->attached = attached;
            c->part = part;
            if (part) {
                attached->wanted.push_back(c->collider);
                attached->wantedShapes.push_back(
                    c->collider->Shape(c->collider->GetTransform().WorldMatrix()));
            }
        }
        for (auto& b : bodies) {
            if (!b->live) {
                RemoveBody(*b);
                continue;
            }
            SyncBody(*b, dt, gravity);
        }
        // Runs after the bodies, so that a trigger below a body follows a pose that a pending move
        // has just set.
        for (auto& c : colliders)
            if (c->collider && !c->part && Live(*c->collider)) SyncCollider(*c);
    }

    // Brings one live body up to date for the step: pending moves, shape, pose, settings, then
    // velocities and forces. The transform decides the pose on the way in, and WriteBack returns
    // Bullet's result to it afterwards.
    void SyncBody(BodyEntry& b, float dt, glm::vec3 gravity) {
        RigidBody& body = *b.body;
        Transform& t = body.GetTransform();
        // Pending moves go into the transform first, so they pass through the same move check
        // below as a position set by code.
        if (body.movePosition_) t.SetPosition(*body.movePosition_);
        if (body.moveRotation_) t.SetRotation(*body.moveRotation_);
        body.movePosition_.reset();
        body.moveRotation_.reset();
        const glm::vec3 p = t.Position();
        const glm::quat q = glm::normalize(t.Rotation());
        const glm::quat toLocal = glm::conjugate(q);

        std::vector<Dims> dims;
        dims.reserve(b.wantedShapes.size());
        for (const ColliderShape& s : b.wantedShapes) dims.push_back(DimsOf(s));
        const bool entering = !b.inWorld;
        // The part list, sizes, mass and kinematic state are built into the Bullet body, so a
        // change in any of them calls for Rebuild. A part that merely shifted within the body is
        // handled more cheaply in the loop below.
        bool rebuild = entering || b.wanted != b.parts || dims != b.dims || body.isKinematic != b.kinematic ||
                       body.mass != b.mass;
        bool moved = false;
        for (size_t i = 0; i < b.wantedShapes.size() && !rebuild; ++i) {
            const ColliderShape& s = b.wantedShapes[i];
            const btTransform local = Pose(toLocal * (s.position - p), toLocal * s.rotation);
            if (Near(b.compound->getChildTransform(static_cast<int>(i)), local)) continue;
            rebuild = b.single;  // a lone shape is the body's own: no child pose to change
            b.compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
        if (rebuild) {
            Rebuild(b, std::move(dims), p, q);
        } else if (moved) {
            // updateChildTransform was told not to refresh the bounds, so this is done once for
            // all the shifted parts.
            b.compound->recalculateLocalAabb();
        }
        if (entering) {
            // A body just entering has no earlier step to blend from. With equal poses it is not
            // drawn sliding in from where it was when it left the world, or from the origin.
            b.lastPos = b.prevPos = b.curPos = p;
            b.lastRot = b.prevRot = b.curRot = q;
        }

        btRigidBody& rb = *b.rb;
        // From here on moved means that the transform was changed since the last write-back. After
        // Rebuild it is false, because Rebuild has already given Bullet the pose and set last to
        // it.
        moved = p != b.lastPos || q != b.lastRot;
        const bool jumped = moved && glm::length(p - b.lastPos) > kSnap;
        // After a jump, prev is the new pose, so a 3 m teleport is not drawn as a slide, while a
        // 0.2 m move is blended from the previous pose. A turn without a move does not count as a
        // jump.
        b.prevPos = jumped ? p : b.curPos;
        b.prevRot = jumped ? q : b.curRot;
        if (b.kinematic) {
            // Bullet takes the kinematic body's velocity from this move.
            if (moved) rb.setWorldTransform(Pose(p, q));
            // Bullet does not apply forces to a kinematic body. They are dropped here so that they
            // cannot pile up and act all at once when the body becomes dynamic.
            body.force_ = body.torque_ = body.angularImpulse_ = body.angularAcceleration_ = glm::vec3(0.0f);
            return;
        }
        if (moved) {
            rb.setWorldTransform(Pose(p, q));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            // The inertia in world space depends on the rotation, so it must follow a pose set by
            // hand; otherwise this step's torques would act on the old orientation.
            rb.updateInertiaTensor();
        }
        const glm::vec3 linear = FreeAxes(body.freezePosition), angular = FreeAxes(body.freezeRotation);
        // The factors must be set before the forces further down, because Bullet multiplies a
        // force by the factor at the moment it is applied.
        rb.setLinearFactor(ToBt(linear));
        rb.setAngularFactor(ToBt(angular));
        rb.setDamping(Damping(body.drag, dt), Damping(body.angularDrag, dt));
        rb.setGravity(ToBt(body.useGravity ? gravity : glm::vec3(0.0f)));
        body.angularVelocity_ += body.angularAcceleration_ * dt;
        // The factors hold back forces and impulses but not a velocity that is set directly, so
        // the frozen axes are also removed from the velocities. Without this, a speed set by code
        // along a frozen axis would carry on.
        body.velocity_ *= linear;
        body.angularVelocity_ *= angular;
        rb.setLinearVelocity(ToBt(body.velocity_));
        rb.setAngularVelocity(ToBt(body.angularVelocity_));
        rb.applyCentralForce(ToBt(body.force_));
        rb.applyTorque(ToBt(body.torque_));
        rb.applyTorqueImpulse(ToBt(body.angularImpulse_));
        body.force_ = body.torque_ = body.angularImpulse_ = body.angularAcceleration_ = glm::vec3(0.0f);
        b.stepVelocity = body.velocity_;
    }

    // Makes the body's shape from the wanted parts and puts the body back with its new mass and
    // flags. The body leaves the world first, so that Bullet drops its cached pairs before the old
    // shapes they refer to are freed.
    void Rebuild(BodyEntry& b, std::vector<Dims> dims, glm::vec3 p, glm::quat q) {
        RemoveBody(b);
        RigidBody& body = *b.body;
        const glm::quat toLocal = glm::conjugate(q);
        auto compound = std::make_unique<btCompoundShape>();
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        // Stays true while each part sits unrotated at the body's origin; it counts only for a
        // body with a single part.
        bool centred = true;
        for (const ColliderShape& s : b.wantedShapes) {
            shapes.push_back(MakeShape(s));
            const btTransform local = Pose(toLocal * (s.position - p), toLocal * s.rotation);
            // NOTE: the shape's own pose comes through matrices, so allow rounding.
            centred = centred && local.getOrigin().length2() < 1e-10f &&
                      std::abs(local.getRotation().w()) > 1.0f - 1e-6f;
            compound->addChildShape(local, shapes.back().get());
        }
        b.kinematic = body.isKinematic;
        b.mass = body.mass;
        // Bullet treats mass 0 as immovable by forces.
        const float mass = b.kinematic ? 0.0f : body.EffectiveMass();
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) {
            if (shapes.size() == 1 && centred) {
                shapes[0]->calculateLocalInertia(mass, inertia);  // exact for the lone shape
            } else if (!shapes.empty()) {
                compound->calculateLocalInertia(mass, inertia);
            } else {
                // With zero inertia Bullet would not let the body turn. A solid ball has 2/5·m·r²,
                // and r = 0.5 gives 0.4 × 0.25 = 0.1 times the mass.
                inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball
            }
        }
        // NOTE: a lone centred shape is used as it is: compounds cost much more to collide.
        b.single = shapes.size() == 1 && centred;
        // The compound is kept even when the lone shape is used, because SyncBody reads the part's
        // earlier pose from it.
        btCollisionShape* shape = b.single ? shapes[0].get() : compound.get();
        if (!b.rb) {
            b.rb = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
            b.rb->setUserPointer(&b.proxy);
            // SyncBody sets gravity for each body according to useGravity; the flag keeps Bullet
            // from putting the world's own value over it.
            b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        } else {
            b.rb->setCollisionShape(shape);
            b.rb->setMassProps(mass, inertia);
        }
        // The Bullet body already points at the new shape, so the old ones can be freed by these
        // two moves.
        b.compound = std::move(compound);
        b.shapes = std::move(shapes);
        // Child i of the compound is parts[i]; Resolve depends on this to turn a contact's child
        // index into a collider.
        b.parts = b.wanted;
        b.dims = std::move(dims);
        btRigidBody& rb = *b.rb;
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        // Bullet would otherwise put a still body to sleep, and it does not work out the velocity
        // of a sleeping kinematic body.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setWorldTransform(Pose(p, q));
        // Bullet derives a kinematic body's velocity from the gap between these two poses. They
        // start equal, so a body placed far from its old pose does not enter with a huge speed.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        rb.updateInertiaTensor();
        // Must be complete before the body is added, because Filter may read it while Bullet is
        // adding the body.
        b.proxy = Proxy{&b, nullptr, false, !b.kinematic};
        // -1 sets all the group and mask bits; which pairs may meet is left to Filter.
        world.addRigidBody(&rb, -1, -1);
        b.inWorld = true;
        b.lastPos = p;  // so the next move check starts from here
        b.lastRot = q;
    }

    // Keeps the separate Bullet object of a trigger or static collider in line with the scene. New
    // sizes mean a new shape and a fresh entry into the world, while a plain move just sets the
    // transform.
    void SyncCollider(ColliderEntry& c) {
        const ColliderShape s = c.collider->Shape(c.collider->GetTransform().WorldMatrix());
        const Dims d = DimsOf(s);
        if (!c.object || !(d == c.dims)) {
            RemoveCollider(c);
            c.shape = MakeShape(s);
            if (!c.object) {
                c.object = std::make_unique<btCollisionObject>();
                c.object->setUserPointer(&c.proxy);
            }
            c.object->setCollisionShape(c.shape.get());
            c.dims = d;
        }
        if (!c.inWorld) {
            c.proxy = Proxy{c.attached, &c, c.collider->isTrigger, false};
            int flags = c.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
            // The flag is set or cleared outright because the same object is reused when isTrigger
            // changes. With it, Bullet still records contact points but pushes nothing apart.
            flags = c.proxy.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                    : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c.object->setCollisionFlags(flags);
            c.object->forceActivationState(DISABLE_DEACTIVATION);
            c.pos = s.position;
            c.rot = s.rotation;
            c.object->setWorldTransform(Pose(s.position, s.rotation));
            world.addCollisionObject(c.object.get(), -1, -1);
            c.inWorld = true;
        } else if (s.position != c.pos || s.rotation != c.rot) {
            c.pos = s.position;
            c.rot = s.rotation;
            c.object->setWorldTransform(Pose(s.position, s.rotation));
        }
    }

    // ---- After the step ----

    void WriteBack() {
        for (auto& b : bodies) {
            if (!b->inWorld) continue;
            RigidBody& body = *b->body;
            const btRigidBody& rb = *b->rb;
            Transform& t = body.GetTransform();
            // The pose of a kinematic body is set by the game and left alone here. Its velocity is
            // still read back below, as Bullet worked it out from the move.
            if (!b->kinematic) {
                const btTransform& pose = rb.getWorldTransform();
                t.SetPosition(ToGlm(pose.getOrigin()));
                t.SetRotation(glm::normalize(ToGlm(pose.getRotation())));
            }
            body.velocity_ = ToGlm(rb.getLinearVelocity());
            body.angularVelocity_ = ToGlm(rb.getAngularVelocity());
            // Read from the transform and not from Bullet, because setting a position and getting
            // it back may round. The next step compares exactly, so a rounding difference would
            // look like a move made by code.
            b->curPos = b->lastPos = t.Position();
            b->curRot = b->lastRot = glm::normalize(t.Rotation());
        }
    }

    struct Side {
        SceneObject* object = nullptr;
        Collider* collider = nullptr;
        glm::vec3 velocity{0.0f};
    };

    // Finds who one side of a manifold is and how fast it moved. A trigger or static collider
    // names itself. For a body, childIndex picks the part; when the index lies outside the list or
    // the slot is empty, the first remaining part stands in.
    Side Resolve(const Proxy& p, int childIndex) const {
        Side s;
        if (p.collider) {
            s.collider = p.collider->collider;
            s.object = &s.collider->Owner();
            if (p.body)
                s.velocity =
                    p.body->kinematic ? ToGlm(p.body->rb->getLinearVelocity()) : p.body->stepVelocity;
            return s;
        }
        BodyEntry& b = *p.body;
        s.object = &b.body->Owner();
        if (childIndex >= 0 && childIndex < static_cast<int>(b.parts.size()))
            s.collider = b.parts[childIndex];
        if (!s.collider)
            for (Collider* c : b.parts)
                if ((s.collider = c)) break;
        // Bullet works out a kinematic velocity during the step, so it is read afterwards.
        // stepVelocity is set for dynamic bodies and holds the value from before the impact.
        s.velocity = b.kinematic ? ToGlm(b.rb->getLinearVelocity()) : b.stepVelocity;
        return s;
    }

    // Holds Refs because a handler called for an earlier event of the same step may destroy what
    // this one names.
    struct Event {
        bool trigger = false;
        Ref<SceneObject> a, b;
        Ref<Collider> colliderA, colliderB;
        std::vector<ContactPoint> contacts;  // as seen by a
        glm::vec3 relative{0.0f};            // b's velocity minus a's
    };

    // Makes one event for each pair that touches now and did not after the previous step. Two
    // objects can share several manifolds, for instance when one has two static colliders; their
    // points are gathered into a single event.
    void FindContacts(std::vector<Event>& events) {
        std::unordered_set<PairKey, PairHash> now;
        std::unordered_map<PairKey, size_t, PairHash> fresh;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            // Bullet keeps a manifold while the bounds overlap, even if the shapes themselves do
            // not touch.
            if (points == 0) continue;
            auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
            auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
            if (!pa || !pb) continue;
            const Side a = Resolve(*pa, m->getContactPoint(0).m_index0);
            const Side b = Resolve(*pb, m->getContactPoint(0).m_index1);
            if (!a.object || !b.object || !a.collider || !b.collider) continue;
            PairKey key;
            key.trigger = pa->trigger || pb->trigger;
            if (key.trigger) {
                // Triggers count by collider, so a body entering two triggers of one object gives
                // two events, whereas solid contacts give one for each pair of objects.
                key.a = Raw(a.collider->Id());
                key.b = Raw(b.collider->Id());
            } else {
                // Sorted, so the key is the same whichever object Bullet lists first.
                key.a = std::min(Raw(a.object->Id()), Raw(b.object->Id()));
                key.b = std::max(Raw(a.object->Id()), Raw(b.object->Id()));
            }
            // Recorded before the test below, so a lasting contact is still known at the next
            // step. If it were left out, the contact would begin again every other step.
            now.insert(key);
            if (touching.count(key)) continue;
            // The map holds an index and not a pointer, because events may move its elements as it
            // grows.
            auto [it, added] = fresh.emplace(key, events.size());
            if (added) {
                Event e;
                e.trigger = key.trigger;
                e.a = a.object;
                e.b = b.object;
                e.colliderA = a.collider;
                e.colliderB = b.collider;
                e.relative = b.velocity - a.velocity;
                events.push_back(std::move(e));
            }
            Event& e = events[it->second];
            const bool flipped = e.a.Get() != a.object;  // another manifold of the pair, the other way round
            for (int k = 0; k < points; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from b towards a
                e.contacts.push_back(
                    {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                     flipped ? -normal : normal});
            }
        }
        // Pairs that have parted drop out here, so they raise an event again when they next meet.
        touching = std::move(now);
    }
};

// ---- PhysicsSystem ----------------------------------------------------------------

PhysicsSystem* PhysicsSystem::current_ = nullptr;

// The first system made becomes the current one; a later one does not replace it while it exists.
PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {
    if (!current_) current_ = this;
}

PhysicsSystem::~PhysicsSystem() {
    // No other system is promoted, so Current() gives null until a new one is constructed.
    if (current_ == this) current_ = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current_;
}

void PhysicsSystem::OnComponentAdded(Component& component) {
    world_->Add(component);
}

void PhysicsSystem::OnComponentRemoved(Component& component) {
    world_->Remove(component);
}

// Events are collected in full before the first handler runs, so a handler that changes the scene
// cannot disturb the reading of Bullet's manifolds.
void PhysicsSystem::OnFixedStep(float step) {
    World& w = *world_;
    w.Refresh(step, gravity_);
    // With 0 as the maximum of substeps, Bullet takes one step of exactly this length and does no
    // time-keeping of its own.
    w.world.stepSimulation(step, 0, step);
    w.WriteBack();
    std::vector<World::Event> events;
    w.FindContacts(events);
    // NOTE: handlers may destroy or spawn objects; everything below goes through Refs.
    for (World::Event& e : events) {
        SceneObject* a = e.a.Get();
        SceneObject* b = e.b.Get();
        if (!a || !b || a->Destroying() || b->Destroying()) continue;
        if (e.trigger) {
            if (Collider* other = e.colliderB.Get())
                Deliver(*a, [other](Component& c) { c.OnEnterTrigger(*other); });
            // The handlers on a may have destroyed b, so it is looked up again before use.
            b = e.b.Get();
            if (Collider* other = e.colliderA.Get(); other && b)
                Deliver(*b, [other](Component& c) { c.OnEnterTrigger(*other); });
            continue;
        }
        Collision forA{e.b, e.colliderB, e.contacts, e.relative};
        Deliver(*a, [&forA](Component& c) { c.OnCollide(forA); });
        b = e.b.Get();
        if (!b) continue;
        // The view is reversed for b. If a falls at (0,-5,0) onto a resting b, relative is
        // (0,5,0): a is told that and b gets (0,-5,0). The normals are turned in the same way.
        Collision forB{e.a, e.colliderA, std::move(e.contacts), -e.relative};
        for (ContactPoint& p : forB.contacts) p.normal = -p.normal;
        Deliver(*b, [&forB](Component& c) { c.OnCollide(forB); });
    }
}

// Goes through all the registered colliders, so the cost grows with their number. Each is placed
// where it is drawn and not where it was last simulated, so a hit matches what is on screen.
std::optional<RayHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away along with a zero one. Dividing by
    // the length then makes distances and maxDistance metres, whatever the length of the vector
    // passed in.
    if (!(length > 1e-12f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    std::optional<RayHit> best;
    for (auto& entry : world_->colliders) {
        Collider& c = *entry->collider;
        if (c.Destroying() || c.Owner().Destroying() || !c.IsActiveAndEnabled()) continue;
        const ColliderShape shape = c.Shape(DrawnMatrix(c.PoseTransform()));
        glm::vec3 normal;
        const auto t = IntersectRay(shape, origin, dir, &normal);
        if (t && *t <= maxDistance && (!best || *t < best->distance))
            best = RayHit{&c.Owner(), &c, *t, origin + dir * *t, normal};
    }
    return best;
}

// Works out where an object carried by a body is to be drawn between two steps. Returns false and
// leaves both outputs untouched when no body in the world is on the object or above it.
bool PhysicsSystem::DrawnPose(const SceneObject& object, glm::vec3& position, glm::quat& rotation) const {
    const World::BodyEntry* b = world_->bodies.empty() ? nullptr : world_->DrawnBody(object);
    if (!b) return false;
    const Transform& bt = b->body->GetTransform();
    const glm::vec3 p = bt.Position();
    const glm::quat q = glm::normalize(bt.Rotation());
    // The share of the way from the previous step's pose to the latest: with a = 0.25, a body that
    // went from x = 0 to x = 1 is drawn at 0.25. Without a Runtime the latest pose is used.
    const float a = Runtime::Exists() ? Runtime::Current().FixedStepFraction() : 1.0f;
    // A pose moved by code since the last step is drawn as it is.
    const glm::vec3 dp = p == b->curPos ? glm::mix(b->prevPos, b->curPos, a) : p;
    const glm::quat dq = q == b->curRot ? glm::slerp(b->prevRot, b->curRot, a) : q;
    if (&object == &b->body->Owner()) {
        position = dp;
        rotation = dq;
        return true;
    }
    // An object below the body is carried along rigidly: turn leads from the body's actual
    // rotation to its drawn one, and the object's offset from the body is swung by it.
    const glm::quat turn = dq * glm::conjugate(q);
    position = dp + turn * (object.transform.Position() - p);
    rotation = turn * object.transform.Rotation();
    return true;
}

glm::mat4 PhysicsSystem::DrawnMatrix(const Transform& transform) {
    const PhysicsSystem* physics = current_;
    glm::vec3 p;
    glm::quat q;
    if (!physics || !physics->DrawnPose(transform.Owner(), p, q)) return transform.WorldMatrix();
    // The world matrix with its translation and rotation replaced (scale and shear kept).
    const glm::mat4 world = transform.WorldMatrix();
    // The rotation from the transform's pose to the drawn one. Multiplied from the left, it acts
    // after the object's own scale and so does not alter it.
    const glm::quat turn = q * glm::conjugate(glm::normalize(transform.Rotation()));
    glm::mat4 m = glm::mat4_cast(turn) * glm::mat4(glm::mat3(world));
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

// Can be lower than the number of registered bodies, since those that are not live are taken out
// by Refresh.
int PhysicsSystem::BodiesInWorld() const {
    return static_cast<int>(
        std::count_if(world_->bodies.begin(), world_->bodies.end(), [](auto& b) { return b->inWorld; }));
}

// Counts the bodies plus the colliders with an object of their own; a body's solid parts are
// inside its shape and add nothing.
int PhysicsSystem::ObjectsInWorld() const {
    return world_->world.getNumCollisionObjects();
}

}  // namespace Engine
