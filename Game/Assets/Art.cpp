// Models of the game, put together from procedural meshes.
// Sections: helpers · duck · glasses · hats · bags · dishes · props · room.

#include "Game/Assets/Art.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshBuilder.h"
#include "Game/Assets/ArtDuckFace.h"
#include "Game/Assets/ArtDuckMood.h"
#include "Game/Assets/ArtKit.h"
#include "Game/Assets/Icons.h"
#include "Game/Assets/Textures.h"

namespace Game::Art {
namespace {

using Engine::MeshRef;
using Engine::SceneObject;
using Engine::TextureRef;
using glm::vec3;
using glm::vec4;
namespace MB = Engine::MeshBuilder;

constexpr float kPi = 3.14159265f;

using namespace Kit;

// ---- Duck ------------------------------------------------------------------------

const vec4 kYellow = Rgb(0xFFD84D);
const vec4 kOrange = Rgb(0xFF9A3C);
const vec4 kEye = Rgb(0x2B2233);
const vec4 kWhite = Rgb(0xFFFFFF);

// A big head reads as young and cute; the eyes sit on it at these head-local points.
constexpr float kHeadRadius = 0.24f;
// The body's centre above foot level. With a vertical radius of 0.3 its underside is at 0.06,
// level with the top of the feet (centre 0.03, radius 0.03). BuildBag subtracts the same value to
// get back to foot level.
constexpr float kBodyCentreY = 0.36f;
// This point is about 0.229 from the head's centre, just inside the 0.24 radius, so the eyes are
// partly sunk into the head. The glasses are placed from the same three values and follow when the
// eyes are moved.
constexpr float kEyeX = 0.09f, kEyeY = 0.05f, kEyeZ = 0.205f;

}  // namespace

// Builds the figure below one "Look" node, so the visible duck can be moved or scaled without
// touching the object that carries it. The returned pointers refer to objects inside this tree and
// are good only while those exist.
DuckParts BuildDuck(SceneObject& duck) {
    DuckParts parts;
    SceneObject& look = Node(duck, "Look");
    parts.visual = &look;

    // The duck is the biggest shadow caster of its scenes: its large parts cast from coarser
    // meshes (a soft shadow at the feet reads the same).
    const vec3 bodyRadii{0.33f, 0.3f, 0.35f};
    SceneObject& body = Part(look, "Body", MB::Ellipsoid(bodyRadii, 24, 16), kWhite, {0, kBodyCentreY, 0},
                             vec3(0.0f), ClothTexture(1), 0.25f);
    // Same radii as the drawn mesh, so the shadow keeps its outline; halving both subdivision
    // counts, 24 x 16 to 12 x 8, leaves about a quarter of the faces.
    CoarseShadow(body, MB::Ellipsoid(bodyRadii, 12, 8));
    parts.body = &body;
    // Tail and wings are children of the body and the feet are not, so tilting or squashing the
    // body takes the first along and leaves the feet standing.
    Part(body, "Tail", MB::Cone(0.1f, 0.2f, 12), kYellow, {0, 0.13f, -0.33f}, {-120, 0, 0});
    const vec3 wing{0.06f, 0.15f, 0.2f}, foot{0.085f, 0.03f, 0.13f};
    CoarseShadow(
        Part(body, "WingL", Ell(wing.x, wing.y, wing.z), Rgb(0xFFCF3A), {-0.31f, 0.02f, -0.03f}, {0, 0, 12}),
        MB::Ellipsoid(wing, 8, 6));
    CoarseShadow(
        Part(body, "WingR", Ell(wing.x, wing.y, wing.z), Rgb(0xFFCF3A), {0.31f, 0.02f, -0.03f}, {0, 0, -12}),
        MB::Ellipsoid(wing, 8, 6));
    CoarseShadow(
        Part(look, "FootL", Ell(foot.x, foot.y, foot.z), kOrange, {-0.13f, 0.03f, 0.08f}, {0, -10, 0}),
        MB::Ellipsoid(foot, 8, 6));
    CoarseShadow(Part(look, "FootR", Ell(foot.x, foot.y, foot.z), kOrange, {0.13f, 0.03f, 0.08f}, {0, 10, 0}),
                 MB::Ellipsoid(foot, 8, 6));

    // The centre is at 1 - 0.24 = 0.76, which keeps the top of the head at 1.0 whatever the
    // radius. The hearts in AddDuckMood start from a fixed 1.05, just above it.
    SceneObject& head =
        Part(look, "Head", MB::Sphere(kHeadRadius, 24, 16), kYellow, {0, 1.0f - kHeadRadius, 0.05f});
    CoarseShadow(head, MB::Sphere(kHeadRadius, 12, 8));
    parts.head = &head;
    Part(head, "Tuft", MB::Cone(0.05f, 0.12f, 10), kYellow, {0.0f, kHeadRadius, -0.02f}, {-20, 0, 0});
    const vec3 beak{0.1f, 0.04f, 0.09f};
    CoarseShadow(Part(head, "Beak", Ell(beak.x, beak.y, beak.z), kOrange, {0, -0.04f, 0.22f}, vec3(0.0f),
                      nullptr, 0.5f),
                 MB::Ellipsoid(beak, 8, 6));
    Part(head, "BeakLow", Ell(0.08f, 0.03f, 0.07f), Rgb(0xF2852C), {0, -0.075f, 0.205f});
    // side is -1 for left and +1 for right and mirrors both x and yaw: the left eye gets x = -0.09
    // and -22 degrees, so eyes and cheeks face outwards along the curve of the head.
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& eye = Part(head, side < 0 ? "EyeL" : "EyeR", Ell(0.042f, 0.056f, 0.03f), kEye,
                                {side * kEyeX, kEyeY, kEyeZ}, {0, side * 22.0f, 0}, nullptr, 0.8f);
        // A child of the eye, so it follows the eye's scale and movement. Its offset is not
        // multiplied by side: both highlights sit towards +x, as if lit by one lamp.
        Part(eye, "Shine", Ball(0.015f), kWhite, {0.012f, 0.022f, 0.024f});
        Part(head, side < 0 ? "CheekL" : "CheekR", Ell(0.045f, 0.025f, 0.02f), Rgb(0xFF9DB0),
             {side * 0.155f, -0.04f, 0.165f}, {0, side * 42.0f, 0});
    }
    // The face's life: blinks, sleepy eyes and floating "z"s.
    auto& face = look.AddComponent<DuckFace>();
    face.head = &head;
    // These lookups must match the names given in the loop above.
    face.eyeL = head.Child("EyeL");
    face.eyeR = head.Child("EyeR");
    // Each letter is two bars 0.1 wide and 0.1 apart, joined by a 0.13 long slash at 45 degrees
    // that reaches about 0.046 each way, close to the bars' ends at 0.05. The three bars are all
    // built before the inner loop's first pass, which only turns off their shadows.
    for (int i = 0; i < 3; ++i) {
        SceneObject& z = Node(look, "SleepZ");
        const vec4 blue = Rgb(0xBFD9FF);
        for (SceneObject* bar : {&Part(z, "Top", Box(0.1f, 0.022f, 0.022f), blue, {0, 0.05f, 0}),
                                 &Part(z, "Bottom", Box(0.1f, 0.022f, 0.022f), blue, {0, -0.05f, 0}),
                                 &Part(z, "Slash", Box(0.13f, 0.022f, 0.022f), blue, vec3(0.0f), {0, 0, 45})})
            bar->GetComponent<Engine::MeshRenderer>()->material.castsShadow = false;
        // Starts hidden; the face keeps the pointer, so the letter can be shown later without
        // building anything.
        z.SetActive(false);
        face.sleepZ[i] = &z;
    }
    return parts;
}

// Takes the parts of a finished BuildDuck and does nothing if one of the pointers is null. Call it
// once per duck, because each call adds another DuckMood with its own bubble, mud and hearts. The
// three groups start switched off.
void AddDuckMood(const DuckParts& parts) {
    if (!parts.visual || !parts.head || !parts.body) return;
    SceneObject& look = *parts.visual;
    auto& mood = look.AddComponent<DuckMood>();
    // BuildDuck put DuckFace on this same object, so it has to run first.
    mood.face = look.GetComponent<DuckFace>();
    // Hungry: a thought bubble above the head, a dish in it.
    SceneObject& bubble =
        Node(look, "MoodHungry", {-0.34f, 1.18f, 0.1f});  // beside the head, on screen right
    // The bubble is only 0.05 deep to the front, so the plate at z 0.06 and the dish at 0.07 show
    // before it. The two dots shrink and step down towards the head.
    Part(bubble, "Bubble", Ell(0.17f, 0.14f, 0.05f), kWhite, vec3(0.0f), vec3(0.0f), nullptr, 0.1f);
    Part(bubble, "Dot", Ball(0.04f), kWhite, {0.16f, -0.17f, 0.0f});
    Part(bubble, "Dot2", Ball(0.025f), kWhite, {0.22f, -0.25f, 0.0f});
    // A cylinder's round faces point up and down; 70 degrees about x turns one almost fully to the
    // front.
    Part(bubble, "Plate", MB::Cylinder(0.1f, 0.015f, 16), Rgb(0xFFFFFF), {0, -0.03f, 0.06f}, {70, 0, 0});
    Part(bubble, "Dish", Ell(0.07f, 0.045f, 0.02f), Rgb(0xF29A4A), {0, 0.0f, 0.07f});
    bubble.SetActive(false);
    mood.hungry = &bubble;
    // Dirty: mud on the body.
    SceneObject& mud = Node(*parts.body, "MoodDirty");
    const vec4 brown = Rgb(0x8A6242);
    const vec3 spots[] = {{-0.14f, 0.08f, 0.3f},
                          {0.17f, -0.06f, 0.29f},
                          {0.05f, -0.17f, 0.28f},
                          {-0.27f, -0.08f, 0.16f},
                          {0.25f, 0.14f, 0.18f}};
    for (const vec3& at : spots) {
        // The direction from the body's centre stands in for the surface normal, which is close
        // enough because the body's radii differ little. Turning the thin z axis of the spot along
        // it lays the spot flat. The first spot gives yaw -25 and pitch -13.6 degrees; pitch is
        // negated because a positive turn about x would tip the front down.
        const vec3 n = glm::normalize(at);
        const float yaw = glm::degrees(std::atan2(n.x, n.z)), pitch = -glm::degrees(std::asin(n.y));
        Part(mud, "Spot", Ell(0.06f, 0.045f, 0.012f), brown, at, {pitch, yaw, 0.0f}, nullptr, 0.05f);
    }
    mud.SetActive(false);
    mood.dirty = &mud;
    // Happy: hearts rising from the head.
    SceneObject& happy = Node(look, "MoodHappy", {0.0f, 1.05f, 0.0f});
    const vec4 pink = Rgb(0xFF6F91);
    for (int i = 0; i < 3; ++i) {
        // All three hearts are built at the same point, so they overlap until something moves them
        // apart. Each is two balls with an upside-down cone below, whose 0.095 radius stays within
        // the balls' outer edge at 0.105.
        SceneObject& heart = Node(happy, "Heart");
        Part(heart, "L", Ball(0.06f), pink, {-0.045f, 0.0f, 0.0f}, vec3(0.0f), nullptr, 0.6f);
        Part(heart, "R", Ball(0.06f), pink, {0.045f, 0.0f, 0.0f}, vec3(0.0f), nullptr, 0.6f);
        Part(heart, "Tip", MB::Cone(0.095f, 0.12f, 12), pink, {0.0f, -0.02f, 0.0f}, {180, 0, 0}, nullptr,
             0.6f);
        mood.hearts[static_cast<size_t>(i)] = &heart;
    }
    // Switching the parent node shows or hides the three hearts as one group.
    happy.SetActive(false);
    mood.happy = &happy;
}

// ---- Glasses (head-local) --------------------------------------------------------

namespace {

// Two lens rings in front of the eyes and a bridge, plus temples back to the head.
void Frames(SceneObject& g, vec4 frame, float radius, float tube) {
    // The rims' centres are at z 0.25, in front of the eyes, which reach about 0.235. A torus lies
    // flat by default, so it is turned 90 degrees about x to face forward. The yaw on the temples
    // sets their back ends further apart than their front ends, as the head widens there.
    for (int side = -1; side <= 1; side += 2) {
        Part(g, "Rim", MB::Torus(radius, tube, 20, 8), frame, {side * kEyeX, kEyeY, kEyeZ + 0.045f},
             {90, 0, 0});
        Part(g, "Temple", Box(0.012f, 0.012f, 0.2f), frame, {side * (kEyeX + radius), kEyeY + 0.005f, 0.12f},
             {0, side * -12.0f, 0});
    }
    // The gap between the two rings plus 0.01 of overlap at each end: radius 0.06 gives 0.18 -
    // 0.12 + 0.02 = 0.08. The radius has to stay below 0.1, where the width reaches zero.
    Part(g, "Bridge", Box(kEyeX * 2 - radius * 2 + 0.02f, 0.012f, 0.012f), frame,
         {0, kEyeY + 0.01f, kEyeZ + 0.05f});
}

// Choose a radius between the rim's inner edge and its centre line, so the lens edge is buried in
// the rim. For the gold frames the inner edge is 0.065 - 0.011 = 0.054, and the lens has 0.058.
void Lenses(SceneObject& g, vec4 color, float radius) {
    for (int side = -1; side <= 1; side += 2)
        Part(g, "Lens", MB::Cylinder(radius, 0.008f, 20), color, {side * kEyeX, kEyeY, kEyeZ + 0.045f},
             {90, 0, 0}, nullptr, 0.9f);
}

}  // namespace

// Adds parts in the head's coordinates, so the object passed in has to share the head's origin. An
// id outside 2..8 adds nothing and leaves the face bare.
void BuildGlasses(SceneObject& glasses, int id) {
    switch (id) {
        case 2:  // round black frames
            Frames(glasses, Rgb(0x2B2233), 0.06f, 0.009f);
            break;
        case 3:  // square red frames
            // Four bars make each square. The side bars are 0.118 high, the 0.1 between the top
            // and bottom bars plus one 0.018 thickness, and their outer faces at 0.056 + 0.009 =
            // 0.065 line up with the ends of the 0.13 wide bars.
            for (int side = -1; side <= 1; side += 2) {
                vec3 c{side * kEyeX, kEyeY, kEyeZ + 0.05f};
                Part(glasses, "Top", Box(0.13f, 0.018f, 0.018f, 0.006f), Rgb(0xE84A5F),
                     c + vec3(0, 0.05f, 0));
                Part(glasses, "Bottom", Box(0.13f, 0.018f, 0.018f, 0.006f), Rgb(0xE84A5F),
                     c + vec3(0, -0.05f, 0));
                Part(glasses, "Side", Box(0.018f, 0.118f, 0.018f, 0.006f), Rgb(0xE84A5F),
                     c + vec3(-0.056f, 0, 0));
                Part(glasses, "Side", Box(0.018f, 0.118f, 0.018f, 0.006f), Rgb(0xE84A5F),
                     c + vec3(0.056f, 0, 0));
                Part(glasses, "Temple", Box(0.012f, 0.012f, 0.2f), Rgb(0xE84A5F),
                     {side * (kEyeX + 0.065f), kEyeY + 0.04f, 0.12f}, {0, side * -12.0f, 0});
            }
            break;
        case 4:  // sunglasses
            Frames(glasses, Rgb(0x1E1E24), 0.064f, 0.008f);
            Lenses(glasses, Rgb(0x23232E), 0.062f);
            break;
        case 5:  // pink hearts
            // Two discs form the lobes, and a square turned by 45 degrees fills the space between
            // them and gives the lower point.
            for (int side = -1; side <= 1; side += 2) {
                vec3 c{side * kEyeX, kEyeY, kEyeZ + 0.05f};
                vec4 pink = Rgb(0xFF5F8F);
                Part(glasses, "LobeL", MB::Cylinder(0.032f, 0.014f, 16), pink, c + vec3(-0.026f, 0.02f, 0),
                     {90, 0, 0});
                Part(glasses, "LobeR", MB::Cylinder(0.032f, 0.014f, 16), pink, c + vec3(0.026f, 0.02f, 0),
                     {90, 0, 0});
                Part(glasses, "Point", Box(0.062f, 0.062f, 0.014f), pink, c + vec3(0, -0.012f, 0),
                     {0, 0, 45});
            }
            Part(glasses, "Bridge", Box(0.06f, 0.012f, 0.012f), Rgb(0xFF5F8F),
                 {0, kEyeY + 0.02f, kEyeZ + 0.05f});
            break;
        case 6:  // yellow stars
            for (int side = -1; side <= 1; side += 2) {
                vec3 c{side * kEyeX, kEyeY, kEyeZ + 0.05f};
                vec4 gold = Rgb(0xFFC93C);
                Part(glasses, "Core", MB::Cylinder(0.038f, 0.014f, 10), gold, c, {90, 0, 0});
                for (int i = 0; i < 5; ++i) {
                    // Degrees go to Part and radians to sin and cos. The angle is measured from
                    // straight up towards +x, and turning the cone by -a aims it outwards: for i =
                    // 1 the ray sits at (0.048, 0.015) and leans by 72 degrees.
                    float a = i * 72.0f;
                    float r = glm::radians(a);
                    Part(glasses, "Ray", MB::Cone(0.024f, 0.05f, 6), gold,
                         c + vec3(std::sin(r) * 0.05f, std::cos(r) * 0.05f, 0), {0, 0, -a});
                }
            }
            Part(glasses, "Bridge", Box(0.06f, 0.012f, 0.012f), Rgb(0xFFC93C), {0, kEyeY, kEyeZ + 0.05f});
            break;
        case 7:  // thick blue frames
            for (int side = -1; side <= 1; side += 2) {
                vec3 c{side * kEyeX, kEyeY, kEyeZ + 0.05f};
                Part(glasses, "Frame", MB::Torus(0.055f, 0.017f, 16, 8), Rgb(0x3D7BE0), c, {90, 0, 0});
            }
            Part(glasses, "Bridge", Box(0.07f, 0.022f, 0.02f, 0.008f), Rgb(0x3D7BE0),
                 {0, kEyeY + 0.01f, kEyeZ + 0.05f});
            break;
        case 8:  // gold frames with sky-blue lenses
            Frames(glasses, Rgb(0xE6B43C), 0.065f, 0.011f);
            Lenses(glasses, Rgb(0x8FE3FF), 0.058f);
            Part(glasses, "Gem", Ball(0.018f), Rgb(0xFF5FA2), {0, kEyeY + 0.04f, kEyeZ + 0.055f}, vec3(0.0f),
                 nullptr, 0.9f);
            break;
        default:
            break;
    }
}

// ---- Hats (head-local) -------------------------------------------------------------

void BuildHat(SceneObject& hatObject, int id) {
    // Returning before the "Fit" node is made leaves the hat object empty for other ids.
    if (id < 2 || id > 5) return;
    // Modelled on a head of radius 0.22; fitted to the duck's.
    SceneObject& hat = Node(hatObject, "Fit");
    // The factor is 0.24 / 0.22, about 1.09, so the top hat's brim at 0.19 ends up at about 0.207.
    // Measure new hats against the 0.22 head, not the duck's real one.
    hat.transform.SetLocalScale(kHeadRadius / 0.22f);
    switch (id) {
        case 2:  // party cone
            Part(hat, "Cone", MB::Cone(0.12f, 0.28f, 20), Rgb(0xFF7EB3), {0, 0.31f, 0}, {-8, 0, 0});
            Part(hat, "Band", MB::Torus(0.105f, 0.014f, 20, 6), Rgb(0xFFE066), {0, 0.2f, 0.005f}, {-8, 0, 0});
            Part(hat, "Pom", Ball(0.045f), Rgb(0xFFFFFF), {0, 0.46f, 0.025f});
            break;
        case 3:  // top hat
            Part(hat, "Brim", MB::Cylinder(0.2f, 0.02f, 24), Rgb(0x2E2A3A), {0, 0.19f, 0});
            Part(hat, "Crown", MB::Cylinder(0.13f, 0.22f, 24), Rgb(0x2E2A3A), {0, 0.3f, 0});
            // The radius is 0.003 more than the crown's; with equal radii the two surfaces would
            // coincide and flicker.
            Part(hat, "Ribbon", MB::Cylinder(0.133f, 0.04f, 24), Rgb(0xE84A5F), {0, 0.22f, 0});
            break;
        case 4:  // cap
            Part(hat, "Dome", MB::Ellipsoid({0.2f, 0.12f, 0.2f}, 20, 12), Rgb(0x4DABF7), {0, 0.15f, -0.01f});
            Part(hat, "Visor", Box(0.22f, 0.018f, 0.16f, 0.008f), Rgb(0x2F7FD0), {0, 0.15f, 0.2f},
                 {-8, 0, 0});
            Part(hat, "Button", Ball(0.022f), Rgb(0xFFFFFF), {0, 0.27f, -0.01f});
            break;
        case 5:  // crown
            Part(hat, "Ring", MB::Cylinder(0.14f, 0.08f, 20), Rgb(0xFFC93C), {0, 0.22f, 0}, vec3(0.0f),
                 nullptr, 0.9f);
            // Six spikes 60 degrees apart on a circle just inside the ring's 0.14 radius; i = 3
            // lands at (-0.125, 0.3, 0). Each pearl reuses its spike's position, raised by 0.05.
            for (int i = 0; i < 6; ++i) {
                float r = i * kPi / 3.0f;
                vec3 at{std::cos(r) * 0.125f, 0.3f, std::sin(r) * 0.125f};
                Part(hat, "Spike", MB::Cone(0.035f, 0.09f, 8), Rgb(0xFFC93C), at, vec3(0.0f), nullptr, 0.9f);
                Part(hat, "Pearl", Ball(0.016f), Rgb(0xFFFFFF), at + vec3(0, 0.05f, 0));
            }
            Part(hat, "Gem", Ball(0.03f), Rgb(0xE8336B), {0, 0.22f, 0.14f}, vec3(0.0f), nullptr, 0.9f);
            break;
        default:
            break;
    }
}

// ---- Bags (duck-local) -----------------------------------------------------------

void BuildBag(SceneObject& bagObject, int id) {
    // As with the hats, other ids add nothing, not even the "Fit" node.
    if (id < 2 || id > 6) return;
    // Modelled around the duck's feet; the bag object sits at the body's centre.
    SceneObject& bag = Node(bagObject, "Fit", {0.0f, -kBodyCentreY, 0.0f});
    switch (id) {
        case 2:  // satchel on the right side with a strap over the shoulder
            // The inner face is at 0.38 - 0.045 = 0.335, just outside the body's half width of
            // 0.33.
            Part(bag, "Pouch", Box(0.09f, 0.18f, 0.22f, 0.03f), Rgb(0xB8794A), {0.38f, 0.3f, 0.02f});
            Part(bag, "Flap", Box(0.1f, 0.08f, 0.23f, 0.02f), Rgb(0x9A5E35), {0.385f, 0.36f, 0.02f});
            // The strap is a full ring around the body's centre. Its outer edge at 0.345 + 0.014 =
            // 0.359 lies just beyond the body's largest radius, 0.35, so it shows all the way
            // round.
            Part(bag, "Strap", MB::Torus(0.345f, 0.014f, 32, 6), Rgb(0x9A5E35), {0.0f, 0.36f, 0.0f},
                 {0, 0, 62});
            break;
        case 3:  // backpack
            // The front face at z -0.31 lies inside the body, whose back reaches -0.35, so no gap
            // shows. The pocket is likewise sunk 0.02 into the pack's back face at -0.45.
            Part(bag, "Pack", Box(0.34f, 0.34f, 0.14f, 0.06f), Rgb(0xFF6B6B), {0, 0.4f, -0.38f});
            Part(bag, "Pocket", Box(0.22f, 0.14f, 0.06f, 0.03f), Rgb(0xFFB3B3), {0, 0.33f, -0.46f});
            for (int side = -1; side <= 1; side += 2)
                Part(bag, "Strap", Box(0.04f, 0.36f, 0.02f), Rgb(0xD94848), {side * 0.12f, 0.45f, -0.3f});
            break;
        case 4:  // pink purse with a handle
            Part(bag, "Purse", MB::Ellipsoid({0.06f, 0.12f, 0.15f}, 16, 10), Rgb(0xFF8FB1),
                 {0.38f, 0.24f, 0.05f});
            Part(bag, "Handle", MB::Torus(0.08f, 0.012f, 20, 6), Rgb(0xE0588A), {0.38f, 0.34f, 0.05f},
                 {0, 0, 90});
            Part(bag, "Clasp", Ball(0.02f), Rgb(0xFFE066), {0.44f, 0.28f, 0.05f});
            break;
        case 5:  // green tote
            Part(bag, "Tote", Box(0.1f, 0.22f, 0.24f, 0.02f), Rgb(0x69DB7C), {0.39f, 0.25f, 0.03f});
            // Slightly wider and deeper than the tote, so the stripe stands 0.0025 proud on all
            // four sides.
            Part(bag, "Stripe", Box(0.105f, 0.04f, 0.245f), Rgb(0xFFFFFF), {0.39f, 0.28f, 0.03f});
            Part(bag, "Handle", MB::Torus(0.09f, 0.012f, 20, 6), Rgb(0x3EAF56), {0.39f, 0.38f, 0.03f},
                 {0, 0, 90});
            break;
        case 6:  // golden star bag
            // Only five segments, which makes the cylinder a pentagonal prism; the turn about z
            // points its flat face sideways, away from the body.
            Part(bag, "Body", MB::Cylinder(0.13f, 0.08f, 5), Rgb(0xFFC93C), {0.4f, 0.3f, 0.05f}, {0, 0, 90},
                 nullptr, 0.9f);
            Part(bag, "Gem", Ball(0.035f), Rgb(0x7FE7FF), {0.445f, 0.3f, 0.05f}, vec3(0.0f), nullptr, 0.9f);
            Part(bag, "Strap", MB::Torus(0.345f, 0.012f, 32, 6), Rgb(0xE6A82E), {0.0f, 0.36f, 0.0f},
                 {0, 0, 62});
            break;
        default:
            break;
    }
}

// ---- Dishes (on the table top) ---------------------------------------------------

void BuildDish(SceneObject& dish, int id) {
    // The dish object's origin is the surface it stands on: the plate is 0.025 high and centred at
    // 0.0125, so its underside is at 0. Other ids leave the table empty, without even a plate.
    if (id < 1 || id > 7) return;
    Part(dish, "Plate", MB::Cylinder(0.17f, 0.025f, 24), Rgb(0xFFFFFF), {0, 0.0125f, 0});
    Part(dish, "PlateRim", MB::Torus(0.16f, 0.012f, 24, 6), Rgb(0xBDE3FF), {0, 0.025f, 0});
    // The plate's upper face; the food heights below are measured from it.
    const float y = 0.025f;
    switch (id) {
        case 1:  // seeds
            // Steps of 2.4 radians, about the golden angle, with a radius growing as the square
            // root of i spread the seeds evenly without visible rows. The heap falls from 0.062
            // above the plate in the middle to about 0.019 for the last seed, 0.09 out. Every
            // third seed, from the first, is dark; 57.3 turns radians into degrees.
            for (int i = 0; i < 14; ++i) {
                float a = i * 2.4f;
                float r = 0.025f * std::sqrt(static_cast<float>(i));
                float h = 0.02f + 0.012f * (3.5f - std::sqrt(static_cast<float>(i)));
                Part(dish, "Seed", Ell(0.018f, 0.012f, 0.026f), i % 3 ? Rgb(0xD9A55B) : Rgb(0x8C5A2B),
                     {std::cos(a) * r, y + h, std::sin(a) * r}, {0, a * 57.3f, 0});
            }
            break;
        case 2:  // bread
            Part(dish, "Loaf", Box(0.22f, 0.1f, 0.12f, 0.045f), Rgb(0xE0A050), {0, y + 0.05f, 0});
            for (int i = -1; i <= 1; ++i)
                Part(dish, "Cut", Box(0.012f, 0.02f, 0.09f), Rgb(0xFFE2A8), {i * 0.06f, y + 0.098f, 0},
                     {0, 0, 20});
            break;
        case 3:  // salad bowl
            Part(dish, "Bowl", MB::Ellipsoid({0.13f, 0.07f, 0.13f}, 20, 10), Rgb(0x9FD8FF),
                 {0, y + 0.035f, 0});
            // Seven steps of 0.9 radians make 6.3, almost exactly one full turn, so the leaves
            // close the circle evenly.
            for (int i = 0; i < 7; ++i) {
                float a = i * 0.9f;
                Part(dish, "Leaf", Ell(0.055f, 0.03f, 0.04f), i % 2 ? Rgb(0x6CC96C) : Rgb(0x98E07A),
                     {std::cos(a) * 0.06f, y + 0.09f, std::sin(a) * 0.06f}, {0, a * 57.3f, 15});
            }
            Part(dish, "Tomato", Ball(0.028f), Rgb(0xF0524F), {0.02f, y + 0.12f, 0.01f});
            Part(dish, "Tomato", Ball(0.024f), Rgb(0xF0524F), {-0.04f, y + 0.11f, -0.03f});
            break;
        case 4:  // fish
            Part(dish, "Fish", Ell(0.12f, 0.045f, 0.06f), Rgb(0x7FB2E5), {0.01f, y + 0.045f, 0});
            // The turn of -90 degrees points the cone's tip at the body, leaving its wide base as
            // the tail fin.
            Part(dish, "Tail", MB::Cone(0.055f, 0.07f, 8), Rgb(0x5E93CC), {-0.135f, y + 0.045f, 0},
                 {0, 0, -90});
            Part(dish, "Eye", Ball(0.012f), kEye, {0.09f, y + 0.06f, 0.045f});
            Part(dish, "Lemon", Ell(0.03f, 0.02f, 0.02f), Rgb(0xFFE066), {0.1f, y + 0.02f, -0.09f});
            break;
        case 5:  // cake
            Part(dish, "Sponge", MB::Cylinder(0.1f, 0.1f, 24), Rgb(0xFFC2D4), {0, y + 0.05f, 0});
            Part(dish, "Cream", MB::Cylinder(0.103f, 0.025f, 24), Rgb(0xFFFFFF), {0, y + 0.1f, 0});
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4.0f;
                Part(dish, "Drop", Ball(0.018f), Rgb(0xFFFFFF),
                     {std::cos(a) * 0.09f, y + 0.11f, std::sin(a) * 0.09f});
            }
            Part(dish, "Cherry", Ball(0.028f), Rgb(0xE8334F), {0, y + 0.14f, 0}, vec3(0.0f), nullptr, 0.8f);
            break;
        case 6:  // pizza
            // Each layer is narrower than the one below but ends a little higher: the tops are at
            // 0.020, 0.023, 0.025 and, for the pepperoni, 0.028 above the plate. Every layer
            // therefore keeps a visible edge and no two tops coincide.
            Part(dish, "Crust", MB::Cylinder(0.15f, 0.02f, 24), Rgb(0xE9B45F), {0, y + 0.01f, 0});
            Part(dish, "Sauce", MB::Cylinder(0.13f, 0.022f, 24), Rgb(0xE8553D), {0, y + 0.012f, 0});
            Part(dish, "Cheese", MB::Cylinder(0.12f, 0.024f, 24), Rgb(0xFFD86B), {0, y + 0.013f, 0});
            for (int i = 0; i < 6; ++i) {
                float a = i * kPi / 3.0f + 0.3f;
                float r = i % 2 ? 0.075f : 0.05f;
                Part(dish, "Pepperoni", MB::Cylinder(0.022f, 0.028f, 12), Rgb(0xC0392B),
                     {std::cos(a) * r, y + 0.014f, std::sin(a) * r});
            }
            Part(dish, "Basil", Ell(0.02f, 0.006f, 0.012f), Rgb(0x3E9B45), {0, y + 0.03f, 0});
            break;
        case 7:  // golden corn
            Part(dish, "Cob", Ell(0.05f, 0.05f, 0.13f), Rgb(0xFFC21A), {0, y + 0.05f, 0}, vec3(0.0f), nullptr,
                 0.9f);
            // The husks are set back by 0.05, which leaves roughly the front quarter of the cob
            // bare.
            Part(dish, "HuskL", Ell(0.03f, 0.015f, 0.12f), Rgb(0x7CCB5B), {-0.045f, y + 0.03f, -0.05f},
                 {0, 20, 0});
            Part(dish, "HuskR", Ell(0.03f, 0.015f, 0.12f), Rgb(0x7CCB5B), {0.045f, y + 0.03f, -0.05f},
                 {0, -20, 0});
            Part(dish, "Glint", MB::Cone(0.02f, 0.05f, 4), Rgb(0xFFFFFF), {0.04f, y + 0.12f, 0.05f},
                 vec3(0.0f), nullptr, 0.9f);
            break;
        default:
            break;
    }
}

// ---- Props ---------------------------------------------------------------------

void BuildTable(SceneObject& table) {
    // Centred half its thickness below kTableTop, so the upper face is exactly at kTableTop.y.
    Part(table, "Top", Box(1.0f, 0.06f, 0.7f, 0.025f), Rgb(0xF2C48D), {0, kTableTop.y - 0.03f, 0});
    // The cloth's upper face is 0.005 above the table top, its underside is sunk into the wood,
    // and it hangs over by 0.02 at the front and back.
    Part(table, "Cloth", Box(0.55f, 0.008f, 0.74f), Rgb(0xFF9DB8), {0, kTableTop.y + 0.001f, 0});
    // The legs run from the floor to the underside of the top, so they adapt to kTableTop.y as
    // long as it is above 0.06.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            Part(table, "Leg", MB::Cylinder(0.035f, kTableTop.y - 0.06f, 12), Rgb(0xD49A60),
                 {sx * 0.42f, (kTableTop.y - 0.06f) * 0.5f, sz * 0.27f});
}

void BuildBed(SceneObject& bed) {
    // Frame and mattress have fixed heights and overlap by 0.03, while blanket and pillow are
    // placed from kBedTop. Changing kBedTop means adjusting the first two by hand.
    Part(bed, "Frame", Box(1.4f, 0.24f, 0.9f, 0.06f), Rgb(0xC9A7F2), {0, 0.16f, 0});
    Part(bed, "Mattress", Box(1.3f, 0.14f, 0.82f, 0.06f), Rgb(0xFFFFFF), {0, 0.32f, 0});
    Part(bed, "Blanket", Box(0.86f, 0.06f, 0.86f, 0.03f), kWhite, {0.22f, kBedTop.y - 0.02f, 0}, vec3(0.0f),
         BedspreadTexture());
    Part(bed, "Pillow", Box(0.32f, 0.1f, 0.6f, 0.05f), Rgb(0xFFF1C9), {-0.46f, kBedTop.y + 0.03f, 0});
    // Headboard and footboard are centred at half their height and so reach the floor; the frame
    // between them starts at 0.04.
    Part(bed, "Headboard", Box(0.1f, 0.7f, 0.92f, 0.05f), Rgb(0xA685E2), {-0.72f, 0.35f, 0});
    Part(bed, "Footboard", Box(0.08f, 0.42f, 0.92f, 0.04f), Rgb(0xA685E2), {0.72f, 0.21f, 0});
}

void BuildShower(SceneObject& shower) {
    Part(shower, "Tray", Box(1.0f, 0.03f, 1.0f, 0.012f), kWhite, {0, 0.015f, 0}, vec3(0.0f), TileTexture())
        .GetComponent<Engine::MeshRenderer>()
        ->material.castsShadow = false;
    const vec4 chrome = Rgb(0xCFD8DC);
    Part(shower, "Pole", MB::Cylinder(0.03f, 2.2f, 12), chrome, {0, 1.1f, 0.45f}, vec3(0.0f), nullptr, 0.9f);
    // Turned to lie along z, the arm runs from the pole at 0.45 to just about the centre of the
    // tray, above the head. Its height is fixed, whereas the head and rose follow kShowerHead.
    Part(shower, "Arm", MB::Cylinder(0.025f, 0.45f, 12), chrome, {0, 2.18f, 0.23f}, {90, 0, 0}, nullptr,
         0.9f);
    Part(shower, "Head", MB::Cone(0.16f, 0.12f, 20), chrome, {0, kShowerHead.y + 0.08f, 0}, vec3(0.0f),
         nullptr, 0.9f);
    Part(shower, "Rose", MB::Cylinder(0.16f, 0.02f, 20), Rgb(0x90A4AE), {0, kShowerHead.y + 0.02f, 0});
    // A rubber duckling in the corner of the tray.
    SceneObject& toy = Node(shower, "Duckling", {0.38f, 0.03f, -0.32f}, {0, 200, 0});
    // The toy's node is at 0.03, the tray's upper face, and the body's centre equals its vertical
    // radius, so it rests on the tray.
    Part(toy, "Body", Ell(0.07f, 0.05f, 0.08f), kYellow, {0, 0.05f, 0});
    Part(toy, "Head", Ball(0.045f), kYellow, {0, 0.12f, 0.04f});
    Part(toy, "Beak", Ell(0.03f, 0.012f, 0.025f), kOrange, {0, 0.115f, 0.085f});
}

void BuildPresent(SceneObject& present) {
    Part(present, "Box", Box(0.4f, 0.34f, 0.4f, 0.03f), Rgb(0xFF7EB3), {0, 0.17f, 0});
    Part(present, "Lid", Box(0.44f, 0.08f, 0.44f, 0.03f), Rgb(0xFF5F9E), {0, 0.36f, 0});
    const vec4 ribbon = Rgb(0xFFE066);
    // Both bands are 0.005 longer than the lid is wide and end at 0.41, 0.01 above it, so they
    // show on the sides and on top.
    Part(present, "RibbonX", Box(0.445f, 0.42f, 0.07f), ribbon, {0, 0.2f, 0});
    Part(present, "RibbonZ", Box(0.07f, 0.42f, 0.445f), ribbon, {0, 0.2f, 0});
    Part(present, "BowL", MB::Torus(0.07f, 0.025f, 16, 8), ribbon, {-0.07f, 0.45f, 0}, {0, 0, 60});
    Part(present, "BowR", MB::Torus(0.07f, 0.025f, 16, 8), ribbon, {0.07f, 0.45f, 0}, {0, 0, -60});
    Part(present, "Knot", Ball(0.04f), Rgb(0xFFCB2E), {0, 0.42f, 0});
}

// ---- Room ------------------------------------------------------------------------

namespace {

// Floor and walls with uvs in tiles, so the textures repeat (the renderer wraps).
MeshRef RoomMesh(bool walls) {
    // Floor and walls are each built on first use and then shared by all rooms, so a change to a
    // returned mesh would show in each of them. The lock covers both the check and the build, so
    // two threads can't build the same mesh twice.
    static std::mutex mutex;
    static MeshRef floor, wall;
    std::lock_guard lock(mutex);
    MeshRef& slot = walls ? wall : floor;
    if (slot) return slot;
    auto m = std::make_shared<Engine::Mesh>();
    const float w = kRoomHalfWidth, h = kRoomHeight;
    // Takes the corners in order around the quad. uvA belongs to a and uvC to the opposite corner
    // c; b and d get one coordinate from each.
    auto quad = [&](vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, glm::vec2 uvA, glm::vec2 uvC) {
        // a b / d c, counter-clockwise seen from the side the normal points to.
        uint32_t i = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({a, n, uvA});
        m->vertices.push_back({b, n, {uvC.x, uvA.y}});
        m->vertices.push_back({c, n, uvC});
        m->vertices.push_back({d, n, {uvA.x, uvC.y}});
        // If the corners run the other way round as seen from the normal's side, the indices are
        // reversed, so a caller only has to get the normal right. For the floor the cross product
        // is (0, 4w², 0), which agrees with its normal and keeps the order.
        glm::vec3 cr = glm::cross(b - a, c - a);
        if (glm::dot(cr, n) >= 0)
            m->indices.insert(m->indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        else
            m->indices.insert(m->indices.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
    };
    // A wall 6 metres long would get 6 / 1.5 = 4 repeats. The floor uses 2 metres per tile
    // instead.
    const float tile = 1.5f;  // metres per wallpaper tile
    if (walls) {
        // Left wall (x = -w), back wall (z = +w), right wall (x = +w); u runs on around the room.
        quad({-w, h, -w}, {-w, h, w}, {-w, 0, w}, {-w, 0, -w}, {1, 0, 0}, {0, 0}, {2 * w / tile, h / tile});
        quad({-w, h, w}, {w, h, w}, {w, 0, w}, {-w, 0, w}, {0, 0, -1}, {0, 0}, {2 * w / tile, h / tile});
        quad({w, h, w}, {w, h, -w}, {w, 0, -w}, {w, 0, w}, {-1, 0, 0}, {0, 0}, {2 * w / tile, h / tile});
        m->name = "room-walls";
    } else {
        quad({-w, 0, w}, {w, 0, w}, {w, 0, -w}, {-w, 0, -w}, {0, 1, 0}, {0, 0}, {2 * w / 2.0f, 2 * w / 2.0f});
        m->name = "room-floor";
    }
    // Stored only once the mesh is complete, as a filled slot is returned as it is.
    slot = m;
    return slot;
}

}  // namespace

// Builds the floor, three walls and the trim; the side towards -z stays open. The result is the
// walls object, which gives the caller its wallpaper material without a lookup by name.
SceneObject& BuildRoom(SceneObject& house) {
    Part(house, "Floor", RoomMesh(false), kWhite, vec3(0.0f), vec3(0.0f), FloorTexture(), 0.15f);
    SceneObject& walls =
        Part(house, "Walls", RoomMesh(true), kWhite, vec3(0.0f), vec3(0.0f), WallpaperTexture(1), 0.05f);
    // Walls that cast shadows would darken the room whenever the light comes from behind them.
    walls.GetComponent<Engine::MeshRenderer>()->material.castsShadow = false;
    const float w = kRoomHalfWidth;
    // Skirting boards and a rug.
    Part(house, "SkirtBack", Box(2 * w, 0.14f, 0.05f), Rgb(0xFFFFFF), {0, 0.07f, w - 0.025f});
    // Offset by half the 0.05 thickness, so the board's back is flush with the wall; at half its
    // height, it stands on the floor.
    Part(house, "SkirtLeft", Box(0.05f, 0.14f, 2 * w), Rgb(0xFFFFFF), {-w + 0.025f, 0.07f, 0});
    Part(house, "SkirtRight", Box(0.05f, 0.14f, 2 * w), Rgb(0xFFFFFF), {w - 0.025f, 0.07f, 0});
    // The inner disc's top is at 0.015 against 0.012 for the outer one, enough to keep it visible
    // without flicker.
    Part(house, "Rug", MB::Cylinder(1.1f, 0.012f, 40), Rgb(0xBDE3FF), {0, 0.006f, 0.3f});
    Part(house, "RugInner", MB::Cylinder(0.85f, 0.014f, 40), Rgb(0xDDF1FF), {0, 0.008f, 0.3f});
    // The skirting boards stand against the walls: their shadows would fall outside the room.
    for (const char* name : {"SkirtBack", "SkirtLeft", "SkirtRight"})
        house.Child(name)->GetComponent<Engine::MeshRenderer>()->material.castsShadow = false;
    return walls;
}

}  // namespace Game::Art
