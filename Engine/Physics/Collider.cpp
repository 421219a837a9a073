#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
// The ray in the object's local space (so scale and rotation apply).
void ToLocal(const Transform& t, const glm::vec3& origin, const glm::vec3& direction, glm::vec3& o,
             glm::vec3& d) {
    const glm::mat4 inv = glm::inverse(t.WorldMatrix());
    o = glm::vec3(inv * glm::vec4(origin, 1.0f));
    d = glm::vec3(inv * glm::vec4(direction, 0.0f));
}

float WorldDistance(const Transform& t, const glm::vec3& origin, const glm::vec3& localHit) {
    return glm::length(t.TransformPoint(localHit) - origin);
}
}  // namespace

const Transform& Collider::PoseTransform() const {
    if (SceneObject* pose = posedBy.Get()) return pose->transform;
    return GetTransform();
}

std::optional<float> BoxCollider::Intersect(const glm::vec3& origin, const glm::vec3& direction) const {
    glm::vec3 o, d;
    ToLocal(PoseTransform(), origin, direction, o, d);
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = 0.0f, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return WorldDistance(PoseTransform(), origin, o + d * tmin);
}

std::optional<float> SphereCollider::Intersect(const glm::vec3& origin, const glm::vec3& direction) const {
    glm::vec3 o, d;
    ToLocal(PoseTransform(), origin, direction, o, d);
    const glm::vec3 m = o - center;
    const float a = glm::dot(d, d);
    if (a < 1e-12f) return std::nullopt;
    const float b = glm::dot(m, d), c = glm::dot(m, m) - radius * radius;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return std::nullopt;
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f) t = (-b + std::sqrt(disc)) / a;
    if (t < 0.0f) return std::nullopt;
    return WorldDistance(PoseTransform(), origin, o + d * t);
}

std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction) {
    std::optional<RayHit> best;
    const glm::vec3 dir = glm::normalize(direction);
    for (Component* c : Runtime::Current().AllComponents()) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col || col->isTrigger || !col->IsActiveAndEnabled()) continue;
        if (auto t = col->Intersect(origin, dir); t && (!best || *t < best->distance))
            best = RayHit{&col->Owner(), *t};
    }
    return best;
}

}  // namespace Engine
