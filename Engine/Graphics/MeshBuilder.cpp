/*
 * Builds triangle meshes from a few sizes and keeps each one for the life of the process. A public
 * builder turns its parameters into a text key and passes Cached a lambda, which runs only when
 * that key is new. The lambda pushes vertices with their final normals, then links them by index
 * as a grid or as a cap's fan. Both ways end in AddTriangle, which settles the winding from the
 * normals, so vertices must be complete before they are linked. One mutex guards the shared cache.
 */
#include "Engine/Graphics/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// NOTE: triangles are wound so that cross(b - a, c - a) points along the
// outward normal, computed with plain (handedness-free) component formulas.

namespace Engine::MeshBuilder {
namespace {

constexpr float kPi = 3.14159265358979f;

std::mutex cacheMutex;
std::map<std::string, MeshRef>& Cache() {
    static std::map<std::string, MeshRef> cache;
    return cache;
}

// The lock spans lookup, build and insert, so two threads asking for one key get one mesh, built
// once. The mutex is not recursive: a build lambda must not call a public builder or CacheSize. If
// the build throws, nothing is stored.
template <typename Build>
MeshRef Cached(const std::string& key, Build&& build) {
    std::lock_guard lock(cacheMutex);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = key;
    build(*mesh);
    MeshRef ref = mesh;
    cache.emplace(key, ref);
    return ref;
}

// Sphere(0.5f) with its default counts gives "sphere:0.5:24:16". Values are written to four
// significant digits, so sizes that differ only beyond those share the mesh built first.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ":%.4g", static_cast<double>(v));
        key += buf;
    }
    return key;
}

// Adds a triangle, flipping it if its winding disagrees with the vertices' normals.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    glm::vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the triangle's area, so this drops areas below about
    // 5e-8. It comes before the winding test because so short a vector gives no reliable
    // direction.
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (poles, apexes)
    if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A (cols+1) x (rows+1) grid of vertices already in the mesh starting at `base`.
void AddGrid(Mesh& m, uint32_t base, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Vertices lie row after row, cols + 1 to a row. With base 0, cols 2 and rows 1 the
            // first cell has corners 0, 1, 3 and 4 and gives the triangles (0, 3, 1) and (1, 3,
            // 4).
            uint32_t i0 = base + r * (cols + 1) + c;
            uint32_t i1 = i0 + 1;
            uint32_t i2 = i0 + (cols + 1);
            uint32_t i3 = i2 + 1;
            AddTriangle(m, i0, i2, i1);
            AddTriangle(m, i1, i2, i3);
        }
}

void BuildEllipsoid(Mesh& m, glm::vec3 radii, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float theta = v * kPi;  // 0 at the top
        // The last column repeats the first one's position with u = 1 instead of 0. Sharing those
        // vertices would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float phi = u * 2.0f * kPi;
            glm::vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            glm::vec3 p = unit * radii;
            // Dividing by the radii gives the surface normal; scaling like the position would tilt
            // it wrongly. For radii (2, 1, 1) and unit (0.707, 0.707, 0) the normal is (0.447,
            // 0.894, 0). No radius may be zero.
            glm::vec3 n = glm::normalize(unit / radii);
            m.vertices.push_back({p, n, {u, v}});
        }
    }
    AddGrid(m, base, segments, rings);
}

// Ring of vertices at height y with outward normals tilted by `slope`.
void AddRing(Mesh& m, float radius, float y, float v, int segments, float ny) {
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / segments;
        float phi = u * 2.0f * kPi;
        glm::vec3 dir{std::cos(phi), 0.0f, std::sin(phi)};
        // `ny` is the rise per unit of horizontal length before normalising: 0 gives a level
        // normal, 1 one tilted up by 45 degrees.
        glm::vec3 n = glm::normalize(glm::vec3(dir.x, ny, dir.z));
        m.vertices.push_back({dir * radius + glm::vec3(0, y, 0), n, {u, v}});
    }
}

// A cap has its own rim vertices, because the side's normals there point outwards and sharing them
// would shade the hard edge as round. The rim's last vertex repeats its first, so the fan closes
// without wrapping an index.
void AddCap(Mesh& m, float radius, float y, float ny, int segments) {
    uint32_t center = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float phi = static_cast<float>(s) / segments * 2.0f * kPi;
        glm::vec3 p{std::cos(phi) * radius, y, std::sin(phi) * radius};
        m.vertices.push_back({p, {0, ny, 0}, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}});
    }
    for (int s = 0; s < segments; ++s) AddTriangle(m, center, center + 1 + s, center + 2 + s);
}

}  // namespace

MeshRef Sphere(float radius, int segments, int rings) {
    return Cached(Key("sphere", {radius, float(segments), float(rings)}),
                  [&](Mesh& m) { BuildEllipsoid(m, glm::vec3(radius), segments, rings); });
}

MeshRef Ellipsoid(const glm::vec3& radii, int segments, int rings) {
    return Cached(Key("ellipsoid", {radii.x, radii.y, radii.z, float(segments), float(rings)}),
                  [&](Mesh& m) { BuildEllipsoid(m, radii, segments, rings); });
}

MeshRef RoundedBox(const glm::vec3& size, float radius, int edgeSegments) {
    glm::vec3 half = size * 0.5f;
    // Clamped before the key is made, so a unit cube asked for with radius 5 shares the mesh of
    // radius 0.5. A sharp box gets n = 0 whatever `edgeSegments` says.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    int n = radius > 0.0f ? std::max(edgeSegments, 1) : 0;
    return Cached(Key("box", {size.x, size.y, size.z, radius, float(n)}), [&](Mesh& m) {
        // Grid coordinates along one axis: the rounded band at each end, the flat middle.
        auto coords = [&](float h) {
            // For h = 0.5, radius 0.1 and n = 2 this gives -0.5, -0.45, -0.4, 0.4, 0.45, 0.5. When
            // the radius equals h the middle band has no width, and AddTriangle drops its
            // triangles.
            std::vector<float> c;
            for (int i = 0; i <= n; ++i) c.push_back(-h + (n ? radius * i / n : 0.0f));
            for (int i = 0; i <= n; ++i) c.push_back(h - radius + (n ? radius * i / n : radius));
            if (n == 0) c = {-h, h};
            return c;
        };
        glm::vec3 inner = half - glm::vec3(radius);
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                auto cu = coords(half[ua]);
                auto cv = coords(half[va]);
                uint32_t base = static_cast<uint32_t>(m.vertices.size());
                for (size_t j = 0; j < cv.size(); ++j)
                    for (size_t i = 0; i < cu.size(); ++i) {
                        glm::vec3 p(0.0f);
                        p[axis] = sign * half[axis];
                        p[ua] = cu[i];
                        p[va] = cv[j];
                        // The nearest point of the inner box is the centre of the rounding. With
                        // half 0.5 and radius 0.1, p = (0.5, 0.45, 0) has core (0.4, 0.4, 0) and
                        // moves to about (0.489, 0.445, 0). Faces that meet at an edge compute the
                        // same points there, so no gap opens.
                        glm::vec3 core = glm::clamp(p, -inner, inner);
                        glm::vec3 n3(0.0f);
                        n3[axis] = static_cast<float>(sign);
                        glm::vec3 d = p - core;
                        if (radius > 0.0f && glm::dot(d, d) > 1e-12f) n3 = glm::normalize(d);
                        glm::vec3 pos = radius > 0.0f ? core + n3 * radius : p;
                        // Taken from the flat grid, not from the rounded position, so each face
                        // spans exactly 0..1.
                        glm::vec2 uv{(cu[i] + half[ua]) / (2 * half[ua]),
                                     1.0f - (cv[j] + half[va]) / (2 * half[va])};
                        m.vertices.push_back({pos, n3, uv});
                    }
                AddGrid(m, base, static_cast<int>(cu.size()) - 1, static_cast<int>(cv.size()) - 1);
            }
    });
}

MeshRef Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("cylinder", {radius, height, float(segments)}), [&](Mesh& m) {
        float h = height * 0.5f;
        AddRing(m, radius, h, 0.0f, segments, 0.0f);
        AddRing(m, radius, -h, 1.0f, segments, 0.0f);
        // Base 0 holds only because the two side rings are the first vertices pushed; the caps
        // must come after.
        AddGrid(m, 0, segments, 1);
        AddCap(m, radius, h, 1.0f, segments);
        AddCap(m, radius, -h, -1.0f, segments);
    });
}

MeshRef Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("cone", {radius, height, float(segments)}), [&](Mesh& m) {
        float h = height * 0.5f;
        // The side runs outwards by `radius` while falling by `height`, and its normal is
        // perpendicular to that. Radius 1 and height 2 give 0.5, since (1, -2) and (1, 0.5) have a
        // zero dot product. The height must not be zero.
        float ny = radius / height;  // slope of the side's normal
        // Several rings so the apex normals stay smooth; the apex ring has radius ~0.
        const int bands = 4;
        for (int b = 0; b <= bands; ++b) {
            float t = static_cast<float>(b) / bands;  // 0 at the apex
            // At t = 0 the vertices all lie on the tip but keep their own side normals. Each cell
            // of the top band then loses its zero-area triangle and keeps the other.
            AddRing(m, radius * t, h - height * t, t, segments, ny);
        }
        AddGrid(m, 0, segments, bands);
        AddCap(m, radius, -h, -1.0f, segments);
    });
}

MeshRef Torus(float major, float minor, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    return Cached(Key("torus", {major, minor, float(segments), float(sides)}), [&](Mesh& m) {
        for (int j = 0; j <= sides; ++j) {
            float v = static_cast<float>(j) / sides;
            float a = v * 2.0f * kPi;
            for (int i = 0; i <= segments; ++i) {
                float u = static_cast<float>(i) / segments;
                float phi = u * 2.0f * kPi;
                glm::vec3 dir{std::cos(phi), 0.0f, std::sin(phi)};
                // The angle `a` goes round the tube: 0 points away from the axis, a quarter turn
                // up, a half turn into the hole. With major 1 and minor 0.25 the surface reaches
                // from 0.75 to 1.25.
                glm::vec3 n = dir * std::cos(a) + glm::vec3(0, std::sin(a), 0);
                m.vertices.push_back({dir * major + n * minor, n, {u, v}});
            }
        }
        AddGrid(m, 0, segments, sides);
    });
}

MeshRef Plane(float width, float depth, int divisions) {
    divisions = std::max(divisions, 1);
    return Cached(Key("plane", {width, depth, float(divisions)}), [&](Mesh& m) {
        for (int j = 0; j <= divisions; ++j)
            for (int i = 0; i <= divisions; ++i) {
                float u = static_cast<float>(i) / divisions;
                float v = static_cast<float>(j) / divisions;
                // v = 0 at the far edge (+z), so a texture reads upright seen from -z.
                m.vertices.push_back({{(u - 0.5f) * width, 0.0f, (0.5f - v) * depth}, {0, 1, 0}, {u, v}});
            }
        AddGrid(m, 0, divisions, divisions);
    });
}

size_t CacheSize() {
    // Waits for a build under way, which holds the same lock.
    std::lock_guard lock(cacheMutex);
    return Cache().size();
}

}  // namespace Engine::MeshBuilder
