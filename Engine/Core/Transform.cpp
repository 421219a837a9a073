/*
 * Derives world-space values by walking up the parent chain on each call; nothing is cached, so a
 * change to a parent shows at once in its children. Only the local fields are stored, and the
 * world setters convert back into them through the inverse of the parent. Euler angles are a view
 * of the quaternion, converted on the way in and out.
 */
#include "Engine/Core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/SceneObject.h"

namespace Engine {

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    // Applied to a point, this scales first, then rotates, then moves.
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    Transform* parent = Parent();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Only the parent's matrix is used, as an object's own rotation and scale do not move its origin.
glm::vec3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? glm::vec3(parent->WorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* parent = Parent();
    localPosition = parent ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* parent = Parent();
    // With the parent turned 90 degrees about y, a world turn of 120 is stored as 30. Normalizing
    // stops rounding errors from building up.
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
}

glm::vec3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z first, then x, then y
}

namespace {
// Maps -90 to 270. Values just under 360 become 0, so rounding noise around zero does not read
// back as 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; x comes from the y/z column terms.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of x, y and z turn about nearly the same axis and cannot be told
    // apart.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = FromEuler(degrees);
}
glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // Self turns the delta by the world rotation but does not scale it.
    const glm::vec3 worldDelta = space == Space::Self ? Rotation() * delta : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        localRotation = glm::normalize(localRotation * r);
    } else {
        SetRotation(glm::normalize(r * Rotation()));
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which normalize cannot handle.
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        localRotation = glm::normalize(localRotation * r);
    } else {
        SetRotation(glm::normalize(r * Rotation()));
    }
}

}  // namespace Engine
