#pragma once
// Components that describe what to draw: MeshRenderer (a mesh with its own
// material instance), Camera and Light. The windowed front end draws them;
// headless runs keep them as data.

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Graphics/Texture.h"

namespace Engine {

struct Material {
    glm::vec4 color{1.0f};
    TextureRef mainTexture;  // none: the plain colour
    float glossiness = 0.3f;
    // Whether the window draws this mesh's shadow on the ground (flat meshes on the ground never do).
    bool castsShadow = true;

    const TextureRef& MainTexture() const { return mainTexture; }
    void SetMainTexture(TextureRef texture) { mainTexture = std::move(texture); }
};

class MeshRenderer : public Component {
public:
    MeshRef mesh;
    // Flattened for the ground shadow instead of `mesh` when set: a coarser mesh of the same
    // shape for a many-triangle part (the shadow pass is paid per triangle).
    MeshRef shadowMesh;
    Material material;  // this renderer's own instance
    bool WantsFrame() const override { return false; }
};

class Camera : public Component {
public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    glm::vec4 clearColor{0.98f, 0.92f, 0.86f, 1.0f};
    bool isMain = true;
    Camera();
    ~Camera() override;
    bool WantsFrame() const override { return false; }
    // The active main camera (the first made of those active), or nullptr.
    static Camera* Main();
};

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.45f, 0.45f, 0.5f};
    // Soft shadows cast along the light onto the ground plane y = shadowPlaneY (0: none).
    float shadowStrength = 0.35f;
    float shadowPlaneY = 0.0f;
    bool WantsFrame() const override { return false; }
};

}  // namespace Engine
