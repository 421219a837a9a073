/*
 * Checks the generated meshes by their geometry, not against stored data. One table of shapes
 * feeds the tests for normals, winding and closed surfaces, so a shape added there gets all of
 * them. Sizes and the reuse of meshes are tested on shapes built on the spot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "Engine/Graphics/MeshBuilder.h"

namespace Engine {
namespace {

// A shape that is not closed, such as the flat plane with its open border, skips only the edge
// test.
struct Shape {
    const char* name;
    MeshRef mesh;
    bool closed;
};

std::vector<Shape> Shapes() {
    return {
        {"sphere", MeshBuilder::Sphere(0.5f), true},
        {"ellipsoid", MeshBuilder::Ellipsoid({0.3f, 0.5f, 0.2f}), true},
        {"box", MeshBuilder::RoundedBox({1.0f, 0.5f, 0.3f}, 0.0f), true},
        {"rounded box", MeshBuilder::RoundedBox({1.0f, 0.5f, 0.3f}, 0.1f, 3), true},
        {"cylinder", MeshBuilder::Cylinder(0.3f, 1.0f, 16), true},
        {"cone", MeshBuilder::Cone(0.3f, 1.0f, 16), true},
        {"torus", MeshBuilder::Torus(0.5f, 0.1f), true},
        {"plane", MeshBuilder::Plane(2.0f, 1.0f, 4), false},
    };
}

TEST(MeshBuilder, NormalsAreUnitAndIndicesInRange) {
    for (const auto& s : Shapes()) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.mesh);
        ASSERT_FALSE(s.mesh->vertices.empty());
        // Three indices make a triangle; the tests below step by three and read t + 2 without a
        // check of their own.
        ASSERT_EQ(s.mesh->indices.size() % 3, 0u);
        ASSERT_GT(s.mesh->indices.size(), 0u);
        for (const auto& v : s.mesh->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
        }
        for (uint32_t i : s.mesh->indices) EXPECT_LT(i, s.mesh->vertices.size());
    }
}

TEST(MeshBuilder, TrianglesFaceOutwards) {
    for (const auto& s : Shapes()) {
        SCOPED_TRACE(s.name);
        const auto& m = *s.mesh;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            // The order of the corners decides which way the cross product points. With a at the
            // origin, b at (0, 0, 1) and c at (1, 0, 0) it is (0, 1, 0), up; swapping b and c
            // turns it down. A triangle without area gives zero and fails too.
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

// Closed: after welding vertices by position, every edge belongs to exactly two triangles.
TEST(MeshBuilder, ClosedShapesHaveNoOpenEdges) {
    for (const auto& s : Shapes()) {
        if (!s.closed) continue;
        SCOPED_TRACE(s.name);
        const auto& m = *s.mesh;
        // Corners at one place may be separate vertices, for instance with different normals, and
        // by index alone their edges would look open. Rounding to steps of 0.0001 joins them: 0.25
        // and 0.25001 both become 2500.
        std::map<std::tuple<long, long, long>, int> weld;
        std::vector<int> id(m.vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            const auto& p = m.vertices[i].position;
            auto key =
                std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
            // A position seen before keeps its first id, because emplace does not overwrite; a new
            // one gets the next number.
            id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
        }
        std::map<std::pair<int, int>, int> edges;
        for (size_t t = 0; t < m.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                // The remainder closes the loop: corners 0-1, 1-2 and 2-0.
                int a = id[m.indices[t + e]], b = id[m.indices[t + (e + 1) % 3]];
                ASSERT_NE(a, b) << "degenerate triangle " << t / 3;
                // Two neighbours run along their shared edge in opposite directions, so the
                // smaller id goes first: 5-2 counts as 2-5. A total of 1 is a hole, 3 or more
                // means surfaces that meet wrongly.
                edges[{std::min(a, b), std::max(a, b)}]++;
            }
        for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
    }
}

TEST(MeshBuilder, ShapesHaveTheirSize) {
    auto extent = [](const MeshRef& m) {
        // The bounds start inside out, so the first vertex sets both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m->vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return hi - lo;
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_TRUE(near(extent(MeshBuilder::Sphere(0.5f)), glm::vec3(1.0f)));
    EXPECT_TRUE(near(extent(MeshBuilder::RoundedBox({1.0f, 0.5f, 0.3f}, 0.1f)), {1.0f, 0.5f, 0.3f}));
    EXPECT_TRUE(near(extent(MeshBuilder::Cylinder(0.3f, 1.0f, 16)), {0.6f, 1.0f, 0.6f}));
    EXPECT_TRUE(near(extent(MeshBuilder::Plane(2.0f, 1.0f)), {2.0f, 0.0f, 1.0f}));
    // Ring radius plus tube radius is 0.6, so 1.2 across; the height is the tube's thickness, 0.2.
    EXPECT_TRUE(near(extent(MeshBuilder::Torus(0.5f, 0.1f)), {1.2f, 0.2f, 1.2f}));
}

TEST(MeshBuilder, SameParametersReturnTheCachedMesh) {
    EXPECT_EQ(MeshBuilder::Sphere(0.25f, 12, 8), MeshBuilder::Sphere(0.25f, 12, 8));
    // A small change of radius must give another mesh, or a shape would come back in the wrong
    // size.
    EXPECT_NE(MeshBuilder::Sphere(0.25f, 12, 8), MeshBuilder::Sphere(0.26f, 12, 8));
    EXPECT_EQ(MeshBuilder::RoundedBox({1, 1, 1}, 0.2f), MeshBuilder::RoundedBox({1, 1, 1}, 0.2f));
}

}  // namespace
}  // namespace Engine
