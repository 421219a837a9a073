#pragma once
// Camera matrices and pointer rays, shared by the renderer and object picking.
// Header-only and display-free, so tests can check it.
//
// NOTE: the world is left-handed (+z forward) and OpenGL's eye space is
// right-handed (looking down -z): the view matrix flips z after the camera's
// inverse transform, which also turns the triangles' winding (front = CW).

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Physics/PhysicsSystem.h"

namespace Engine {

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

inline CameraView MakeCameraView(const Camera& camera, float aspect) {
    CameraView v;
    const Transform& t = camera.GetTransform();
    // Where it is drawn: a camera carried by a body moves smoothly between physics steps.
    glm::quat r;
    const PhysicsSystem* physics = PhysicsSystem::Current();
    if (!physics || !physics->DrawnPose(camera.Owner(), v.position, r)) {
        v.position = t.Position();
        r = t.Rotation();
    }
    v.forward = r * glm::vec3(0, 0, 1);
    v.right = r * glm::vec3(1, 0, 0);
    v.up = r * glm::vec3(0, 1, 0);
    // Camera-to-world without scale, inverted, then z flipped.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(r);
    v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
    v.projection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearPlane, camera.farPlane);
    v.viewProjection = v.projection * v.view;
    return v;
}

// The world ray through a point of the viewport given in normalised device
// coordinates (-1..1, y up).
inline Ray RayThrough(const CameraView& v, glm::vec2 ndc) {
    const glm::mat4 inv = glm::inverse(v.viewProjection);
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w;
    glm::vec3 b = glm::vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

// Canvas point (1080 x 1920 reference pixels, y down) to normalised device
// coordinates of the 3D view, which covers the canvas exactly.
inline glm::vec2 CanvasToNdc(glm::vec2 p, glm::vec2 canvasSize) {
    return {p.x / canvasSize.x * 2.0f - 1.0f, 1.0f - p.y / canvasSize.y * 2.0f};
}

}  // namespace Engine
