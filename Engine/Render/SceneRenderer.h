#pragma once
// Draws the 3D scene: every active MeshRenderer seen by the main camera, lit by
// one directional light plus ambient, their shadows on the ground, then the
// particles.
//
// NOTE: Mesa's software renderer pays about 0.1 ms for every draw call, so the
// meshes are batched: each frame their vertices are put in world space into one
// buffer (a few thousand vertices), and all opaque meshes that share a texture
// go out in one draw; the ground shadows are one more. Textures are uploaded
// once and cached by pointer (dropped when their owner frees them).

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/ComponentList.h"
#include "Engine/Graphics/CameraMath.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/GlApi.h"

namespace Engine {

class Runtime;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // What it draws, kept by the render system as components come and go.
    struct Lists {
        ComponentList<MeshRenderer> meshes;
        ComponentList<Light> lights;
        ComponentList<ParticleSystem> particles;
        void Added(Component& c) {
            meshes.Added(c);
            lights.Added(c);
            particles.Added(c);
        }
        void Removed(Component& c) {
            meshes.Removed(c);
            lights.Removed(c);
            particles.Removed(c);
        }
    };

    // Draws into the current viewport (already cleared by the caller).
    void Draw(Lists& lists, const Camera& camera, float aspect);

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
    };
    const Stats& LastStats() const { return stats_; }

private:
    struct MeshInfo {
        std::weak_ptr<const Mesh> owner;
        glm::vec3 lo{0.0f}, hi{0.0f};  // bounds in the mesh's space
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        bool hasAlpha = false;
    };
    struct Item {
        const MeshRenderer* renderer;
        const MeshInfo* mesh;
        const GpuTexture* texture;
        glm::mat4 model;
        float depth;
        bool large;                     // covers much of the view: sampled without mipmaps
        bool shadow;                    // casts a ground shadow
        uint32_t first = 0, count = 0;  // its indices in the frame's buffer
    };
    struct BatchVertex {
        glm::vec3 position;  // world space
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec4 color;
        float gloss;
    };
    struct Batch {
        const GpuTexture* texture;
        bool large;
        uint32_t first, count;
    };

    const MeshInfo* InfoFor(const MeshRef& mesh);
    const GpuTexture* TextureFor(const TextureRef& texture);
    void Append(Item& item);
    void BindTexture(const GpuTexture* texture, bool large);
    void DrawShadows(const Light& light, const CameraView& view);
    void DrawParticles(Lists& lists, const CameraView& view);
    void PurgeExpired();

    GLuint program_ = 0;
    GLint uViewProj_ = -1, uTex_ = -1, uLightDir_ = -1, uLightColor_ = -1, uSky_ = -1, uGround_ = -1,
          uCamPos_ = -1;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0, shadowIbo_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0, shadowCapacity_ = 0;  // bytes
    GLuint plainSampler_ = 0;                                        // bilinear, no mipmaps
    GLuint whiteTexture_ = 0;                                        // 1 x 1, for meshes without a texture
    GLuint shadowProgram_ = 0;
    GLint usViewProj_ = -1, usFlatten_ = -1, usColor_ = -1;
    GLuint particleProgram_ = 0;
    GLint upViewProj_ = -1, upColor_ = -1;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices

    std::unordered_map<const Mesh*, MeshInfo> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> shadowIndices_;
    std::vector<Batch> batches_;
    std::vector<float> particleVerts_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace Engine
