#pragma once
// Draws the 3D scene: every active MeshRenderer seen by the main camera, lit by
// one directional light plus ambient, then the particles. Meshes and textures
// are uploaded once and cached by pointer (dropped when their owner frees them).

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Render/CameraMath.h"

namespace Engine {

class Runtime;
class ParticleSystem;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws into the current viewport (already cleared by the caller).
    void Draw(Runtime& runtime, const Camera& camera, float aspect);

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
    };
    const Stats& LastStats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};  // bounds in the mesh's space
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        bool hasAlpha = false;
    };
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        const GpuTexture* texture;
        glm::mat4 model;
        float depth;
        bool large;  // covers much of the view: sampled without mipmaps (see DrawItem)
    };

    const GpuMesh* MeshFor(const MeshRef& mesh);
    const GpuTexture* TextureFor(const TextureRef& texture);
    void DrawItem(const Item& item);
    void DrawShadows(const Light& light);
    void DrawParticles(Runtime& runtime, const CameraView& view);
    void PurgeExpired();

    GLuint program_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uNormalMat_ = -1, uColor_ = -1, uUseTex_ = -1, uTex_ = -1,
          uLightDir_ = -1, uLightColor_ = -1, uSky_ = -1, uGround_ = -1, uCamPos_ = -1, uGloss_ = -1;
    GLuint plainSampler_ = 0;  // bilinear, no mipmaps
    GLuint shadowProgram_ = 0;
    GLint usViewProj_ = -1, usModel_ = -1, usColor_ = -1;
    GLuint particleProgram_ = 0;
    GLint upViewProj_ = -1, upColor_ = -1;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<float> particleVerts_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace Engine
