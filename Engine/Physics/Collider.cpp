/*
 * Turns collider settings and a world matrix into a placed shape, and finds where rays enter such
 * shapes. The three Shape methods share Place, which splits the matrix into rotation and scale, so
 * sizes come out in world units and the shape itself carries no scale. IntersectRay moves the ray
 * into the shape's frame, hands it to the test for its kind and turns the normal back.
 */
#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

struct Frame {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Rotation and per-axis scale of a world matrix (no shear expected).
Frame Decompose(const glm::mat4& m) {
    Frame f;
    glm::vec3 axes[3];
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 c(m[i]);
        f.scale[i] = glm::length(c);
        // An axis scaled to nothing has no direction, so a unit axis stands in and the division by
        // zero is avoided.
        axes[i] = f.scale[i] > 1e-12f ? c / f.scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    // NOTE: a mirrored object is taken as turned; the shapes are symmetric.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.0f) axes[2] = -axes[2];
    f.rotation = glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2])));
    return f;
}

ColliderShape Place(const glm::mat4& world, const glm::vec3& center, ColliderShape::Kind kind, Frame& f) {
    f = Decompose(world);
    ColliderShape s;
    s.kind = kind;
    s.position = glm::vec3(world * glm::vec4(center, 1.0f));
    s.rotation = f.rotation;
    return s;
}

// From outside only: the entry distance of a ray into a sphere.
std::optional<float> SphereEntry(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    const glm::vec3 m = o - c;
    // With a unit d the distance solves t² + 2bt + k = 0. For o = (0,0,-5), d = (0,0,1), c = 0 and
    // r = 1: b = -5, k = 24, disc = 1 and t = 5 - 1 = 4.
    const float b = glm::dot(m, d), k = glm::dot(m, m) - r * r;
    if (k < 0.0f) return std::nullopt;  // inside
    const float disc = b * b - k;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return t;
}

// Each axis narrows the interval [tmin, tmax] in which the ray is between that axis's two faces;
// an empty interval is a miss. The axis that last raised tmin is the face entered, which gives the
// normal.
std::optional<float> BoxRay(const ColliderShape& s, const glm::vec3& o, const glm::vec3& d, glm::vec3& n) {
    const glm::vec3 h = s.halfExtents;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces misses if it starts outside them; otherwise this axis sets
        // no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        // The near face is at -h unless the ray runs the other way. For h = 1, o = 3, d = -1: t1 =
        // 4 and t2 = 2 are swapped, and the normal's sign becomes +1.
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i], face = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            face = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = face;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (axis < 0 || tmin < 0.0f) return std::nullopt;  // inside, or behind
    n = glm::vec3(0.0f);
    n[axis] = side;
    return tmin;
}

std::optional<float> CapsuleRay(const ColliderShape& s, const glm::vec3& o, const glm::vec3& d,
                                glm::vec3& n) {
    glm::vec3 e(0.0f);
    e[std::clamp(s.axis, 0, 2)] = 1.0f;
    const float hl = s.halfLength, r = s.radius;
    const float along = std::clamp(glm::dot(o, e), -hl, hl);
    if (glm::length(o - e * along) < r) return std::nullopt;  // inside
    std::optional<float> best;
    // The side: an infinite cylinder, kept between the end spheres' centres.
    const glm::vec3 op = o - e * glm::dot(o, e), dp = d - e * glm::dot(d, e);
    const float a = glm::dot(dp, dp);
    // A ray along the axis cannot enter through the side, and a would be a zero divisor; the end
    // spheres are still tested below.
    if (a > 1e-12f) {
        const float b = glm::dot(op, dp), c = glm::dot(op, op) - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = glm::dot(o + d * t, e);
            if (t >= 0.0f && std::abs(y) <= hl) {
                best = t;
                n = glm::normalize(o + d * t - e * y);
            }
        }
    }
    for (float end : {-1.0f, 1.0f}) {
        const glm::vec3 c = e * (hl * end);
        if (auto t = SphereEntry(o, d, c, r); t && (!best || *t < *best)) {
            const glm::vec3 p = o + d * *t;
            if (glm::dot(p - c, e) * end < 0.0f) continue;  // that part of the sphere is inside the side
            best = t;
            n = glm::normalize(p - c);
        }
    }
    return best;
}

}  // namespace

// Falls back to the collider's own object when posedBy yields none.
const Transform& Collider::PoseTransform() const {
    if (SceneObject* pose = posedBy.Get()) return pose->transform;
    return GetTransform();
}

ColliderShape BoxCollider::Shape(const glm::mat4& world) const {
    Frame f;
    ColliderShape s = Place(world, center, ColliderShape::Kind::Box, f);
    s.halfExtents = glm::abs(size) * f.scale * 0.5f;
    return s;
}

ColliderShape SphereCollider::Shape(const glm::mat4& world) const {
    Frame f;
    ColliderShape s = Place(world, center, ColliderShape::Kind::Sphere, f);
    s.radius = std::abs(radius) * std::max({f.scale.x, f.scale.y, f.scale.z});
    return s;
}

ColliderShape CapsuleCollider::Shape(const glm::mat4& world) const {
    Frame f;
    ColliderShape s = Place(world, center, ColliderShape::Kind::Capsule, f);
    s.axis = std::clamp(direction, 0, 2);
    const float across = std::max(f.scale[(s.axis + 1) % 3], f.scale[(s.axis + 2) % 3]);
    s.radius = std::abs(radius) * across;
    // The height includes both caps, so the radius is taken off each half: height 2 and radius 0.5
    // at scale 1 give 1 - 0.5 = 0.5. A capsule no longer than it is wide becomes a sphere.
    s.halfLength = std::max(0.0f, std::abs(height) * f.scale[s.axis] * 0.5f - s.radius);
    return s;
}

std::optional<float> IntersectRay(const ColliderShape& shape, const glm::vec3& origin,
                                  const glm::vec3& direction, glm::vec3* normal) {
    // The conjugate inverts a unit quaternion. Rotation keeps lengths, so the t found in this
    // frame is also the distance in the world.
    const glm::quat inv = glm::conjugate(shape.rotation);
    const glm::vec3 o = inv * (origin - shape.position), d = inv * direction;
    glm::vec3 n(0.0f);
    std::optional<float> t;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            t = BoxRay(shape, o, d, n);
            break;
        case ColliderShape::Kind::Sphere:
            t = SphereEntry(o, d, glm::vec3(0.0f), shape.radius);
            if (t) n = glm::normalize(o + d * *t);
            break;
        case ColliderShape::Kind::Capsule:
            t = CapsuleRay(shape, o, d, n);
            break;
    }
    if (t && normal) *normal = shape.rotation * n;
    return t;
}

std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction) {
    return Physics::Raycast(origin, direction);
}

}  // namespace Engine
