// Models of the mini-games. Sections: target game · shooter · runner.

#include "Game/Assets/ArtGames.h"

#include <cmath>

#include "Game/Assets/ArtKit.h"

namespace Game::Art {

using Engine::SceneObject;
using glm::vec3;
using glm::vec4;
using namespace Kit;
namespace MB = Engine::MeshBuilder;

namespace {
SceneObject& NoShadow(SceneObject& o) {
    if (auto* r = o.GetComponent<Engine::MeshRenderer>()) r->material.castsShadow = false;
    return o;
}
}  // namespace

// ---- Target game -----------------------------------------------------------------

void BuildBall(SceneObject& ball, vec4 color, vec4 band) {
    Part(ball, "Ball", MB::Sphere(kBallRadius, 16, 12), color, vec3(0.0f), vec3(0.0f), nullptr, 0.6f);
    Part(ball, "Band", MB::Torus(kBallRadius - 0.01f, 0.06f, 20, 6), band, vec3(0.0f));
    Part(ball, "Band2", MB::Torus(kBallRadius - 0.01f, 0.06f, 20, 6), band, vec3(0.0f), {90, 0, 0});
    Part(ball, "Shine", Ell(0.1f, 0.06f, 0.04f), Rgb(0xFFFFFF, 0.9f), {-0.16f, 0.22f, -0.34f}, {0, 0, 30});
}

void BuildBomb(SceneObject& bomb) {
    const vec4 dark = Rgb(0x3B3350);
    Part(bomb, "Ball", MB::Sphere(kBallRadius - 0.05f, 16, 12), dark, vec3(0.0f), vec3(0.0f), nullptr, 0.7f);
    // Spikes spread over the sphere along a golden-angle spiral.
    constexpr int kSpikes = 14;
    for (int i = 0; i < kSpikes; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSpikes;
        const float r = std::sqrt(1.0f - y * y);
        const float a = 2.39996f * static_cast<float>(i);
        const vec3 n{r * std::cos(a), y, r * std::sin(a)};
        const float pitch = glm::degrees(std::acos(glm::clamp(n.y, -1.0f, 1.0f)));
        const float yaw = glm::degrees(std::atan2(n.x, n.z));
        // A cone points along +y: tilt it by `pitch` about x, then turn by `yaw` about y.
        Part(bomb, "Spike", MB::Cone(0.09f, 0.22f, 8), Rgb(0x5A4F73), n * (kBallRadius - 0.02f),
             {pitch, yaw, 0});
    }
    Part(bomb, "Cap", MB::Cylinder(0.1f, 0.1f, 12), Rgb(0x6E6487), {0, kBallRadius - 0.02f, 0});
    Part(bomb, "Fuse", MB::Cylinder(0.025f, 0.2f, 8), Rgb(0xC9A46A), {0.03f, kBallRadius + 0.12f, 0},
         {0, 0, -15});
    Part(bomb, "Spark", Ball(0.07f), Rgb(0xFFB238), {0.07f, kBallRadius + 0.24f, 0});
    Part(bomb, "SparkCore", Ball(0.04f), Rgb(0xFFF3B0), {0.07f, kBallRadius + 0.24f, -0.04f});
    // A cross little face, turned to the camera (which looks along +z).
    for (int side = -1; side <= 1; side += 2) {
        Part(bomb, "Eye", Ell(0.07f, 0.08f, 0.03f), Rgb(0xFFFFFF), {side * 0.13f, 0.05f, -0.37f});
        Part(bomb, "Pupil", Ball(0.035f), Rgb(0x1E1A28), {side * 0.12f, 0.03f, -0.4f});
        Part(bomb, "Brow", Box(0.14f, 0.035f, 0.03f), Rgb(0x1E1A28), {side * 0.13f, 0.16f, -0.37f},
             {0, 0, side * -22.0f});
    }
}

void BuildBooth(SceneObject& booth) {
    // Candy stripes behind the play, a lighter band of dots, bunting on top.
    // NOTE: only the lilac stripes are drawn, as flat quads facing the camera; the
    // pink ones between are the camera's clear colour (kBoothPink), which costs the
    // software renderer far less than shading the whole view twice over.
    for (int i = 0; i < 10; i += 2) {
        SceneObject& s = Part(booth, "Stripe", MB::Plane(1.6f, 16.0f), Rgb(0xD9CCFB),
                              {-7.7f + 1.6f * static_cast<float>(i), 3.0f, 5.95f}, {-90, 0, 0});
        NoShadow(s);
    }
    const vec4 dots[] = {Rgb(0xFFF1A8), Rgb(0xBDE9FF), Rgb(0xC6F2D8)};
    for (int i = 0; i < 9; ++i) {
        SceneObject& d =
            Part(booth, "Dot", MB::Cylinder(0.28f, 0.05f, 12), dots[i % 3],
                 {-6.0f + 1.5f * static_cast<float>(i), (i % 2) ? 1.0f : 5.2f, 5.9f}, {90, 0, 0});
        NoShadow(d);
    }
    const vec4 flags[] = {Rgb(0xFF8FA3), Rgb(0xFFD166), Rgb(0x8BD3FF), Rgb(0x9BE28B)};
    SceneObject& rope = Part(booth, "Rope", Box(14.0f, 0.04f, 0.04f), Rgb(0xFFFFFF), {-0.5f, 7.6f, 5.0f});
    NoShadow(rope);
    for (int i = 0; i < 12; ++i) {
        SceneObject& f = Part(booth, "Flag", MB::Cone(0.3f, 0.55f, 3), flags[i % 4],
                              {-6.0f + 1.05f * static_cast<float>(i), 7.3f, 5.0f}, {180, 0, 0});
        NoShadow(f);
    }
}

// ---- Shooter ---------------------------------------------------------------------

void BuildChicken(SceneObject& chicken) {
    // Low in triangles (about 600): a dozen of them may run at once, seen small down the lane.
    const vec4 white = Rgb(0xFFFDF7), red = Rgb(0xF0524F), orange = Rgb(0xFFA53D);
    SceneObject& look = Node(chicken, "Look");
    Part(look, "Body", MB::Ellipsoid({0.27f, 0.25f, 0.31f}, 12, 8), white, {0, 0.4f, -0.02f}, vec3(0.0f),
         nullptr, 0.2f);
    // NOTE: the ground shadow (each caster's triangles drawn again) comes from the
    // body, head and legs; the tail's and wings' would fall inside the body's.
    NoShadow(Part(look, "Tail", MB::Ellipsoid({0.08f, 0.16f, 0.1f}, 6, 4), Rgb(0xF2EEE4), {0, 0.6f, -0.3f},
                  {-25, 0, 0}));
    for (int side = -1; side <= 1; side += 2) {
        NoShadow(Part(look, "Wing", MB::Ellipsoid({0.06f, 0.14f, 0.19f}, 6, 4), Rgb(0xF4F0E6),
                      {side * 0.26f, 0.42f, -0.04f}, {0, 0, side * -10.0f}));
        Part(look, "Leg", MB::Cylinder(0.025f, 0.2f, 4), orange, {side * 0.1f, 0.12f, 0});
        Part(look, "Foot", MB::Ellipsoid({0.06f, 0.02f, 0.08f}, 6, 3), orange, {side * 0.1f, 0.02f, 0.04f});
    }
    SceneObject& head = Part(look, "Head", MB::Sphere(0.16f, 10, 7), white, {0, 0.72f, 0.2f});
    for (int i = 0; i < 3; ++i)
        Part(head, "Comb", MB::Sphere(0.055f, 6, 4), red,
             {0, 0.15f + (i == 1 ? 0.03f : 0.0f), -0.06f + 0.06f * i});
    Part(head, "Beak", MB::Cone(0.055f, 0.12f, 6), orange, {0, -0.01f, 0.18f}, {90, 0, 0});
    Part(head, "Wattle", MB::Ellipsoid({0.035f, 0.06f, 0.03f}, 6, 4), red, {0, -0.09f, 0.14f});
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& eye =
            Part(head, "Eye", MB::Sphere(0.03f, 6, 4), Rgb(0x2B2233), {side * 0.08f, 0.04f, 0.13f});
        Part(eye, "Shine", MB::Sphere(0.01f, 4, 3), Rgb(0xFFFFFF), {0.008f, 0.012f, 0.02f});
    }
}

void BuildBubble(SceneObject& bubble) {
    Part(bubble, "Bubble", MB::Sphere(kBubbleRadius, 12, 9), Rgb(0x8FD8FF, 0.9f), vec3(0.0f), vec3(0.0f),
         nullptr, 0.95f);
    Part(bubble, "Shine", Ball(0.04f), Rgb(0xFFFFFF), {-0.05f, 0.06f, -0.07f});
}

void BuildLane(SceneObject& lane) {
    // The path, in soft tiles so the enemies' run reads.
    for (int i = 0; i < 13; ++i) {
        SceneObject& tile = Part(lane, "Path", MB::Plane(2.0f * kLaneFence - 0.4f, 2.0f),
                                 i % 2 ? Rgb(0xF6E3C0) : Rgb(0xF0D6A8), {0, 0.0f, -11.0f + 2.0f * i});
        NoShadow(tile);
    }
    // Grass round the path, not under it: each pixel is shaded once.
    constexpr float kPathHalf = kLaneFence - 0.2f, kGrassHalf = 15.0f, kNear = -12.0f, kFar = 14.0f;
    const vec4 green = Rgb(0xA8E29A);
    for (int side = -1; side <= 1; side += 2)
        NoShadow(Part(lane, "Grass", MB::Plane(kGrassHalf - kPathHalf, kFar - kNear), green,
                      {side * (kPathHalf + kGrassHalf) * 0.5f, -0.01f, (kNear + kFar) * 0.5f}));
    NoShadow(Part(lane, "Grass", MB::Plane(2.0f * kGrassHalf, 8.0f), green, {0, -0.01f, kFar + 4.0f}));
    NoShadow(Part(lane, "Grass", MB::Plane(2.0f * kGrassHalf, 6.0f), green, {0, -0.01f, kNear - 3.0f}));
    const vec4 wood = Rgb(0xE8B07A), rail = Rgb(0xF3C99A);
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * kLaneFence;
        for (int i = 0; i < 13; ++i)
            Part(lane, "Post", Box(0.16f, 0.7f, 0.16f), wood, {x, 0.35f, -11.0f + 2.0f * i});
        Part(lane, "Rail", Box(0.08f, 0.1f, 24.0f), rail, {x, 0.5f, 1.0f});
        Part(lane, "Rail", Box(0.08f, 0.1f, 24.0f), rail, {x, 0.25f, 1.0f});
        for (int i = 0; i < 5; ++i) {
            const float z = -9.0f + 5.0f * i;
            Part(lane, "Bush", MB::Ellipsoid({0.7f, 0.5f, 0.7f}, 10, 7), Rgb(0x7FCF6E),
                 {x + side * 1.2f, 0.3f, z});
            NoShadow(Part(lane, "Flower", MB::Sphere(0.09f, 8, 5), i % 2 ? Rgb(0xFF9EC4) : Rgb(0xFFE27A),
                          {x + side * 1.0f, 0.78f, z - 0.3f}));
        }
    }
}

// ---- Runner ----------------------------------------------------------------------

namespace {
constexpr vec3 kCrownRadii{1.0f, 1.1f, 1.0f};
constexpr float kTrunkRadius = 0.18f, kTrunkHeight = 1.4f;
Engine::MeshRef CoarseCrownMesh() {
    return MB::Ellipsoid(kCrownRadii, 8, 5);
}
Engine::MeshRef TrunkMesh() {
    return MB::Cylinder(kTrunkRadius, kTrunkHeight, 6);
}
Engine::MeshRef PostMesh() {
    return Box(0.14f, 0.6f, 0.14f);
}
Engine::MeshRef FlowerMesh() {
    return MB::Sphere(0.12f, 8, 5);
}
Engine::MeshRef CrateBoxMesh() {
    return MB::RoundedBox(kCrateSize, 0.05f, 1);
}
Engine::MeshRef CratePlankMesh() {
    return Box(kCrateSize.x + 0.02f, 0.12f, kCrateSize.z + 0.02f, 0.02f);
}
}  // namespace

void BuildCrate(SceneObject& crate) {
    const vec3 s = kCrateSize;
    Part(crate, "Box", CrateBoxMesh(), Rgb(0xD89B5B), {0, s.y * 0.5f, 0});
    const vec4 trim = Rgb(0xB87436);
    // Planks across the face the duck sees (-z) and a cross brace; their shadows
    // would fall inside the box's.
    for (float y : {0.12f, s.y - 0.12f}) NoShadow(Part(crate, "Plank", CratePlankMesh(), trim, {0, y, 0}));
    NoShadow(Part(crate, "Brace", Box(s.x * 0.95f, 0.1f, 0.04f), trim, {0, s.y * 0.5f, -s.z * 0.5f - 0.02f},
                  {0, 0, 32}));
    NoShadow(Part(crate, "Star", MB::Cylinder(0.1f, 0.03f, 5), Rgb(0xFFE27A),
                  {0.35f, s.y * 0.72f, -s.z * 0.5f - 0.04f}, {90, 0, 0}));
}

Engine::MeshRef RunnerFarMesh(const std::string& part) {
    // Far down the lane the camera sees the front of a post or a trunk at a grazing
    // angle, so only their front faces are kept (the faces the camera could see
    // there: a post's front, a trunk's front half; no caps).
    constexpr vec3 kFront{0.0f, 0.0f, -1.0f};
    if (part == "Crown") return CoarseCrownMesh();
    if (part == "Trunk") return FacesToward(TrunkMesh(), kFront, 0.3f);
    if (part == "Post") return FacesToward(PostMesh(), kFront, 0.5f);
    if (part == "Flower") return FacesToward(FlowerMesh(), kFront, -0.25f);
    return nullptr;
}

Engine::MeshRef CrateFarMesh(const std::string& part) {
    // Seen far down the lane, a crate is a plain box (its bevels under a pixel) and its
    // planks their front and the bevels round it.
    // NOTE: the box stays closed: it casts its shadow from the mesh it draws, whose bounds
    // the window's damage boxes take for the shadow's too.
    constexpr vec3 kFront{0.0f, 0.0f, -1.0f};
    // (Made once: a crate is built at every spawn.)
    static const Engine::MeshRef box = Box(kCrateSize.x, kCrateSize.y, kCrateSize.z);
    static const Engine::MeshRef plank = FacesToward(CratePlankMesh(), kFront, 0.3f);
    if (part == "Box") return box;
    if (part == "Plank") return plank;
    return nullptr;
}

void BuildRunnerScenery(SceneObject& strip) {
    // Everything below repeats every kRunnerPeriod (50 = 10 tiles of 5, 4 trees of 12.5,
    // 20 posts of 2.5), so the jump back by one period does not show.
    constexpr float kStart = -20.0f, kEnd = 170.0f;
    const vec4 tiles[] = {Rgb(0xF6E3C0), Rgb(0xEFD3A2)};
    for (int i = 0; kStart + 5.0f * i < kEnd; ++i) {
        const float z = kStart + 2.5f + 5.0f * i;
        SceneObject& tile = Part(strip, "Path", MB::Plane(3.0f, 5.0f), tiles[i % 2], {0, 0.0f, z});
        NoShadow(tile);
        // Grass either side of the path, not under it: each pixel is shaded once.
        for (int side = -1; side <= 1; side += 2)
            NoShadow(Part(strip, "Grass", MB::Plane(18.5f, 5.0f), i % 2 ? Rgb(0xA8E29A) : Rgb(0x9DDA8E),
                          {side * 10.75f, -0.02f, z}));
    }
    const vec4 wood = Rgb(0xE8B07A);
    for (int i = 0; kStart + 2.5f * i < kEnd; ++i)
        for (int side = -1; side <= 1; side += 2)
            Part(strip, "Post", PostMesh(), wood, {side * 1.9f, 0.3f, kStart + 2.5f * i});
    const vec4 leaves[] = {Rgb(0x7FCF6E), Rgb(0x6CC08A), Rgb(0x9AD66B), Rgb(0x74C77A)};
    for (int i = 0; kStart + 12.5f * i < kEnd; ++i) {
        const int k = i % 4;  // the pattern of 4 trees is one period
        for (int side = -1; side <= 1; side += 2) {
            const float x = side * (4.0f + 1.2f * static_cast<float>((k + (side > 0 ? 1 : 0)) % 3));
            const float z = kStart + 12.5f * i + (side > 0 ? 6.0f : 0.0f);
            Part(strip, "Trunk", TrunkMesh(), Rgb(0xB07A4F), {x, kTrunkHeight * 0.5f, z});
            // Its shadow, a soft blob, from a coarser crown (the pass is paid per triangle).
            CoarseShadow(Part(strip, "Crown", MB::Ellipsoid(kCrownRadii, 10, 7), leaves[(k + side + 4) % 4],
                              {x, 2.0f, z}),
                         CoarseCrownMesh());
        }
        NoShadow(Part(strip, "Flower", FlowerMesh(), i % 2 ? Rgb(0xFF9EC4) : Rgb(0xFFE27A),
                      {(k % 2 ? 2.6f : -2.6f), 0.12f, kStart + 12.5f * i + 3.0f}));
    }
}

}  // namespace Game::Art
