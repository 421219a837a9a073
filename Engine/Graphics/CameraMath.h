#pragma once
// Camera matrices and pointer rays, shared by the renderer and object picking.
// Header-only and display-free, so tests can check it.
//
// NOTE: the world is left-handed (+z forward) and OpenGL's eye space is
// right-handed (looking down -z): the view matrix flips z after the camera's
// inverse transform, which also turns the triangles' winding (front = CW).

#include <array>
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

// The six planes of what a view-projection sees (inside: dot(plane, (p, 1)) >= 0).
struct Frustum {
    std::array<glm::vec4, 6> planes{};

    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
        for (int i = 0; i < 3; ++i) {
            planes[size_t(i) * 2] = m[3] + m[i];
            planes[size_t(i) * 2 + 1] = m[3] - m[i];
        }
    }
    // Whether any of the world box lo..hi may be in view. NOTE: conservative: a box
    // just outside a corner of the frustum can pass; one wholly beyond a plane never does.
    bool Touches(glm::vec3 lo, glm::vec3 hi) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 far{p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y,
                                p.z >= 0.0f ? hi.z : lo.z};
            if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
        }
        return true;
    }
};

// The ground shadow's flattening: points moved along `travel` (the light's direction of
// travel, downwards) onto the plane y = planeY.
inline glm::mat4 GroundShadowMatrix(glm::vec3 travel, float planeY) {
    glm::mat4 flatten(1.0f);
    // x' = x - dx/dy (y - h), y' = h, z' = z - dz/dy (y - h); glm is column-major.
    flatten[1] = glm::vec4(-travel.x / travel.y, 0.0f, -travel.z / travel.y, 0.0f);
    flatten[3] = glm::vec4(travel.x / travel.y * planeY, planeY, travel.z / travel.y * planeY, 1.0f);
    return flatten;
}

// What of an object with world bounds lo..hi a view needs: its mesh, where the bounds reach
// into the view, and its ground shadow, where the bounds flattened by `shadow` (none: it casts
// none) do.
struct InView {
    bool mesh = false;
    bool shadow = false;
};
inline InView Cull(const Frustum& view, glm::vec3 lo, glm::vec3 hi, const glm::mat4* shadow) {
    InView in;
    in.mesh = view.Touches(lo, hi);
    if (shadow) {
        // The flattening is affine: the box's shadow lies within that of its corners.
        glm::vec3 slo(1e30f), shi(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            const glm::vec3 s = glm::vec3(*shadow * glm::vec4(c, 1.0f));
            slo = glm::min(slo, s);
            shi = glm::max(shi, s);
        }
        in.shadow = view.Touches(slo, shi);
    }
    return in;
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
