/*
 * Makes a square picture of an object tree in two stages. Thumbnail looks the key up in a cache
 * shared under a mutex and, on a miss, has Draw walk the tree at once into a list of meshes,
 * materials and view matrices. The texture it returns holds a painter that owns this list, so
 * painting later reads the records and not the scene objects. Paint then fits the pieces to the
 * square, rasterizes them with a depth buffer at twice the size and averages the samples down to
 * RGBA bytes.
 */
#include "Game/Assets/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Graphics/MeshRenderer.h"

namespace Game::Art {

namespace {

// What is drawn, taken when the thumbnail is asked for: it is painted later, on first use.
struct Piece {
    // Not null: Collect checks it before storing, and Paint dereferences it without a check.
    Engine::MeshRef mesh;
    Engine::Material material;
    glm::mat4 toView;  // mesh space to the view (x right, y up, z away from the viewer)
};

// Adds parents before their children, an order that decides ties in Paint's depth test. An object
// being destroyed drops out with its whole subtree. World matrices already include the parents, so
// the same view is passed down unchanged.
void Collect(const Engine::SceneObject& o, const glm::mat4& view, std::vector<Piece>& out) {
    if (o.Destroying()) return;
    if (auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->mesh)
        out.push_back({r->mesh, r->material, view * o.transform.WorldMatrix()});
    for (auto& child : o.Children()) Collect(*child, view, out);
}

// Nearest-texel lookup times the material colour; alpha is ignored. A texture with no size or too
// few bytes leaves the plain colour.
glm::vec3 Sample(const Engine::Material& m, glm::vec2 uv) {
    glm::vec3 c = glm::vec3(m.color);
    if (const Engine::Texture* t = m.mainTexture.get();
        t && t->width > 0 && t->height > 0 && t->Pixels().size() >= size_t(t->width) * t->height * 4) {
        // Wraps uv into one repeat, also for negatives: -0.25 becomes 0.75. A tiny negative can
        // round up to exactly 1, hence the clamp to the last texel below.
        const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
        const int x = std::min(static_cast<int>(u * t->width), t->width - 1);
        const int y = std::min(static_cast<int>(v * t->height), t->height - 1);
        const uint8_t* p = &t->Pixels()[(size_t(y) * t->width + x) * 4];
        c *= glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    return c;
}

// The pixels (rows top to bottom, RGBA) of the pieces seen through the view, `v.size` a side.
std::vector<uint8_t> Paint(const std::vector<Piece>& pieces, ThumbnailView v) {
    constexpr float kBig = std::numeric_limits<float>::max();
    glm::vec2 lo(kBig), hi(-kBig);
    for (const Piece& p : pieces)
        for (const Engine::Vertex& vx : p.mesh->vertices) {
            const glm::vec3 q = glm::vec3(p.toView * glm::vec4(vx.position, 1.0f));
            lo = glm::min(lo, glm::vec2(q));
            hi = glm::max(hi, glm::vec2(q));
        }
    // The minimum of 8 must match the one in Draw, or the bytes returned would not fit the
    // texture's width and height.
    const int n = std::max(v.size, 8) * 2;  // 2x supersampled
    std::vector<float> depth(size_t(n) * n, kBig);
    std::vector<glm::vec4> colour(size_t(n) * n, glm::vec4(0.0f));
    // Without vertices lo stays above hi, so nothing is drawn and the picture is fully clear. This
    // also keeps the division by extent away from zero.
    if (lo.x < hi.x && lo.y < hi.y) {
        const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
        // One scale for both axes keeps the proportions. At size 128, n is 256; an object 2 units
        // across gets k = 107.5 and covers 215 samples, leaving about 20 on either side.
        const float k = n * 0.84f / extent;  // a margin around the picture
        const glm::vec2 centre = (lo + hi) * 0.5f;
        const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.6f));
        for (const Piece& p : pieces) {
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.toView)));
            std::vector<glm::vec3> screen(p.mesh->vertices.size());
            for (size_t i = 0; i < screen.size(); ++i) {
                const glm::vec3 q = glm::vec3(p.toView * glm::vec4(p.mesh->vertices[i].position, 1.0f));
                // y is flipped because rows run downwards. z stays in view units, as it is only
                // compared.
                screen[i] = {(q.x - centre.x) * k + n * 0.5f, n * 0.5f - (q.y - centre.y) * k, q.z};
            }
            const auto& idx = p.mesh->indices;
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const uint32_t ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
                if (ia >= screen.size() || ib >= screen.size() || ic >= screen.size()) continue;
                const glm::vec3 a = screen[ia], b = screen[ib], c = screen[ic];
                // Twice the signed area. Dividing by it makes the weights positive inside for
                // either winding, so back faces are drawn too. Triangles seen edge-on are skipped,
                // as they would divide by almost zero.
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (std::abs(area) < 1e-6f) continue;
                const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
                const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
                const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
                const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
                const Engine::Vertex& va = p.mesh->vertices[ia];
                const Engine::Vertex& vb = p.mesh->vertices[ib];
                const Engine::Vertex& vc = p.mesh->vertices[ic];
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const float px = x + 0.5f, py = y + 0.5f;
                        // Weights of the three corners at the sample's centre. The view has no
                        // perspective, so depth, normal and uv can be blended linearly with them.
                        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                        const float wc = 1.0f - wa - wb;
                        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                        const float z = wa * a.z + wb * b.z + wc * c.z;
                        const size_t at = size_t(y) * n + x;
                        // Smaller z is nearer. At equal depth the piece drawn first stays.
                        if (z >= depth[at]) continue;
                        depth[at] = z;
                        glm::vec3 normal = normalMatrix * (wa * va.normal + wb * vb.normal + wc * vc.normal);
                        const float len = glm::length(normal);
                        normal = len > 0.0f ? normal / len : glm::vec3(0, 0, -1);
                        if (normal.z > 0.0f) normal = -normal;  // both sides of thin parts lit
                        const glm::vec2 uv = wa * va.uv + wb * vb.uv + wc * vc.uv;
                        // Ranges from 0.58 in shadow to 1.13 facing the light, so the product is
                        // capped at 1 before it is stored.
                        const float lit = 0.58f + 0.55f * std::max(glm::dot(normal, light), 0.0f);
                        colour[at] = glm::vec4(glm::min(Sample(p.material, uv) * lit, glm::vec3(1.0f)), 1.0f);
                    }
            }
        }
    }
    std::vector<uint8_t> rgba(size_t(n / 2) * (n / 2) * 4);
    for (int y = 0; y < n / 2; ++y)
        for (int x = 0; x < n / 2; ++x) {
            glm::vec4 sum(0.0f);  // colour premultiplied by coverage, and the coverage
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const glm::vec4 c = colour[size_t(y * 2 + dy) * n + (x * 2 + dx)];
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            // Dividing by the coverage sum, not by 4, keeps edges from darkening: three red
            // samples and one empty give full red with alpha 0.75, stored as 191.
            const float alpha = sum.a / 4.0f;
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* out = &rgba[(size_t(y) * (n / 2) + x) * 4];
            out[0] = static_cast<uint8_t>(std::lround(rgb.r * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(rgb.g * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(rgb.b * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    return rgba;
}

// The inverse of the root's world matrix cancels its place, turn and scale, so the picture does
// not depend on where the object stands.
Engine::TextureRef Draw(const Engine::SceneObject& root, const std::string& key, ThumbnailView v) {
    // The object turned to face the viewer (models face +z), then tilted so its top shows.
    const glm::mat4 view =
        glm::rotate(glm::mat4(1.0f), glm::radians(-v.pitchDegrees), glm::vec3(1, 0, 0)) *
        glm::rotate(glm::mat4(1.0f), glm::radians(180.0f + v.yawDegrees), glm::vec3(0, 1, 0)) *
        glm::inverse(root.transform.WorldMatrix());
    std::vector<Piece> pieces;
    Collect(root, view, pieces);
    auto texture = std::make_shared<Engine::Texture>();
    texture->name = "thumb-" + key;
    texture->width = texture->height = std::max(v.size, 8);
    texture->painter = std::make_shared<Engine::TexturePainter>(
        [pieces = std::move(pieces), v] { return Paint(pieces, v); });
    return texture;
}

}  // namespace

// A hit ignores `root` and `view`, so a picture with another angle or size needs its own key. The
// lock spans lookup and insertion, so two threads cannot both build the same key.
Engine::TextureRef Thumbnail(const Engine::SceneObject& root, const std::string& key, ThumbnailView view) {
    static std::mutex mutex;
    static std::map<std::string, Engine::TextureRef> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Engine::TextureRef texture = Draw(root, key, view);
    cache.emplace(key, texture);
    return texture;
}

}  // namespace Game::Art
