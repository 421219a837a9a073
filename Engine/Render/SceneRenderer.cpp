// Sections: shaders · caches · the frame · particles.

#include "Engine/Render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlUtil.h"

namespace Engine {
namespace {

// ---- Shaders ------------------------------------------------------------------

// Soft toon-ish shading, per vertex (llvmpipe pays for every fragment
// instruction, and low-poly pastel shapes read the same): a half-Lambert wrap,
// a hemisphere ambient, a soft highlight and a faint rim.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;     // world space
layout(location = 1) in vec3 aNormal;  // world space
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aGloss;
uniform mat4 uViewProj;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
out vec4 vTint;  // the colour times the diffuse light, and the alpha
out vec3 vAdd;
out vec2 vUv;
void main() {
    vec3 n = normalize(aNormal);
    float wrap = clamp(dot(n, uLightDir) * 0.5 + 0.5, 0.0, 1.0);
    wrap = wrap * wrap;
    vec3 v = normalize(uCamPos - aPos);
    vec3 h = normalize(uLightDir + v);
    float spec = pow(max(dot(n, h), 0.0), mix(4.0, 24.0, aGloss)) * aGloss * 0.3;
    float f = 1.0 - max(dot(n, v), 0.0);
    vec3 diffuse = mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * wrap;
    vAdd = uLightColor * spec + vec3(f * f * f * 0.16);
    vTint = vec4(aColor.rgb * diffuse, aColor.a);
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kMeshFs = R"(
in vec4 vTint;
in vec3 vAdd;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
// NOTE: the vertex shader folds the colour into the light (fewer floats to
// interpolate per pixel); no branch on a uniform.
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = vec4(t.rgb * vTint.rgb + vAdd, t.a * vTint.a);
}
)";

// The same for meshes without a texture: what sampling a white texel gives, without the fetch.
const char* kMeshPlainFs = R"(
in vec4 vTint;
in vec3 vAdd;
out vec4 fragColor;
void main() {
    fragColor = vec4(vTint.rgb + vAdd, vTint.a);
}
)";

// Shadows: the mesh flattened onto the ground along the light, one flat colour.
const char* kShadowVs = R"(
layout(location = 0) in vec3 aPos;  // world space
uniform mat4 uViewProj;
uniform mat4 uFlatten;
void main() {
    gl_Position = uViewProj * uFlatten * vec4(aPos, 1.0);
}
)";

const char* kShadowFs = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// Particles: camera-facing quads (streaks along the velocity), soft across.
const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aMisc;  // across (-1..1), along (0..1), alpha
uniform mat4 uViewProj;
out vec3 vMisc;
void main() {
    vMisc = aMisc;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFs = R"(
in vec3 vMisc;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float across = 1.0 - abs(vMisc.x);
    float along = sin(clamp(vMisc.y, 0.0, 1.0) * 3.14159);
    fragColor = vec4(uColor.rgb, uColor.a * vMisc.z * across * (0.35 + 0.65 * along));
}
)";

glm::vec3 LightDirection(const Light* light) {
    if (!light) return glm::normalize(glm::vec3(0.35f, 0.8f, -0.5f));
    return -glm::normalize(light->GetTransform().Rotation() * glm::vec3(0, 0, 1));
}

// The flattening of the ground shadows `light` casts; false when it casts none.
bool GroundShadow(const Light* light, glm::mat4& flatten) {
    if (!light || light->shadowStrength <= 0.0f) return false;
    const glm::vec3 d =
        glm::normalize(light->GetTransform().Rotation() * glm::vec3(0, 0, 1));  // travel direction
    if (d.y > -0.2f) return false;  // a low or upward light casts no useful ground shadow
    flatten = GroundShadowMatrix(d, light->shadowPlaneY + 0.03f);  // just above the floor and its rugs
    return true;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    FreeLayer();
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    GLuint buffers[] = {batchVbo_, batchIbo_, shadowIbo_, particleVbo_};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {batchVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
    if (program_) glDeleteProgram(program_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    if (plainSampler_) glDeleteSamplers(1, &plainSampler_);
}

bool SceneRenderer::Init() {
    program_ = Gl::Program("mesh", kMeshVs, kMeshFs);
    plainProgram_ = Gl::Program("mesh, untextured", kMeshVs, kMeshPlainFs);
    particleProgram_ = Gl::Program("particles", kParticleVs, kParticleFs);
    shadowProgram_ = Gl::Program("shadow", kShadowVs, kShadowFs);
    if (!program_ || !plainProgram_ || !particleProgram_ || !shadowProgram_) return false;
    for (auto [program, u] : {std::pair{program_, &uniforms_}, std::pair{plainProgram_, &plainUniforms_}}) {
        u->viewProj = glGetUniformLocation(program, "uViewProj");
        u->tex = glGetUniformLocation(program, "uTex");
        u->lightDir = glGetUniformLocation(program, "uLightDir");
        u->lightColor = glGetUniformLocation(program, "uLightColor");
        u->sky = glGetUniformLocation(program, "uSky");
        u->ground = glGetUniformLocation(program, "uGround");
        u->camPos = glGetUniformLocation(program, "uCamPos");
    }
    usViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
    usFlatten_ = glGetUniformLocation(shadowProgram_, "uFlatten");
    usColor_ = glGetUniformLocation(shadowProgram_, "uColor");
    upViewProj_ = glGetUniformLocation(particleProgram_, "uViewProj");
    upColor_ = glGetUniformLocation(particleProgram_, "uColor");

    glGenSamplers(1, &plainSampler_);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);
    glGenBuffers(1, &shadowIbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, gloss)));
    glBindVertexArray(0);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    opaque_.reserve(512);
    transparent_.reserve(64);
    vertices_.reserve(16384);
    indices_.reserve(65536);
    shadowIndices_.reserve(65536);
    batches_.reserve(32);
    particleVerts_.reserve(6 * 6 * 1024);
    return true;
}

// ---- Caches -------------------------------------------------------------------

const SceneRenderer::MeshInfo* SceneRenderer::InfoFor(const MeshRef& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !it->second.owner.expired()) return &it->second;
    if (it != meshes_.end()) meshes_.erase(it);  // a new mesh at a freed one's address
    MeshInfo info;
    info.owner = mesh;
    info.lo = info.hi = mesh->vertices.front().position;
    for (const Vertex& v : mesh->vertices) {
        info.lo = glm::min(info.lo, v.position);
        info.hi = glm::max(info.hi, v.position);
    }
    return &meshes_.emplace(mesh.get(), info).first->second;
}

const SceneRenderer::GpuTexture* SceneRenderer::TextureFor(const TextureRef& texture) {
    if (!texture) return nullptr;
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && !it->second.owner.expired()) return &it->second;
    if (it != textures_.end()) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    GpuTexture g;
    g.owner = texture;
    g.id = Gl::UploadTexture(*texture, true);
    const std::vector<uint8_t>& pixels = texture->Pixels();  // painted now if painted on use
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] < 250) {
            g.hasAlpha = true;
            break;
        }
    return &textures_.emplace(texture.get(), g).first->second;
}

void SceneRenderer::PurgeExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.owner.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- The frame ----------------------------------------------------------------

// Puts `mesh`'s vertices, placed as the item, into the frame's buffer in world space and
// its triangles into `out`.
void SceneRenderer::AppendMesh(const Mesh& mesh, const Item& item, std::vector<uint32_t>& out) {
    const Material& m = item.renderer->material;
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const float gloss = glm::clamp(m.glossiness, 0.0f, 1.0f);
    for (const Vertex& v : mesh.vertices)
        vertices_.push_back({glm::vec3(item.model * glm::vec4(v.position, 1.0f)), normalMat * v.normal, v.uv,
                             m.color, gloss});
    // A mirrored model matrix turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    const size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    for (size_t i = 0; i < n; i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
        if (mirrored) std::swap(b, c);
        out.insert(out.end(), {base + a, base + b, base + c});
    }
}

// Puts the item's mesh into the frame's buffers (when in view) and its shadow's triangles.
void SceneRenderer::Append(Item& item) {
    item.first = static_cast<uint32_t>(indices_.size());
    if (item.drawn) AppendMesh(*item.renderer->mesh, item, indices_);
    item.count = static_cast<uint32_t>(indices_.size()) - item.first;
    if (item.shadow) {
        const MeshRef& coarse = item.renderer->shadowMesh;
        if (coarse && !coarse->vertices.empty())
            AppendMesh(*coarse, item, shadowIndices_);
        else if (item.drawn)
            shadowIndices_.insert(shadowIndices_.end(), indices_.begin() + item.first, indices_.end());
        else
            AppendMesh(*item.renderer->mesh, item, shadowIndices_);  // out of view: only its shadow is
    }
    stats_.triangles += static_cast<int>(item.count / 3);
}

void SceneRenderer::BindTexture(const GpuTexture* texture, bool large) {
    if (texture && texture->id) {
        glUseProgram(program_);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        // NOTE: mipmapped sampling costs llvmpipe a lot per pixel; walls and floors
        // fill the view close up, where plain bilinear looks the same.
        glBindSampler(0, large ? plainSampler_ : 0);
    } else {
        glUseProgram(plainProgram_);
    }
}

namespace {

// Uploads `data` into `buffer`, growing it when needed (capacity in bytes).
template <typename T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data, size_t& capacity) {
    const size_t bytes = data.size() * sizeof(T);
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void* IndexOffset(uint32_t first) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4);
}

}  // namespace

// Gathers this frame's items (sorted for drawing) and what the still layer depends on.
void SceneRenderer::Collect(Lists& lists, const Camera& camera, const CameraView& view,
                            const Target& target) {
    const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    light_ = nullptr;
    opaque_.clear();
    transparent_.clear();
    still_.clear();
    for (const Light* l : lists.lights.Live())
        if (l->IsActiveAndEnabled()) {
            light_ = l;
            break;
        }
    const Light* light = light_;
    // What lies wholly outside the view is left out, unless its shadow falls into it.
    const Frustum frustum(view.viewProjection);
    shadowed_ = GroundShadow(light, flatten_);
    const bool shadows = shadowed_;
    for (const MeshRenderer* r : lists.meshes.Live()) {
        if (!r->IsActiveAndEnabled() || r->Owner().Destroying()) continue;
        const MeshInfo* mesh = InfoFor(r->mesh);
        if (!mesh) continue;
        const glm::mat4 model = PhysicsSystem::DrawnMatrix(r->GetTransform());  // between physics steps
        Item item{r, mesh, TextureFor(r->material.mainTexture), model, 0.0f, false, false, false, true};
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner{i & 1 ? mesh->hi.x : mesh->lo.x, i & 2 ? mesh->hi.y : mesh->lo.y,
                             i & 4 ? mesh->hi.z : mesh->lo.z};
            glm::vec3 w = glm::vec3(item.model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        // What lies flat on the ground (floors, rugs) casts no shadow.
        const float ground = light ? light->shadowPlaneY + 0.03f : 0.03f;
        // Nor do tiny parts (eyes, seeds): their shadows would not show, and each triangle costs.
        item.shadow = shadows && r->material.castsShadow && hi.y > ground + 0.02f && hi.y - lo.y > 0.02f &&
                      std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) > 0.15f;
        const InView in = Cull(frustum, lo, hi, item.shadow ? &flatten_ : nullptr);
        item.lo = lo;
        item.hi = hi;
        if (!in.mesh && !in.shadow) continue;
        item.drawn = in.mesh;
        item.shadow = in.shadow;
        const glm::vec3 centre = (lo + hi) * 0.5f;
        item.depth = glm::dot(centre - view.position, view.forward);
        // How much of the view's height the object's bounding sphere spans.
        const float radius = glm::length(hi - lo) * 0.5f;
        item.large = item.depth <= radius || radius / (item.depth * tanHalfFov) > 0.3f;
        if (r->material.color.a < 0.999f || (item.texture && item.texture->hasAlpha)) {
            if (!item.drawn) continue;     // it casts no shadow (see DrawPass)
            transparent_.push_back(item);  // blended over what is behind: drawn every frame
        } else {
            item.still = r->Owner().IsStatic();
            if (item.still)
                still_.push_back({r->mesh, r->shadowMesh, r->material.mainTexture, model, r->material.color,
                                  r->material.glossiness, r->material.castsShadow});
            opaque_.push_back(item);
        }
    }
    // Opaque: small objects by texture, then the large ones (walls, floor, rugs)
    // near to far, last, so llvmpipe's early depth test skips what hides behind.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.large != b.large) return a.large < b.large;
        if (a.large) return a.depth < b.depth;
        // NOTE: by GL name, not address, so the order (and llvmpipe's overdraw) repeats run to run.
        if (a.texture != b.texture)
            return (a.texture ? a.texture->id : 0u) < (b.texture ? b.texture->id : 0u);
        return a.depth < b.depth;
    });
    // Transparent: far to near for blending.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    view_ = {};
    view_.viewProjection = view.viewProjection;
    view_.cameraPosition = view.position;
    if (light) {
        view_.light = true;
        view_.lightDirection = LightDirection(light);
        view_.lightColor = light->color * light->intensity;
        view_.ambient = light->ambient;
        view_.shadowStrength = light->shadowStrength;
        view_.shadowPlaneY = light->shadowPlaneY;
    }
    view_.clearColor = target.clearColor;
    view_.drawable = target.drawable;
    view_.viewport = target.viewport;
}

// Clears the framebuffer (or only `clip`), then scissors to the view (within `clip`).
void SceneRenderer::Clear(const Target& t, const PixelBox* clip) {
    // NOTE: one full clear; a scissored clear is a slow path in software GL (paid only
    // for a clip, which is small).
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, t.drawable.x, t.drawable.y);
    glClearColor(t.clearColor.r, t.clearColor.g, t.clearColor.b, 1.0f);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    PixelBox view{t.viewport.x, t.viewport.y, t.viewport.x + t.viewport.z, t.viewport.y + t.viewport.w};
    if (clip) view = view.Intersect(*clip);
    glScissor(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glViewport(t.viewport.x, t.viewport.y, t.viewport.z, t.viewport.w);
}

void SceneRenderer::Prepare(Lists& lists, const Camera* camera, const Target& target) {
    stats_ = {};
    target_ = target;
    prepared_ = program_ && camera;
    if (!prepared_) {
        // Only the clear: changed when the clear or the size is.
        ViewRecord plain;
        plain.clearColor = target.clearColor;
        plain.drawable = target.drawable;
        plain.viewport = target.viewport;
        damage_ = plain == lastView_ && lastMoving_.empty() && !lastFromLayer_ ? Damage{} : Damage::All();
        lastView_ = plain;
        lastStill_.clear();
        lastMoving_.clear();
        lastParticleBox_ = {};
        lastFromLayer_ = false;
        layerValid_ = false;
        return;
    }
    if (++frame_ % 600 == 0) PurgeExpired();
    cameraView_ = MakeCameraView(*camera, target.aspect);
    Collect(lists, *camera, cameraView_, target);
    // The layer is used once the still meshes and the view held for a frame: while
    // they change every frame (a moving camera, a piece growing) drawing it would
    // only add the copy.
    const bool held = still_ == lastStill_ && view_ == lastView_;
    if (!held) layerValid_ = false;
    std::swap(still_, lastStill_);
    lastView_ = view_;
    useLayer_ = target.stillLayer && Gl::StillLayerPays() && held && !lastStill_.empty() &&
                LayerReady(target.drawable);
    FindDamage(lists, held);
}

PixelBox SceneRenderer::ScreenBox(glm::vec3 lo, glm::vec3 hi) const {
    const glm::ivec4 vp = target_.viewport;
    const PixelBox view{vp.x, vp.y, vp.x + vp.z, vp.y + vp.w};
    glm::vec2 a(1e9f), b(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = cameraView_.viewProjection *
                            glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        if (c.w < 1e-3f) return view;  // reaches behind the eye
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        a = glm::min(a, ndc);
        b = glm::max(b, ndc);
    }
    a = glm::clamp(a, -2.0f, 2.0f);
    b = glm::clamp(b, -2.0f, 2.0f);
    // NOTE: two pixels more each way, for the edges' rounding.
    const PixelBox box{int(std::floor(vp.x + (a.x * 0.5f + 0.5f) * vp.z)) - 2,
                       int(std::floor(vp.y + (a.y * 0.5f + 0.5f) * vp.w)) - 2,
                       int(std::ceil(vp.x + (b.x * 0.5f + 0.5f) * vp.z)) + 2,
                       int(std::ceil(vp.y + (b.y * 0.5f + 0.5f) * vp.w)) + 2};
    return box.Intersect(view);
}

// This frame's moving meshes and particles against the frame before's: the boxes of what
// changed, before and after. Any change of the still meshes, the view or the way the frame
// is drawn damages all of it.
void SceneRenderer::FindDamage(Lists& lists, bool held) {
    moving_.clear();
    auto record = [&](Item& item) {
        const MeshRenderer& r = *item.renderer;
        item.box = ScreenBox(item.lo, item.hi);
        if (item.shadow && shadowed_) {
            // The world box flattened: it holds the flattened mesh (the flattening is affine).
            glm::vec3 slo(1e9f), shi(-1e9f);
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 s = glm::vec3(flatten_ * glm::vec4(i & 1 ? item.hi.x : item.lo.x,
                                                                   i & 2 ? item.hi.y : item.lo.y,
                                                                   i & 4 ? item.hi.z : item.lo.z, 1.0f));
                slo = glm::min(slo, s);
                shi = glm::max(shi, s);
            }
            item.box = item.box.Union(ScreenBox(slo, shi));
        }
        moving_.push_back({r.mesh, r.material.mainTexture, item.model, r.material.color,
                           r.material.glossiness, item.shadow, item.box});
    };
    // (The still ones are the same as the frame before's, or the damage is all.)
    for (Item& item : opaque_)
        if (!item.still) record(item);
    for (Item& item : transparent_) record(item);
    particleBox_ = {};
    for (const ParticleSystem* ps : lists.particles.Live()) {
        if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
        const glm::mat4 world = PhysicsSystem::DrawnMatrix(ps->GetTransform());
        const glm::mat3 basis(world);
        const float half = ps->size * 0.5f * glm::length(basis[0]);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& p : ps->Particles()) {
            const glm::vec3 pos = glm::vec3(world * glm::vec4(p.position, 1.0f));
            const glm::vec3 vel = basis * p.velocity;
            // A streak reaches back along its velocity (see DrawParticles).
            const float back = ps->stretch ? std::max(glm::length(vel) * 0.06f, half * 2.0f) : half * 2.0f;
            const glm::vec3 reach(back + half);
            lo = glm::min(lo, pos - reach);
            hi = glm::max(hi, pos + reach);
        }
        particleBox_ = particleBox_.Union(ScreenBox(lo, hi));
    }

    damage_ = {};
    if (!held || useLayer_ != lastFromLayer_) {
        damage_ = Damage::All();
    } else {
        damage_.Add(particleBox_);
        damage_.Add(lastParticleBox_);
        const bool same = moving_.size() == lastMoving_.size();
        for (size_t i = 0; i < std::max(moving_.size(), lastMoving_.size()); ++i) {
            if (same && moving_[i] == lastMoving_[i]) continue;
            if (i < moving_.size()) damage_.Add(moving_[i].box);
            if (i < lastMoving_.size()) damage_.Add(lastMoving_[i].box);
        }
    }
    std::swap(moving_, lastMoving_);
    lastParticleBox_ = particleBox_;
    lastFromLayer_ = useLayer_;
}

void SceneRenderer::Draw(Lists& lists, const PixelBox* clip) {
    const Target& target = target_;
    clip_ = clip;
    if (!prepared_) {
        Clear(target, clip);
    } else if (useLayer_) {
        const CameraView& view = cameraView_;
        if (!layerValid_) {
            glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
            // NOTE: drawn upside down, rows in the window's order: the copy below flips
            // it back, and llvmpipe then copies depth and stencil as plain memory (an
            // unflipped copy into the window ran a shader pass, ~10 ms on one thread).
            Target flipped = target;
            flipped.viewport.y = target.drawable.y - target.viewport.y - target.viewport.w;
            Clear(flipped);
            CameraView upsideDown = view;
            upsideDown.viewProjection =
                glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * view.viewProjection;
            DrawPass(lists, upsideDown, Pass::Still);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            layerValid_ = true;
            stats_.layerDrawn = true;
        }
        glDisable(GL_SCISSOR_TEST);
        if (!layerChecked_)
            while (glGetError() != GL_NO_ERROR) {
            }  // an earlier call's error is not the copy's
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layerFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const glm::ivec2 s = target.drawable;
        const PixelBox b = clip ? *clip : PixelBox{0, 0, s.x, s.y};
        glBlitFramebuffer(b.x0, s.y - b.y0, b.x1, s.y - b.y1, b.x0, b.y0, b.x1, b.y1,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // NOTE: checked once per layer (glGetError stalls some drivers, browsers).
        const GLenum error = layerChecked_ ? GL_NO_ERROR : glGetError();
        layerChecked_ = true;
        if (error != GL_NO_ERROR) {
            // NOTE: the window's depth and stencil must match the layer's to be copied. The
            // first frame from a layer is drawn whole (its damage is all), so this is too.
            Log::Error("RENDER: the still layer cannot be copied into the window (GL error " +
                       std::to_string(error) + "); drawing everything every frame");
            layerBroken_ = true;
            FreeLayer();
            Clear(target);
            DrawPass(lists, view, Pass::All);
        } else {
            stats_.fromLayer = true;
            glEnable(GL_SCISSOR_TEST);
            PixelBox scissor{target.viewport.x, target.viewport.y, target.viewport.x + target.viewport.z,
                             target.viewport.y + target.viewport.w};
            scissor = scissor.Intersect(b);
            glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
            glViewport(target.viewport.x, target.viewport.y, target.viewport.z, target.viewport.w);
            DrawPass(lists, view, Pass::Moving);
        }
    } else {
        Clear(target, clip);
        DrawPass(lists, cameraView_, Pass::All);
    }
    clip_ = nullptr;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.drawable.x, target.drawable.y);
}

// The layer's buffers at `size`, made or remade when needed; false when they cannot be.
bool SceneRenderer::LayerReady(glm::ivec2 size) {
    if (layerBroken_) return false;
    if (layerFbo_ && layerSize_ == size) return true;
    FreeLayer();
    glGenFramebuffers(1, &layerFbo_);
    glGenRenderbuffers(1, &layerColor_);
    glGenRenderbuffers(1, &layerDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, layerColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (Gl::IsDesktopGl()) {
        // NOTE: given in BGRA order, the window's own byte order under a software driver
        // (measured: the copy of the depth is a plain one; that of the colour still costs
        // about as much as drawing a full-screen quad).
        glDeleteRenderbuffers(1, &layerColor_);
        glGenTextures(1, &layerColor_);
        glBindTexture(GL_TEXTURE_2D, layerColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        layerColorIsTexture_ = true;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, layerDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    if (layerColorIsTexture_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerColor_, 0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, layerColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, layerDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("RENDER: no offscreen buffer for the still layer; drawing everything every frame");
        layerBroken_ = true;
        FreeLayer();
        return false;
    }
    layerSize_ = size;
    layerValid_ = false;
    layerChecked_ = false;
    return true;
}

void SceneRenderer::FreeLayer() {
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerColorIsTexture_ && layerColor_)
        glDeleteTextures(1, &layerColor_);
    else if (layerColor_)
        glDeleteRenderbuffers(1, &layerColor_);
    if (layerDepth_) glDeleteRenderbuffers(1, &layerDepth_);
    layerColorIsTexture_ = false;
    layerFbo_ = layerColor_ = layerDepth_ = 0;
    layerSize_ = {0, 0};
    layerValid_ = false;
}

void SceneRenderer::DrawPass(Lists& lists, const CameraView& view, Pass pass) {
    const Light* light = light_;
    vertices_.clear();
    indices_.clear();
    shadowIndices_.clear();
    batches_.clear();
    // Drawing only inside a clip, what lies outside it is left out.
    auto outside = [&](const Item& item) { return clip_ && item.box.Intersect(*clip_).Empty(); };
    for (Item& item : opaque_) {
        if ((pass == Pass::Still && !item.still) || (pass == Pass::Moving && item.still)) continue;
        if (pass != Pass::Still && outside(item)) continue;
        Append(item);
        if (!item.count) continue;
        if (!batches_.empty() && batches_.back().texture == item.texture &&
            batches_.back().large == item.large)
            batches_.back().count += item.count;
        else
            batches_.push_back({item.texture, item.large, item.first, item.count});
    }
    const bool moving = pass != Pass::Still;
    if (moving)
        for (Item& item : transparent_) {
            item.shadow = false;
            item.count = 0;
            if (!outside(item)) Append(item);
        }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // See CameraMath.h; the layer, drawn upside down, turns the winding over once more.
    glFrontFace(pass == Pass::Still ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);
    if (!vertices_.empty()) {
        glBindVertexArray(batchVao_);
        Upload(GL_ARRAY_BUFFER, batchVbo_, vertices_, vboCapacity_);
        Upload(GL_ELEMENT_ARRAY_BUFFER, batchIbo_, indices_, iboCapacity_);

        glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(1.0f, 0.97f, 0.92f);
        glm::vec3 ambient = light ? light->ambient : glm::vec3(0.45f, 0.45f, 0.5f);
        glm::vec3 dir = LightDirection(light);
        // Scaled so a lit pastel stays below white.
        lightColor *= 0.6f;
        glm::vec3 sky = ambient * 1.05f + glm::vec3(0.0f, 0.02f, 0.05f);
        glm::vec3 groundColor = ambient * 0.8f + glm::vec3(0.06f, 0.03f, 0.0f);
        for (auto [program, u] :
             {std::pair{program_, &uniforms_}, std::pair{plainProgram_, &plainUniforms_}}) {
            glUseProgram(program);
            glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
            glUniform3fv(u->lightDir, 1, glm::value_ptr(dir));
            glUniform3fv(u->lightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(u->sky, 1, glm::value_ptr(sky));
            glUniform3fv(u->ground, 1, glm::value_ptr(groundColor));
            glUniform3fv(u->camPos, 1, glm::value_ptr(view.position));
            glUniform1i(u->tex, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& b : batches_) {
            BindTexture(b.texture, b.large);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                           IndexOffset(b.first));
            ++stats_.drawCalls;
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (light && light->shadowStrength > 0.0f && !shadowIndices_.empty()) {
        DrawShadows(*light, view);
        glUseProgram(program_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    }
    if (moving) {
        for (const Item& item : transparent_) {
            if (!item.count) continue;
            BindTexture(item.texture, item.large);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                           IndexOffset(item.first));
            ++stats_.drawCalls;
        }
        glBindSampler(0, 0);
        if (!clip_ || !particleBox_.Intersect(*clip_).Empty()) DrawParticles(lists, view);
    }
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Planar shadows: every caster flattened onto the ground plane along the light.
// The stencil lets each pixel darken once, so overlapping parts do not stack.
void SceneRenderer::DrawShadows(const Light& light, const CameraView& view) {
    if (!shadowed_) return;
    const glm::mat4& flatten = flatten_;  // this frame's (Collect)
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(usViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(usFlatten_, 1, GL_FALSE, glm::value_ptr(flatten));
    glUniform4f(usColor_, 0.22f, 0.14f, 0.28f, glm::clamp(light.shadowStrength, 0.0f, 1.0f));
    Upload(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_, shadowIndices_, shadowCapacity_);
    // NOTE: the stencil was cleared with the frame (or the layer, whose stencil the frame
    // copies): each pixel darkens once whether its shadow came from the layer or not.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // NOTE: only the faces turned away from the light are flattened (the pass is paid per
    // triangle): a closed mesh's shadow is that of either half. Flattened along the light, a
    // lit face keeps its winding seen from above, as the camera sees the ground, so the lit
    // half is the one culled as front faces. (The lit half gave the same shadows but for a
    // row of pixels where a body meets the ground.)
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadowIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glCullFace(GL_BACK);
}

// ---- Particles ------------------------------------------------------------------

void SceneRenderer::DrawParticles(Lists& lists, const CameraView& view) {
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(upViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (const ParticleSystem* ps : lists.particles.Live()) {
        if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
        const glm::mat4 world = PhysicsSystem::DrawnMatrix(ps->GetTransform());
        const glm::mat3 basis(world);
        const float scale = glm::length(basis[0]);
        const float half = ps->size * 0.5f * scale;
        particleVerts_.clear();
        auto push = [&](glm::vec3 p, float across, float along, float alpha) {
            particleVerts_.insert(particleVerts_.end(), {p.x, p.y, p.z, across, along, alpha});
        };
        for (const auto& p : ps->Particles()) {
            glm::vec3 pos = glm::vec3(world * glm::vec4(p.position, 1.0f));
            glm::vec3 vel = basis * p.velocity;
            float t = p.life > 0.0f ? glm::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            float alpha = std::min(1.0f, (1.0f - t) * 4.0f) * std::min(1.0f, t * 8.0f + 0.2f);
            glm::vec3 toCam = glm::normalize(view.position - pos);
            glm::vec3 axis, side;
            float length;
            if (ps->stretch && glm::dot(vel, vel) > 1e-6f) {
                axis = glm::normalize(vel);
                side = glm::cross(axis, toCam);
                if (glm::dot(side, side) < 1e-8f) side = view.right;
                side = glm::normalize(side) * half;
                length = std::max(glm::length(vel) * 0.06f, half * 2.0f);
            } else {
                axis = view.up;
                side = view.right * half;
                length = half * 2.0f;
            }
            glm::vec3 head = pos, tail = pos - axis * length;
            push(tail - side, -1, 0, alpha);
            push(tail + side, 1, 0, alpha);
            push(head + side, 1, 1, alpha);
            push(tail - side, -1, 0, alpha);
            push(head + side, 1, 1, alpha);
            push(head - side, -1, 1, alpha);
        }
        const size_t vertices = particleVerts_.size() / 6;
        if (vertices > particleCapacity_) {
            particleCapacity_ = std::max(vertices, particleCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * 6 * sizeof(float)),
                         nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particleVerts_.size() * sizeof(float)),
                        particleVerts_.data());
        glUniform4fv(upColor_, 1, glm::value_ptr(ps->color));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(ps->Particles().size());
    }
}

}  // namespace Engine
