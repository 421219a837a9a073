// Sections: shaders · caches · the frame · particles.

#include "Engine/Render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/GlUtil.h"

namespace Engine {
namespace {

// ---- Shaders ------------------------------------------------------------------

// Soft toon-ish shading, per vertex (llvmpipe pays for every fragment
// instruction, and low-poly pastel shapes read the same): a half-Lambert wrap,
// a hemisphere ambient, a soft highlight and a faint rim.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform float uGloss;
out vec3 vDiffuse;
out vec3 vAdd;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    float wrap = clamp(dot(n, uLightDir) * 0.5 + 0.5, 0.0, 1.0);
    wrap = wrap * wrap;
    vec3 v = normalize(uCamPos - world.xyz);
    vec3 h = normalize(uLightDir + v);
    float spec = pow(max(dot(n, h), 0.0), mix(4.0, 24.0, uGloss)) * uGloss * 0.3;
    float f = 1.0 - max(dot(n, v), 0.0);
    vDiffuse = mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * wrap;
    vAdd = uLightColor * spec + vec3(f * f * f * 0.16);
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(
in vec3 vDiffuse;
in vec3 vAdd;
in vec2 vUv;
uniform vec4 uColor;
uniform float uUseTex;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uUseTex > 0.5) base *= texture(uTex, vUv);
    fragColor = vec4(base.rgb * vDiffuse + vAdd, base.a);
}
)";

// Shadows: the mesh flattened onto the ground along the light, one flat colour.
const char* kShadowVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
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

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    if (program_) glDeleteProgram(program_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    if (plainSampler_) glDeleteSamplers(1, &plainSampler_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
}

bool SceneRenderer::Init() {
    program_ = Gl::Program("mesh", kMeshVs, kMeshFs);
    particleProgram_ = Gl::Program("particles", kParticleVs, kParticleFs);
    shadowProgram_ = Gl::Program("shadow", kShadowVs, kShadowFs);
    if (!program_ || !particleProgram_ || !shadowProgram_) return false;
    usViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
    usModel_ = glGetUniformLocation(shadowProgram_, "uModel");
    usColor_ = glGetUniformLocation(shadowProgram_, "uColor");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uModel_ = glGetUniformLocation(program_, "uModel");
    uNormalMat_ = glGetUniformLocation(program_, "uNormalMat");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uUseTex_ = glGetUniformLocation(program_, "uUseTex");
    uTex_ = glGetUniformLocation(program_, "uTex");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uSky_ = glGetUniformLocation(program_, "uSky");
    uGround_ = glGetUniformLocation(program_, "uGround");
    uCamPos_ = glGetUniformLocation(program_, "uCamPos");
    uGloss_ = glGetUniformLocation(program_, "uGloss");
    upViewProj_ = glGetUniformLocation(particleProgram_, "uViewProj");
    upColor_ = glGetUniformLocation(particleProgram_, "uColor");

    glGenSamplers(1, &plainSampler_);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(plainSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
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
    particleVerts_.reserve(6 * 6 * 1024);
    return true;
}

// ---- Caches -------------------------------------------------------------------

const SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const MeshRef& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !it->second.owner.expired()) return &it->second;
    if (it != meshes_.end()) {  // a new mesh at a freed one's address
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.owner = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    g.lo = g.hi = mesh->vertices.front().position;
    for (const Vertex& v : mesh->vertices) {
        g.lo = glm::min(g.lo, v.position);
        g.hi = glm::max(g.hi, v.position);
    }
    return &meshes_.emplace(mesh.get(), g).first->second;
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
    for (size_t i = 3; i < texture->rgba.size(); i += 4)
        if (texture->rgba[i] < 250) {
            g.hasAlpha = true;
            break;
        }
    return &textures_.emplace(texture.get(), g).first->second;
}

void SceneRenderer::PurgeExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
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

void SceneRenderer::Draw(Runtime& runtime, const Camera& camera, float aspect) {
    stats_ = {};
    if (!program_) return;
    if (++frame_ % 600 == 0) PurgeExpired();
    const CameraView view = MakeCameraView(camera, aspect);

    const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Light* light = nullptr;
    opaque_.clear();
    transparent_.clear();
    for (Component* c : runtime.AllComponents()) {
        if (!light)
            if (auto* l = dynamic_cast<const Light*>(c); l && l->IsActiveAndEnabled()) light = l;
        auto* r = dynamic_cast<const MeshRenderer*>(c);
        if (!r || !r->IsActiveAndEnabled() || r->Owner().Destroying()) continue;
        const GpuMesh* mesh = MeshFor(r->mesh);
        if (!mesh) continue;
        const GpuTexture* texture = TextureFor(r->material.mainTexture);
        Item item{r, mesh, texture, r->GetTransform().WorldMatrix(), 0.0f, false};
        glm::vec3 centre(item.model * glm::vec4((mesh->lo + mesh->hi) * 0.5f, 1.0f));
        item.depth = glm::dot(centre - view.position, view.forward);
        // How much of the view's height the object's bounding sphere spans.
        const float radius = glm::length(glm::mat3(item.model) * (mesh->hi - mesh->lo)) * 0.5f;
        item.large = item.depth <= radius || radius / (item.depth * tanHalfFov) > 0.3f;
        if (r->material.color.a < 0.999f || (texture && texture->hasAlpha))
            transparent_.push_back(item);
        else
            opaque_.push_back(item);
    }
    // Near to far: what is hidden is not shaded (the room comes last).
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Far to near for blending.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(1.0f, 0.97f, 0.92f);
    glm::vec3 ambient = light ? light->ambient : glm::vec3(0.45f, 0.45f, 0.5f);
    glm::vec3 dir = LightDirection(light);
    // Scaled so a lit pastel stays below white.
    lightColor *= 0.6f;
    glUniform3fv(uLightDir_, 1, glm::value_ptr(dir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
    glm::vec3 sky = ambient * 1.05f + glm::vec3(0.0f, 0.02f, 0.05f);
    glm::vec3 ground = ambient * 0.8f + glm::vec3(0.06f, 0.03f, 0.0f);
    glUniform3fv(uSky_, 1, glm::value_ptr(sky));
    glUniform3fv(uGround_, 1, glm::value_ptr(ground));
    glUniform3fv(uCamPos_, 1, glm::value_ptr(view.position));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see CameraMath.h
    glDisable(GL_BLEND);
    for (const Item& item : opaque_) DrawItem(item);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (light && light->shadowStrength > 0.0f) {
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(usViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        DrawShadows(*light);
        glUseProgram(program_);
    }
    for (const Item& item : transparent_) DrawItem(item);

    glBindSampler(0, 0);
    DrawParticles(runtime, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::DrawItem(const Item& item) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, glm::value_ptr(normalMat));
    const Material& m = item.renderer->material;
    glUniform4fv(uColor_, 1, glm::value_ptr(m.color));
    glUniform1f(uGloss_, glm::clamp(m.glossiness, 0.0f, 1.0f));
    if (item.texture && item.texture->id) {
        glBindTexture(GL_TEXTURE_2D, item.texture->id);
        // NOTE: mipmapped sampling costs llvmpipe a lot per pixel; walls and floors
        // fill the view close up, where plain bilinear looks the same.
        glBindSampler(0, item.large ? plainSampler_ : 0);
        glUniform1f(uUseTex_, 1.0f);
    } else {
        glUniform1f(uUseTex_, 0.0f);
    }
    // A mirrored model matrix turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    if (mirrored) glFrontFace(GL_CCW);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    if (mirrored) glFrontFace(GL_CW);
    ++stats_.drawCalls;
    stats_.triangles += item.mesh->count / 3;
}

// Planar shadows: every caster flattened onto the ground plane along the light.
// The stencil lets each pixel darken once, so overlapping parts do not stack.
void SceneRenderer::DrawShadows(const Light& light) {
    glm::vec3 d = glm::normalize(light.GetTransform().Rotation() * glm::vec3(0, 0, 1));  // travel direction
    if (d.y > -0.2f) return;                     // a low or upward light casts no useful ground shadow
    const float h = light.shadowPlaneY + 0.03f;  // just above the floor and its rugs
    glm::mat4 flatten(1.0f);
    // x' = x - dx/dy (y - h), y' = h, z' = z - dz/dy (y - h); glm is column-major.
    flatten[1] = glm::vec4(-d.x / d.y, 0.0f, -d.z / d.y, 0.0f);
    flatten[3] = glm::vec4(d.x / d.y * h, h, d.z / d.y * h, 1.0f);
    glUniform4f(usColor_, 0.22f, 0.14f, 0.28f, glm::clamp(light.shadowStrength, 0.0f, 1.0f));
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    for (const Item& item : opaque_) {
        if (!item.renderer->material.castsShadow) continue;
        // Skip what lies flat on the ground (floors, rugs) and what is below it.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner{i & 1 ? item.mesh->hi.x : item.mesh->lo.x,
                             i & 2 ? item.mesh->hi.y : item.mesh->lo.y,
                             i & 4 ? item.mesh->hi.z : item.mesh->lo.z};
            glm::vec3 w = glm::vec3(item.model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        if (hi.y < h + 0.02f || hi.y - lo.y < 0.02f) continue;
        glm::mat4 model = flatten * item.model;
        glUniformMatrix4fv(usModel_, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
}

// ---- Particles ------------------------------------------------------------------

void SceneRenderer::DrawParticles(Runtime& runtime, const CameraView& view) {
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(upViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (Component* c : runtime.AllComponents()) {
        auto* ps = dynamic_cast<const ParticleSystem*>(c);
        if (!ps || !ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
        const glm::mat4 world = ps->GetTransform().WorldMatrix();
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
