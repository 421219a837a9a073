// The garden of the walk-around world.
// Sections: helpers · textures · ground · fence · trees · cottage · toys · hands.

#include "Game/Assets/ArtWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshBuilder.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Game/Assets/TexturesPaint.h"

namespace Game::Art {
namespace {

using Engine::MeshRef;
using Engine::SceneObject;
using Engine::TextureRef;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace MB = Engine::MeshBuilder;

constexpr float kPi = 3.14159265f;
// Pieces a side of the fence is cut into, and the length of a path's or a flower bed's pieces
// (metres), so that what is out of view can be left out.
constexpr int kFencePieces = 5;
constexpr float kPathPiece = 4.0f;
constexpr float kBedPiece = 2.5f;

// ---- Helpers -------------------------------------------------------------------

vec4 Rgb(uint32_t hex) {
    return vec4(Paint::Hex(hex), 1.0f);
}

// Returns the renderer, not the new object, because callers mostly go on to set material flags
// such as castsShadow. Textured callers pass white as the colour so that the texture keeps its own
// tones.
Engine::MeshRenderer& Part(SceneObject& parent, const char* name, MeshRef mesh, vec4 color,
                           vec3 pos = vec3(0.0f), vec3 euler = vec3(0.0f), TextureRef texture = nullptr,
                           float gloss = 0.2f) {
    SceneObject& o = Engine::Runtime::Current().CreateObject(name, &parent);
    o.transform.localPosition = pos;
    if (euler != vec3(0.0f)) o.transform.SetLocalEulerAngles(euler);
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    r.material.mainTexture = std::move(texture);
    r.material.glossiness = gloss;
    return r;
}

// Matrices apply from right to left, so a point is scaled first, then turned, then moved. With
// scale 2 and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0); moving before scaling
// would give 12. Another order would also shear turned copies that have uneven scales.
glm::mat4 Place(vec3 pos, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pos);
    m *= glm::mat4_cast(Engine::Transform::FromEuler(euler));
    return glm::scale(m, scale);
}

// Many copies of a few shapes in one mesh: one draw for a whole fence.
class Merge {
public:
    void Add(const MeshRef& part, const glm::mat4& m, vec2 uvScale = vec2(1.0f)) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        const auto base = static_cast<uint32_t>(mesh_->vertices.size());
        for (const Engine::Vertex& v : part->vertices)
            mesh_->vertices.push_back(
                {vec3(m * vec4(v.position, 1.0f)), glm::normalize(n * v.normal), v.uv * uvScale});
        for (uint32_t i : part->indices) mesh_->indices.push_back(base + i);
    }
    bool Empty() const { return mesh_->vertices.empty(); }
    MeshRef Finish(std::string name) {
        mesh_->name = std::move(name);
        return mesh_;
    }

private:
    std::shared_ptr<Engine::Mesh> mesh_ = std::make_shared<Engine::Mesh>();
};

// Scene builds run on the main thread, but the cache is cheap to guard.
std::mutex cacheMutex;
// Returns the mesh stored under the key, making it on the first request. Float keys match only
// when exactly equal, so sizes that differ by a rounding error get separate meshes. Entries are
// not removed, and the static maps keep their meshes alive until the program ends.
template <typename Key, typename Make>
MeshRef Cached(std::map<Key, MeshRef>& cache, const Key& key, Make&& make) {
    // The lock is held while make runs, so two threads can't build the same entry twice. The mutex
    // is not recursive: make must not call Cached itself, not even with another map.
    std::lock_guard lock(cacheMutex);
    auto& slot = cache[key];
    // The lookup above inserts a null entry for a new key, which is what this tests. If make
    // throws, the entry stays null and the next call tries again.
    if (!slot) slot = make();
    return slot;
}

// ---- Textures ------------------------------------------------------------------

TextureRef GrassTexture() {
    static const TextureRef texture = [] {
        Paint::Canvas c(128, 128);
        c.Shade([](vec2 p) {
            // The weights 0.7 and 0.3 add up to 1, so the blend keeps the range of the noise. The
            // counts follow the canvas: 128 / 16 = 8 coarse units and 128 / 4 = 32 fine ones.
            const float n = Paint::Noise(p / 16.0f, 8, 71) * 0.7f + Paint::Noise(p / 4.0f, 32, 72) * 0.3f;
            return glm::mix(Paint::Hex(0x8FD16A), Paint::Hex(0xB2E27E), n);
        });
        // A few daisies.
        c.Layer(Paint::Hex(0xFFFFFF), [](vec2 p) {
            const vec2 cell = Paint::CellIndex(p, {32, 32});
            // The hash depends on the cell, not the pixel, so a daisy is either wholly there or
            // wholly missing. Seeds 73, 74 and 75 keep this choice apart from the two shifts
            // below.
            if (Paint::Hash(int(cell.x), int(cell.y), 73) > 0.35f) return 0.0f;
            // Hashes from 0 to 1 give shifts from -6 to 6 pixels. With the star's size of 3.5 that
            // reaches 9.5, less than half of the 32 pixel cell, which keeps the petals from being
            // cut at a cell border.
            const vec2 jitter{Paint::Hash(int(cell.x), int(cell.y), 74) * 12.0f - 6.0f,
                              Paint::Hash(int(cell.x), int(cell.y), 75) * 12.0f - 6.0f};
            return Paint::Cover(Paint::Star(Paint::Cell(p, {32, 32}) - jitter, 3.5f, 5, 0.6f));
        });
        return TextureRef(c.Finish("grass"));
    }();
    return texture;
}

// The planks are painted first and the frame over them. Negating the box distance turns a 52 pixel
// square inside out, so the colour lands on the 6 pixel border around it.
TextureRef CrateTexture() {
    static const TextureRef texture = [] {
        Paint::Canvas c(64, 64);
        c.Shade([](vec2 p) {
            // Dividing x by 16 but y by 2 stretches the noise eight times along x, which makes it
            // read as wood grain.
            const float grain = Paint::Noise(vec2(p.x / 16.0f, p.y / 2.0f), 4, 81);
            vec3 col = glm::mix(Paint::Hex(0xE8B777), Paint::Hex(0xD49A5C), grain);
            // Draws dark joints about 1.6 pixels wide, centred on y = 0.5, 21.8 and 43.1. The
            // first disappears under the frame, so the other two split the face into three planks.
            const float plank = Paint::Cover(std::abs(std::fmod(p.y, 21.3f) - 0.5f) - 0.8f);
            return glm::mix(col, Paint::Hex(0xB07A45), plank * 0.8f);
        });
        // The frame round each face.
        c.Layer(Paint::Hex(0xB97D43),
                [](vec2 p) { return Paint::Cover(-(Paint::Box(p - vec2(32.0f), vec2(26.0f)))); });
        return TextureRef(c.Finish("crate"));
    }();
    return texture;
}

}  // namespace

// ---- Ground ----------------------------------------------------------------------

void BuildLawn(SceneObject& lawn, float size) {
    static std::map<float, MeshRef> cache;
    MeshRef mesh = Cached(cache, size, [size] {
        Merge m;
        // For a lawn of 40 the texture coordinates are multiplied by 10, so one repeat covers 4
        // metres. The texture has four 32 pixel cells across, hence one cell per metre at any lawn
        // size.
        m.Add(MB::Plane(size, size, 4), glm::mat4(1.0f), vec2(size / 4.0f));  // a daisy cell every metre
        return m.Finish("lawn");
    });
    auto& r = Part(lawn, "Grass", mesh, vec4(1.0f), vec3(0.0f), vec3(0.0f), GrassTexture(), 0.05f);
    r.material.castsShadow = false;
}

void BuildPath(SceneObject& parent, vec2 from, vec2 to, float width) {
    const vec2 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return;
    const vec2 mid = (from + to) * 0.5f;
    const float yaw = glm::degrees(std::atan2(d.x, d.y));
    auto& r = Part(parent, "Path", MB::Plane(width, length), Rgb(0xF0D29E), {mid.x, 0.01f, mid.y},
                   {0, yaw, 0}, nullptr, 0.05f);
    r.material.castsShadow = false;
    // Stepping stones along the edges, in pieces along the path.
    static std::map<std::tuple<float, float>, std::vector<MeshRef>> cache;
    std::lock_guard lock(cacheMutex);
    std::vector<MeshRef>& pieces = cache[{width, length}];
    if (pieces.empty()) {
        const MeshRef stone = MB::Cylinder(0.12f, 0.04f, 6);
        const int n = std::max(1, static_cast<int>(std::round(length / kPathPiece)));
        std::vector<Merge> m(static_cast<size_t>(n));
        for (float z = -length * 0.5f + 0.4f; z < length * 0.5f; z += 1.6f) {
            const int k = std::clamp(static_cast<int>((z / length + 0.5f) * n), 0, n - 1);
            for (int side = -1; side <= 1; side += 2)
                m[size_t(k)].Add(
                    stone, Place({side * (width * 0.5f + 0.05f), 0.02f, z}, vec3(0.0f), {1.0f, 1.0f, 0.8f}));
        }
        for (Merge& piece : m)
            if (!piece.Empty()) pieces.push_back(piece.Finish("path stones"));
    }
    for (const MeshRef& mesh : pieces)
        Part(*parent.Children().back(), "Stones", mesh, Rgb(0xD8CFC4), vec3(0.0f), vec3(0.0f))
            .material.castsShadow = false;
}

// ---- Fence -----------------------------------------------------------------------

void BuildFence(SceneObject& fence, float half) {
    // NOTE: the pickets in a few pieces per side and the rails one mesh per side, not one
    // mesh for all: the renderer leaves out what lies outside the view only by whole meshes,
    // and they share a colour, so they still go in one draw.
    struct Pieces {
        std::vector<MeshRef> rails, pickets;
    };
    static std::map<float, Pieces> cache;
    std::lock_guard lock(cacheMutex);
    Pieces& pieces = cache[half];
    if (pieces.rails.empty()) {
        const MeshRef picket = MB::RoundedBox({0.14f, 0.9f, 0.06f});
        const MeshRef rail = MB::RoundedBox({2.0f * half, 0.1f, 0.05f}, 0.0f, 1);
        const float piece = 2.0f * half / kFencePieces;
        for (int side = 0; side < 4; ++side) {
            const glm::mat4 face = Place(vec3(0.0f), {0.0f, 90.0f * side, 0.0f});
            Merge rails;
            for (float y : {0.3f, 0.65f}) rails.Add(rail, face * Place({0.0f, y, half + 0.05f}));
            pieces.rails.push_back(rails.Finish("fence rails"));
            for (int k = 0; k < kFencePieces; ++k) {
                const float x0 = -half + piece * static_cast<float>(k), x1 = x0 + piece;
                Merge m;
                for (float x = -half + 0.3f; x < half; x += 0.6f)
                    if (x >= x0 && (x < x1 || k == kFencePieces - 1))
                        m.Add(picket, face * Place({x, 0.45f, half}));
                pieces.pickets.push_back(m.Finish("fence"));
            }
        }
    }
    for (const auto* list : {&pieces.rails, &pieces.pickets})
        for (const MeshRef& mesh : *list)
            Part(fence, list == &pieces.rails ? "Rails" : "Pickets", mesh, Rgb(0xFFF6EA), vec3(0.0f),
                 vec3(0.0f), nullptr, 0.25f);
}

// ---- Trees -----------------------------------------------------------------------

void BuildTree(SceneObject& tree, float height, int kind) {
    const float trunk = height * 0.35f;
    Part(tree, "Trunk", MB::Cylinder(0.18f, trunk, 8), Rgb(0xB07A50), {0, trunk * 0.5f, 0});
    const float crown = height - trunk;
    // Even kinds are round and odd kinds are firs. Of the round ones, multiples of 4 get the
    // darker crown and the apples, so kinds 0 to 3 show every variant and higher numbers repeat
    // them.
    if (kind % 2 == 0) {
        // A round tree of three puffs.
        Part(tree, "Crown", MB::Sphere(crown * 0.45f, 12, 8), Rgb(kind % 4 == 0 ? 0x6CC46A : 0x7FCF7A),
             {0, trunk + crown * 0.45f, 0});
        Part(tree, "Puff", MB::Sphere(crown * 0.3f, 10, 7), Rgb(0x8EDB84),
             {crown * 0.28f, trunk + crown * 0.62f, -crown * 0.12f});
        if (kind % 4 == 0)
            for (int i = 0; i < 3; ++i) {
                // Steps of 1.9 radians, about 109 degrees, spread the three apples round the crown
                // while the index also lifts each one higher than the last.
                const float a = 1.1f + 1.9f * i;
                Part(tree, "Apple", MB::Sphere(0.09f, 8, 6), Rgb(0xFF6F6F),
                     {std::cos(a) * crown * 0.4f, trunk + crown * (0.3f + 0.1f * i),
                      std::sin(a) * crown * 0.4f})
                    .material.castsShadow = false;  // inside the crown's shadow
            }
    } else {
        // A fir of two cones.
        Part(tree, "Crown", MB::Cone(crown * 0.42f, crown * 0.7f, 10), Rgb(0x4FB286),
             {0, trunk + crown * 0.35f, 0});
        // The lower cone fills 0 to 0.7 of the crown and this one about 0.45 to 0.995, so they
        // overlap and the tip ends just below the requested height.
        Part(tree, "Top", MB::Cone(crown * 0.3f, crown * 0.55f, 10), Rgb(0x63C596),
             {0, trunk + crown * 0.72f, 0});
    }
}

// ---- Cottage ---------------------------------------------------------------------

void BuildCottage(SceneObject& house) {
    const vec3 s = kHouseSize;
    Part(house, "HouseWalls", MB::RoundedBox(s, 0.06f, 1), Rgb(0xFFF1D6), {0, s.y * 0.5f, 0});
    // A pyramid roof: a four-sided cone, turned so its edges meet the corners.
    Part(house, "Roof", MB::Cone(s.x * 0.8f, 1.7f, 4), Rgb(0xF28C8C), {0, s.y + 0.85f, 0}, {0, 45, 0},
         nullptr, 0.35f)
        .GetTransform()
        .localScale = {1.0f, 1.0f, s.z / s.x};
    Part(house, "Chimney", MB::RoundedBox({0.4f, 0.9f, 0.4f}, 0.04f, 1), Rgb(0xE07B7B),
         {1.1f, s.y + 1.2f, 0.4f});
    // The door side faces -z, so a smaller z is further out. The value is -1.82 while the wall's
    // face is at -1.8: the 0.08 thick door is sunk partly into the wall and stands out by 0.06.
    const float front = -s.z * 0.5f - 0.02f;
    Part(house, "Door", MB::RoundedBox({0.9f, 1.6f, 0.08f}, 0.08f, 1), Rgb(0x9B7BD8), {0, 0.8f, front});
    Part(house, "Knob", MB::Sphere(0.05f, 8, 6), Rgb(0xFFD84D), {0.3f, 0.8f, front - 0.06f});
    Part(house, "Step", MB::RoundedBox({1.3f, 0.12f, 0.5f}, 0.03f, 1), Rgb(0xE5D8C8),
         {0, 0.06f, front - 0.25f});
    for (int side = -1; side <= 1; side += 2) {
        const vec3 at{side * 1.35f, 1.5f, front};
        Part(house, "Window", MB::RoundedBox({0.8f, 0.7f, 0.06f}, 0.06f, 1), Rgb(0xBDE3FF), at, vec3(0.0f),
             nullptr, 0.8f);
        // The window's lower edge is 0.35 below its centre and the sill is 0.1 thick, so an offset
        // of -0.4 makes them meet exactly.
        Part(house, "Sill", MB::RoundedBox({0.95f, 0.1f, 0.18f}, 0.03f, 1), Rgb(0xFFFFFF),
             at + vec3(0, -0.4f, -0.05f));
        Part(house, "Shutter", MB::RoundedBox({0.12f, 0.7f, 0.04f}, 0.02f, 1), Rgb(0x8FD3C1),
             at + vec3(-0.47f, 0, -0.03f));
        Part(house, "Shutter", MB::RoundedBox({0.12f, 0.7f, 0.04f}, 0.02f, 1), Rgb(0x8FD3C1),
             at + vec3(0.47f, 0, -0.03f));
    }
    // A sign with a duck-yellow dot above the door.
    Part(house, "Sign", MB::Cylinder(0.22f, 0.05f, 12), Rgb(0xFFD84D), {0, 2.05f, front - 0.02f}, {90, 0, 0});
    // NOTE: the ground shadow draws each caster's triangles again; the front's
    // details would only darken what the walls' shadow already covers.
    for (const auto& part : house.Children())
        if (auto* r = part->GetComponent<Engine::MeshRenderer>();
            r && part->Name() != "HouseWalls" && part->Name() != "Roof" && part->Name() != "Chimney")
            r->material.castsShadow = false;
}

// ---- Toys ------------------------------------------------------------------------

void BuildCrate(SceneObject& crate, float size) {
    Part(crate, "Box", MB::RoundedBox(vec3(size), size * 0.06f, 1), vec4(1.0f), vec3(0.0f), vec3(0.0f),
         CrateTexture(), 0.15f);
}

// Has the same name as the mini-games' ball builder, which takes two colours; the argument types
// select between them.
void BuildBall(SceneObject& ball, float radius, int kind) {
    static const uint32_t colors[] = {0xFF8FA3, 0x8EC9FF, 0xFFD84D, 0xB79CF2};
    // The kind must not be negative, as it becomes an array index. Kinds from 4 up start over, so
    // 5 gets the second colour.
    Part(ball, "Ball", MB::Sphere(radius, 12, 8), Rgb(colors[kind % 4]), vec3(0.0f), vec3(0.0f), nullptr,
         0.6f);
    // A white band, so its rolling shows.
    Part(ball, "Band", MB::Torus(radius * 0.97f, radius * 0.1f, 12, 4), Rgb(0xFFFFFF), vec3(0.0f), {90, 0, 0})
        .material.castsShadow = false;  // inside the ball's shadow
}

void BuildPond(SceneObject& pond, float radius) {
    auto& water = Part(pond, "Water", MB::Cylinder(radius, 0.02f, 28), Rgb(0x7CC8F2), {0, 0.015f, 0},
                       vec3(0.0f), nullptr, 0.9f);
    water.material.castsShadow = false;
    // Its top is at y = 0.03 and the water's at 0.025. Keep that order of heights, or the lighter
    // patch sinks into the water or flickers with it.
    auto& shine = Part(pond, "Shine", MB::Cylinder(radius * 0.55f, 0.02f, 20), Rgb(0xA8DDFA),
                       {radius * 0.2f, 0.02f, radius * 0.15f}, vec3(0.0f), nullptr, 0.9f);
    shine.material.castsShadow = false;
    static std::map<float, MeshRef> cache;
    MeshRef rim = Cached(cache, radius, [radius] {
        Merge m;
        const MeshRef pebble = MB::Ellipsoid({0.28f, 0.14f, 0.22f}, 6, 4);
        // Fits a pebble to about each half metre of rim: radius 2 gives 12.57 / 0.5, cut down to
        // 25. Below a radius of about 0.08 the count is 0, so the loop, which divides by it, is
        // skipped.
        const int n = static_cast<int>(2.0f * kPi * radius / 0.5f);
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * i / n;
            // The yaw of minus the angle turns the pebble's longest axis outwards from the centre.
            // The sizes vary from 0.8 to 1.1 but come from a fixed hash, so a rim looks the same
            // on each run.
            m.Add(pebble, Place({std::cos(a) * radius, 0.04f, std::sin(a) * radius}, {0, -glm::degrees(a), 0},
                                vec3(0.8f + 0.3f * Paint::Hash(i, 0, 91))));
        }
        return m.Finish("pond rim");
    });
    Part(pond, "Rim", rim, Rgb(0xD9D2E6), vec3(0.0f), vec3(0.0f), nullptr, 0.3f).material.castsShadow = false;
    for (int i = 0; i < 2; ++i) {
        const float a = 0.8f + 2.5f * i;
        const vec3 at{std::cos(a) * radius * 0.5f, 0.03f, std::sin(a) * radius * 0.5f};
        auto& pad = Part(pond, "LilyPad", MB::Cylinder(0.35f, 0.02f, 12), Rgb(0x6CC46A), at);
        pad.material.castsShadow = false;
        Part(pond, "Flower", MB::Sphere(0.1f, 8, 6), Rgb(0xFFB3C7), at + vec3(0.08f, 0.06f, 0.0f));
    }
}

// ---- Flower beds ---------------------------------------------------------------

void BuildFlowerBed(SceneObject& bed, float length) {
    // Bushes and blossoms in pieces along the bed (see BuildFence).
    static std::map<float, std::vector<std::tuple<MeshRef, MeshRef>>> cache;
    std::lock_guard lock(cacheMutex);
    auto& pieces = cache[length];
    if (pieces.empty()) {
        const MeshRef puff = MB::Sphere(0.35f, 8, 5);
        const MeshRef blossom = MB::Sphere(0.07f, 6, 3);
        const int n = std::max(1, static_cast<int>(length / 0.6f));
        const int perPiece = std::max(1, static_cast<int>(std::round(kBedPiece / (length / n))));
        for (int first = 0; first < n; first += perPiece) {
            Merge green, bloom;
            for (int i = first; i < std::min(n, first + perPiece); ++i) {
                const float x = -length * 0.5f + (i + 0.5f) * length / n;
                const float h = 0.8f + 0.3f * Paint::Hash(i, 0, 95);
                green.Add(puff, Place({x, 0.2f, 0.0f}, vec3(0.0f), {1.0f, h, 0.9f}));
                for (int k = 0; k < 2; ++k) {
                    const float a = 3.1f * k + i;
                    bloom.Add(blossom, Place({x + 0.22f * std::cos(a), 0.25f + 0.22f * h,
                                              -0.2f + 0.1f * std::sin(a)}));
                }
            }
            pieces.emplace_back(green.Finish("bushes"), bloom.Finish("blossoms"));
        }
    }
    for (const auto& [bushes, flowers] : pieces) {
        Part(bed, "Bushes", bushes, Rgb(0x6CC46A), vec3(0.0f), vec3(0.0f), nullptr, 0.1f);
        Part(bed, "Blossoms", flowers, Rgb(0xFF9DB8), vec3(0.0f), vec3(0.0f), nullptr, 0.3f)
            .material.castsShadow = false;
    }
}

// ---- Sky -------------------------------------------------------------------------

void BuildCloud(SceneObject& cloud, float size) {
    static std::map<float, MeshRef> cache;
    MeshRef mesh = Cached(cache, size, [size] {
        Merge m;
        // With radius 1, the scales below are simply the puffs' radii in metres. Together they
        // reach from -1.5 to 1.6 times the size along x.
        const MeshRef puff = MB::Sphere(1.0f, 8, 5);
        m.Add(puff, Place(vec3(0.0f), vec3(0.0f), vec3(size, size * 0.6f, size * 0.7f)));
        m.Add(puff, Place({size * 0.9f, -size * 0.15f, 0.0f}, vec3(0.0f),
                          vec3(size * 0.7f, size * 0.45f, size * 0.6f)));
        m.Add(puff, Place({-size * 0.9f, -size * 0.2f, 0.0f}, vec3(0.0f),
                          vec3(size * 0.6f, size * 0.4f, size * 0.5f)));
        return m.Finish("cloud");
    });
    auto& r = Part(cloud, "Puffs", mesh, Rgb(0xFFFFFF), vec3(0.0f), vec3(0.0f), nullptr, 0.0f);
    r.material.castsShadow = false;
}

// ---- Hands -----------------------------------------------------------------------

void BuildHands(SceneObject& hands) {
    // Chubby yellow mittens at the bottom corners of the view, thumbs in.
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& hand = Engine::Runtime::Current().CreateObject(side < 0 ? "HandL" : "HandR", &hands);
        hand.transform.localPosition = {side * 0.075f, 0.0f, 0.0f};
        // Yaw and roll change sign with the side while the pitch doesn't, which makes the hands
        // mirror images.
        hand.transform.SetLocalEulerAngles({-25.0f, side * -10.0f, side * 20.0f});
        // Shrinks the parts below, offsets included, so the 0.1 palm radius shows as 0.042. The
        // 0.075 offset of the hand itself is in the parent's space and is not scaled.
        hand.transform.SetLocalScale(0.42f);
        Part(hand, "Palm", MB::Ellipsoid({0.075f, 0.06f, 0.1f}, 12, 9), Rgb(0xFFD84D));
        Part(hand, "Thumb", MB::Ellipsoid({0.03f, 0.028f, 0.05f}, 8, 6), Rgb(0xFFCF3A),
             {-side * 0.07f, 0.015f, 0.03f}, {0, side * 30.0f, 0});
        // The sleeve runs back and down out of the view.
        Part(hand, "Sleeve", MB::Cylinder(0.055f, 0.3f, 10), Rgb(0x8EC9FF), {0, -0.1f, -0.16f}, {60, 0, 0});
        // Shares the sleeve's 60 degree tilt and sits at its upper end, slightly wider so that it
        // wraps round it.
        Part(hand, "Cuff", MB::Cylinder(0.062f, 0.04f, 10), Rgb(0xFFFFFF), {0, -0.03f, -0.04f}, {60, 0, 0});
        // No ground shadow: it would fall below the view, and each caster costs a pass.
        for (const auto& part : hand.Children())
            if (auto* r = part->GetComponent<Engine::MeshRenderer>()) r->material.castsShadow = false;
    }
}

void BuildPebble(SceneObject& pebble, float radius) {
    Part(pebble, "Pebble", MB::Sphere(radius, 10, 7), Rgb(0xFF8FA3), vec3(0.0f), vec3(0.0f), nullptr, 0.6f);
}

}  // namespace Game::Art
