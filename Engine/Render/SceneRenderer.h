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
//
// The still layer: while the camera and the light keep still, the opaque meshes of
// objects marked static (SceneObject::SetStatic) are drawn once, with their ground
// shadows, into an offscreen colour + depth + stencil buffer; each frame copies it
// into the window and draws only what moves on top, hidden behind the furniture by
// the copied depth. Each frame compares what the still meshes would draw (mesh,
// texture, matrix, material) and the view with the frame before: on any change the
// frame is drawn whole, and the layer is redrawn once they hold still again.
//
// Damage: Prepare also finds the box of the window the frame changes against the
// frame before (what moved, before and after, with its shadow; the particles): Draw
// given that box redraws only inside it, into a back buffer that still holds the
// frame before (see RenderSystem).

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/ComponentList.h"
#include "Engine/Graphics/CameraMath.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Damage.h"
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

    // Where a frame goes: the window's framebuffer (0) of `drawable` pixels, the 3D view
    // inside it (GL pixels: x, y from the bottom left, w, h), cleared to `clearColor`.
    struct Target {
        glm::ivec2 drawable{1, 1};
        glm::ivec4 viewport{0, 0, 1, 1};
        glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
        float aspect = 1.0f;     // of the 3D view
        bool stillLayer = true;  // false: draw everything every frame
    };
    // Clears the whole framebuffer and draws the scene as `camera` sees it (none: the
    // clear only). Leaves the viewport on the whole framebuffer, scissor and depth off.
    void DrawFrame(Lists& lists, const Camera* camera, const Target& target) {
        Prepare(lists, camera, target);
        Draw(lists, nullptr);
    }
    // The same in two steps: Prepare gathers the frame and its damage (LastDamage), Draw
    // draws it, all of it or only inside `clip` (the rest of the framebuffer is kept).
    void Prepare(Lists& lists, const Camera* camera, const Target& target);
    void Draw(Lists& lists, const PixelBox* clip);
    // What this frame changes against the frame before (within the 3D view).
    const Damage& LastDamage() const { return damage_; }

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
        bool fromLayer = false;   // the still meshes came from the layer
        bool layerDrawn = false;  // the layer was (re)drawn this frame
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
        bool still;                     // drawn into the still layer
        bool drawn;                     // in view (else only its shadow is)
        glm::vec3 lo{0.0f}, hi{0.0f};   // world bounds
        uint32_t first = 0, count = 0;  // its indices in the frame's buffer
        PixelBox box{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};  // its pixels, with its shadow (moving ones)
    };
    // What one still mesh draws; the layer holds while these and the view stay equal.
    // (The references keep the mesh and texture alive, so an address is never reused.)
    struct StillRecord {
        MeshRef mesh, shadowMesh;
        TextureRef texture;
        glm::mat4 model;
        glm::vec4 color;
        float gloss;
        bool castsShadow;
        bool operator==(const StillRecord&) const = default;
    };
    struct ViewRecord {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 lightDirection{0.0f}, lightColor{0.0f}, ambient{0.0f};
        float shadowStrength = 0.0f, shadowPlaneY = 0.0f;
        bool light = false;
        glm::vec4 clearColor{0.0f};
        glm::ivec2 drawable{0};
        glm::ivec4 viewport{0};
        bool operator==(const ViewRecord&) const = default;
    };
    // What one moving mesh draws, and the pixels it covers (with its shadow).
    struct MovingRecord {
        MeshRef mesh;
        TextureRef texture;
        glm::mat4 model;
        glm::vec4 color;
        float gloss;
        bool shadow;
        PixelBox box;
        bool operator==(const MovingRecord&) const = default;
    };
    enum class Pass { All, Still, Moving };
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
    void Collect(Lists& lists, const Camera& camera, const CameraView& view, const Target& target);
    void Clear(const Target& target, const PixelBox* clip = nullptr);
    // The pixels of the view a world box covers (the whole view when it reaches behind the eye).
    PixelBox ScreenBox(glm::vec3 lo, glm::vec3 hi) const;
    void FindDamage(Lists& lists, bool held);
    // Draws the pass's opaque meshes and their shadows; the moving passes also the
    // transparent meshes and the particles.
    void DrawPass(Lists& lists, const CameraView& view, Pass pass);
    bool LayerReady(glm::ivec2 size);
    void FreeLayer();
    void AppendMesh(const Mesh& mesh, const Item& item, std::vector<uint32_t>& out);
    void Append(Item& item);
    void BindTexture(const GpuTexture* texture, bool large);
    void DrawShadows(const Light& light, const CameraView& view);
    void DrawParticles(Lists& lists, const CameraView& view);
    void PurgeExpired();

    struct MeshUniforms {
        GLint viewProj = -1, tex = -1, lightDir = -1, lightColor = -1, sky = -1, ground = -1, camPos = -1;
    };
    // The mesh shader, and the same without the texture fetch for untextured meshes
    // (llvmpipe pays for the fetch of a white texel at every pixel).
    GLuint program_ = 0, plainProgram_ = 0;
    MeshUniforms uniforms_, plainUniforms_;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0, shadowIbo_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0, shadowCapacity_ = 0;  // bytes
    GLuint plainSampler_ = 0;                                        // bilinear, no mipmaps
    GLuint shadowProgram_ = 0;
    GLint usViewProj_ = -1, usFlatten_ = -1, usColor_ = -1;
    GLuint particleProgram_ = 0;
    GLint upViewProj_ = -1, upColor_ = -1;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices

    const Light* light_ = nullptr;  // this frame's
    // What Prepare found for Draw.
    bool prepared_ = false;  // a camera and the programs: a scene to draw
    bool useLayer_ = false;
    Target target_;
    CameraView cameraView_;
    glm::mat4 flatten_{1.0f};  // the ground shadows' projection (when shadowed_), found by Collect
    bool shadowed_ = false;
    const PixelBox* clip_ = nullptr;  // Draw's
    std::vector<MovingRecord> moving_, lastMoving_;
    PixelBox particleBox_, lastParticleBox_;
    bool lastFromLayer_ = false;
    Damage damage_;
    std::vector<StillRecord> still_, lastStill_;
    ViewRecord view_, lastView_;
    GLuint layerFbo_ = 0, layerColor_ = 0, layerDepth_ = 0;
    bool layerColorIsTexture_ = false;
    glm::ivec2 layerSize_{0};
    bool layerValid_ = false;    // holds what lastStill_ and lastView_ describe
    bool layerBroken_ = false;   // the copy failed once: never again
    bool layerChecked_ = false;  // the copy into the window was seen to work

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
