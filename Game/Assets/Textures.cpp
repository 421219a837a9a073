// Cloth patterns, wallpapers and prop textures.
// Sections: shared pattern helpers · cloths 1..20 · wallpapers 1..20 · props · cache.

#include "Game/Assets/Textures.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Game/Assets/Art.h"
#include "Game/Assets/TexturesPaint.h"

namespace Game::Art {
namespace {

using glm::vec2;
using glm::vec3;
using Paint::Canvas;
using Paint::Cover;
using Paint::Hex;

// Paints the duck's cloth patterns, the wallpapers and a few prop textures pixel by pixel from
// formulas, and hands them out from caches. A painter starts with a Canvas, fills it with Shade,
// lays shapes over that with Layer and ends with Finish, so later layers cover earlier ones.
// Cloths and wallpapers are cached as descriptions without pixels; their painter runs the matching
// Make function later. Floor, bedspread and tiles are painted in full on the first request. All
// the caches go through FromCache and share one mutex.
constexpr float kPi = 3.14159265f;

// ---- Shared pattern helpers --------------------------------------------------

vec3 Mix(vec3 a, vec3 b, float t) {
    // The clamp lets callers pass steep or out-of-range ramps, such as (n - 0.58) * 12 for the cow
    // spots, and still get a colour between a and b.
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}

// 0 at both edges, 1 in the middle: a gradient that still tiles.
float Wave(float t) {
    // For example, t = 0 and t = 1 both give 0 and t = 0.5 gives 1, so the last row of a wallpaper
    // meets the first in the same colour.
    return 1.0f - std::abs(2.0f * t - 1.0f);
}

// Offsets every other row of cells by half a cell.
vec2 Staggered(vec2 p, vec2 cell) {
    float row = std::floor(p.y / cell.y);
    // Comparing with != 0 also catches negative odd rows, whose remainder is -1. A texture that
    // tiles vertically must hold an even number of rows, or two rows with the same shift meet at
    // the seam.
    if (static_cast<int>(row) % 2 != 0) p.x += cell.x * 0.5f;
    return Paint::Cell(p, cell);
}

// Coverage of a band centred in each period: with period 20 and width 9 it runs from 5.5 to 14.5,
// then repeats. To put a band on the period's edge instead, callers add half a period to x.
float Stripe(float x, float period, float width) {
    // Subtracting the floor keeps f in 0..period for negative x too, which the diagonal patterns
    // pass in.
    float f = x - period * std::floor(x / period);
    float d = std::abs(f - period * 0.5f) - width * 0.5f;
    return Cover(d);
}

// A 5-petal flower: petals of colour `petal`, a `heart` centre.
void Flowers(Canvas& c, vec2 cell, float r, vec3 petal, vec3 heart, float y0 = 0.0f) {
    vec2 petals[5];
    for (int i = 0; i < 5; ++i) {
        float a = i * 2.0f * kPi / 5.0f;
        // The first petal points towards smaller y. Petal centres lie 0.55 r out with a radius of
        // 0.42 r, so they reach 0.97 r: for r = 14 that is 7.7 + 5.88 = 13.58.
        petals[i] = r * 0.55f * vec2(std::sin(a), -std::cos(a));
    }
    c.Layer(petal, [&](vec2 p) {
        if (p.y < y0) return 0.0f;
        vec2 q = Staggered(p, cell);
        // Skips the five distance tests for pixels clear of the flower; the 2 px margin leaves
        // room for the soft edge.
        if (glm::length(q) > r + 2.0f) return 0.0f;
        float d = 1e9f;
        // The smallest distance merges the petals into one shape, so their overlaps are not
        // blended twice.
        for (const vec2& at : petals) d = std::min(d, Paint::Circle(q - at, r * 0.42f));
        return Cover(d);
    });
    // Painted after the petals, because they leave a gap of about 0.13 r around the centre that
    // the 0.28 r heart has to cover.
    c.Layer(heart,
            [&](vec2 p) { return p.y < y0 ? 0.0f : Cover(Paint::Circle(Staggered(p, cell), r * 0.28f)); });
}

// Scatters one four-pointed star per cell, the same on every run because place and size come from
// hashes. It uses seed, seed + 1 and seed + 2, so calls whose seeds are closer than 3 share some
// of their values.
void Sparkles(Canvas& c, vec3 col, vec2 cell, float r, int seed, float y0 = 0.0f) {
    c.Layer(col, [&](vec2 p) {
        if (p.y < y0) return 0.0f;
        vec2 idx = Paint::CellIndex(p, cell);
        vec2 q = Paint::Cell(p, cell);
        // A hash between 0 and 1 moves the star by at most a quarter of a cell either way.
        float jx = (Paint::Hash(int(idx.x), int(idx.y), seed) - 0.5f) * cell.x * 0.5f;
        float jy = (Paint::Hash(int(idx.x), int(idx.y), seed + 1) - 0.5f) * cell.y * 0.5f;
        // A hash between 0 and 1 scales the star from half to one and a half times r.
        float s = 0.5f + Paint::Hash(int(idx.x), int(idx.y), seed + 2);
        return Cover(Paint::Star(q - vec2(jx, jy), r * s, 4, 0.3f));
    });
}

// ---- Cloths -------------------------------------------------------------------

constexpr int kClothW = 256, kClothH = 128;
constexpr float kCollarY = 34.0f;  // the duck's own feathers above, the cloth below

// The same yellow that cloth 1 starts from at the top, so the feathers match between the plain
// duck and a dressed one; change both together.
vec3 DuckYellow() {
    return Hex(0xFFD84D);
}

// Has to come last in a cloth: patterns fill the whole canvas, and this paints the feathers over
// whatever they left above the collar line.
void Collar(Canvas& c, vec3 trim) {
    // Feathers above the collar, a trim band, the cloth below.
    c.Layer(DuckYellow(), [](vec2 p) { return Cover(p.y - kCollarY); });
    // The band is centred on y = 37 and reaches 3.5 px each way, from 33.5 to 40.5, so it hides
    // the soft edge where the feathers end at 34.
    c.Layer(trim, [](vec2 p) { return Cover(std::abs(p.y - kCollarY - 3.0f) - 3.5f); });
}

std::shared_ptr<Engine::Texture> MakeCloth(int id) {
    Canvas c(kClothW, kClothH);
    const float y0 = kCollarY;
    switch (id) {
        case 1:  // the plain duck: yellow, lighter towards the belly
            c.Shade([](vec2 p) { return Mix(Hex(0xFFD84D), Hex(0xFFE98A), p.y / kClothH); });
            return c.Finish("cloth1");
        case 2:  // sailor stripes
            c.Shade([](vec2 p) { return Mix(Hex(0xFFFFFF), Hex(0x4A7BD8), Stripe(p.y, 20.0f, 9.0f)); });
            Collar(c, Hex(0xE84A5F));
            break;
        case 3:  // polka dots
            c.Shade([](vec2) { return Hex(0x7EC8F2); });
            c.Layer(Hex(0xFFFFFF), [](vec2 p) { return Cover(Paint::Circle(Staggered(p, {32, 24}), 7.0f)); });
            Collar(c, Hex(0xFFFFFF));
            break;
        case 4:  // gingham checks
            c.Shade([](vec2 p) {
                float a = Stripe(p.x, 24.0f, 12.0f), b = Stripe(p.y, 24.0f, 12.0f);
                // Gives three tones: 0 where no stripe lies, 0.45 under one stripe and 0.9 where
                // two cross.
                return Mix(Hex(0xFFFFFF), Hex(0xE85D5D), 0.45f * a + 0.45f * b);
            });
            Collar(c, Hex(0xE85D5D));
            break;
        case 5:  // stars at night
            c.Shade([](vec2) { return Hex(0x2E3A74); });
            c.Layer(Hex(0xFFE066), [](vec2 p) {
                return Cover(Paint::Star(Staggered(p, {42.667f, 30}), 11.0f));
            });
            Collar(c, Hex(0xFFE066));
            break;
        case 6:  // sunset gradient
            c.Shade([](vec2 p) {
                // t is 0 at the collar line and 1 at the bottom edge. Above the collar it is
                // negative, which Mix clamps and the collar covers. The two halves of the gradient
                // meet in the same orange at t = 0.5.
                float t = (p.y - kCollarY) / (kClothH - kCollarY);
                return t < 0.5f ? Mix(Hex(0xFF7EB3), Hex(0xFFA36C), t * 2.0f)
                                : Mix(Hex(0xFFA36C), Hex(0xFFE07A), t * 2.0f - 1.0f);
            });
            Collar(c, Hex(0xC2548A));
            break;
        case 7:  // hearts
            c.Shade([](vec2) { return Hex(0xFFD3E1); });
            c.Layer(Hex(0xFF4F79), [](vec2 p) { return Cover(Paint::Heart(Staggered(p, {32, 26}), 17.0f)); });
            Collar(c, Hex(0xFF4F79));
            break;
        case 8:  // zigzag
            c.Shade([](vec2 p) {
                // A triangle wave from 0 to 8 px that repeats every 32 px, so eight zigzags span
                // the cloth: x = 8 gives 0, x = 24 gives 8, and x = 0 and x = 32 both give 4.
                float tri = std::abs(p.x / 16.0f - 2.0f * std::floor(p.x / 32.0f + 0.25f) - 0.5f) * 8.0f;
                return Mix(Hex(0xFFFFFF), Hex(0x5DBB7E), Stripe(p.y + tri, 22.0f, 10.0f));
            });
            Collar(c, Hex(0x2F8F55));
            break;
        case 9:  // diagonal stripes
            c.Shade(
                [](vec2 p) { return Mix(Hex(0xE6DCFF), Hex(0x9B7BF0), Stripe(p.x + p.y, 25.6f, 12.0f)); });
            Collar(c, Hex(0x6B4FC4));
            break;
        case 10: {  // rainbow bands
            // Static, so the lambda below can use it without capturing it.
            static const std::array<uint32_t, 6> bands{0xFF6B6B, 0xFFA94D, 0xFFE066,
                                                       0x69DB7C, 0x4DABF7, 0x9775FA};
            c.Shade([](vec2 p) {
                // Each band is 94 / 6, about 15.7 px, high: y = 60 gives 26 / 15.7 = 1.66, so band
                // 1. Rows above the collar give negative numbers, which the clamp below turns into
                // band 0 before they can index the array.
                int i = static_cast<int>((p.y - kCollarY) / ((kClothH - kCollarY) / 6.0f));
                return Hex(bands[static_cast<size_t>(std::clamp(i, 0, 5))]);
            });
            Collar(c, Hex(0xFFFFFF));
            break;
        }
        case 11:  // flowers on mint
            c.Shade([](vec2) { return Hex(0x9FE3C8); });
            Flowers(c, {36.57f, 30}, 14.0f, Hex(0xFFFFFF), Hex(0xFFC93C));
            Collar(c, Hex(0xFF8FB1));
            break;
        case 12:  // cow spots
            c.Shade([](vec2 p) {
                // Large blots with finer detail on top. The second argument, 16 and then 32,
                // equals the number of noise cells across the 256 px width.
                float n = Paint::Noise(p / 16.0f, 16, 3) * 0.7f + Paint::Noise(p / 8.0f, 32, 4) * 0.3f;
                // White up to n = 0.58 and fully dark from about 0.663 (0.58 + 1/12). A larger
                // factor makes the edges of the spots harder.
                return Mix(Hex(0xFFFFFF), Hex(0x3B3B45), (n - 0.58f) * 12.0f);
            });
            Collar(c, Hex(0xFF9EC4));
            break;
        case 13:  // argyle
            c.Shade([](vec2 p) {
                vec2 cell{32, 32};
                vec2 idx = Paint::CellIndex(p, cell);
                vec2 q = Paint::Cell(p, cell);
                // Checkerboard parity picks the diamond's colour; the bit test also works for a
                // negative sum.
                bool alt = (static_cast<int>(idx.x + idx.y) & 1) != 0;
                vec3 base = Hex(0x2BA8A0);
                vec3 diamond = alt ? Hex(0x88E0D0) : Hex(0xF6F1D1);
                vec3 col = Mix(base, diamond, Cover(Paint::Diamond(q, {16, 16})));
                // Distance to two sets of diagonals, zero where x + y or x - y is 16 past a
                // multiple of 32. Adding 512, itself a multiple of 32, keeps fmod's argument
                // positive without moving the lines, since x - y can fall to about -128.
                float line = std::min(std::abs(std::fmod(p.x + p.y + 512.0f, 32.0f) - 16.0f),
                                      std::abs(std::fmod(p.x - p.y + 512.0f, 32.0f) - 16.0f));
                return Mix(col, Hex(0xFFFFFF), Cover(line - 0.8f) * 0.8f);
            });
            Collar(c, Hex(0x1E6F6A));
            break;
        case 14:  // waves
            c.Shade([](vec2 p) {
                // Eight whole sine waves fit the width, so the left and right edges join.
                float w = p.y + 5.0f * std::sin(p.x / kClothW * 2.0f * kPi * 8.0f);
                return Mix(Hex(0xBDEBFF), Hex(0x3FA7E0), Stripe(w, 18.0f, 8.0f));
            });
            Collar(c, Hex(0x1F6FB2));
            break;
        case 15:  // tartan
            c.Shade([](vec2 p) {
                vec3 col = Hex(0xC8363E);
                // Where two green bands cross the weight is 1.1, which Mix clamps to full green.
                col =
                    Mix(col, Hex(0x234E3A), 0.55f * (Stripe(p.x, 32.0f, 14.0f) + Stripe(p.y, 32.0f, 14.0f)));
                // The shift of 16 puts the thin yellow lines midway between the green bands, and
                // max keeps a crossing as strong as a single line.
                col =
                    Mix(col, Hex(0xFFD84D),
                        0.9f * std::max(Stripe(p.x + 16.0f, 32.0f, 2.0f), Stripe(p.y + 16.0f, 32.0f, 2.0f)));
                return col;
            });
            Collar(c, Hex(0x234E3A));
            break;
        case 16:  // camouflage
            c.Shade([](vec2 p) {
                float n = Paint::Noise(p / 16.0f, 16, 7) * 0.75f + Paint::Noise(p / 8.0f, 32, 8) * 0.25f;
                vec3 col = Hex(0xA9C77E);
                // Two thresholds on the same noise: mid green is full from about 0.52, and dark
                // green then covers it from 0.6 to about 0.67. Dark patches therefore lie inside
                // mid-green ones.
                col = Mix(col, Hex(0x6E9450), (n - 0.45f) * 14.0f);
                col = Mix(col, Hex(0x4A5E34), (n - 0.6f) * 14.0f);
                return col;
            });
            Collar(c, Hex(0x4A5E34));
            break;
        case 17:  // galaxy
            c.Shade([](vec2 p) {
                float n = Paint::Noise(p / 16.0f, 16, 11);
                float t = (p.y - kCollarY) / (kClothH - kCollarY);
                return Mix(Mix(Hex(0x3A1C71), Hex(0x2B59C3), t), Hex(0xD76D9E), (n - 0.55f) * 3.0f);
            });
            Sparkles(c, Hex(0xFFFFFF), {21.33f, 16}, 4.5f, 5);
            Collar(c, Hex(0xFFE066));
            break;
        case 18:  // gold with sparkles
            c.Shade([](vec2 p) {
                // The wave runs three whole times across the width; the y term only tilts the
                // bands of shine.
                float t = 0.5f + 0.5f * std::sin((p.x + p.y * 0.6f) / kClothW * 2.0f * kPi * 3.0f);
                return Mix(Hex(0xE0A82E), Hex(0xFFE38A), t);
            });
            Sparkles(c, Hex(0xFFFFFF), {25.6f, 22}, 7.0f, 9);
            Collar(c, Hex(0xA8741A));
            break;
        case 19:  // candy stripes with sprinkles
            c.Shade([](vec2 p) {
                static const std::array<uint32_t, 4> cols{0xFFB3C7, 0xB5EAD7, 0xFFF1A8, 0xC7CEEA};
                float f = (p.x - p.y) / 16.0f;
                // The bit mask wraps negative stripes correctly where % would not: f = -1 gives 3,
                // a valid index. Four stripes of 16 px repeat every 64 px.
                int i = static_cast<int>(std::floor(f)) & 3;
                return Hex(cols[static_cast<size_t>(i)]);
            });
            c.Layer(Hex(0xFFFFFF), [](vec2 p) {
                return Cover(Paint::Circle(Staggered(p, {21.33f, 18}), 3.0f));
            });
            Collar(c, Hex(0xFF6F91));
            break;
        case 20:  // gems on royal blue
            c.Shade([](vec2) { return Hex(0x2D2A8C); });
            c.Layer(Hex(0x7FE7FF), [](vec2 p) {
                return Cover(Paint::Diamond(Staggered(p, {32, 32}), {9, 13}));
            });
            // A small highlight on each gem: adding (3, 4) to the position moves the shape 3 px
            // left and 4 px up from the gem's centre.
            c.Layer(Hex(0xE4FBFF), [](vec2 p) {
                return Cover(Paint::Diamond(Staggered(p, {32, 32}) + vec2(3, 4), {3, 5}));
            });
            Collar(c, Hex(0xFFD24A));
            break;
        // The painter built in ClothTexture dereferences this result, so kClothCount must not
        // exceed the cases handled here.
        default:
            return nullptr;
    }
    (void)y0;
    return c.Finish("cloth" + std::to_string(id));
}

// ---- Wallpapers ------------------------------------------------------------

constexpr int kWallSize = 256;

// Built like the cloths but without a collar, on a square meant to repeat in both directions.
// Staggered patterns keep an even number of rows for that, for example six rows of 42.667 px for
// the leaves.
std::shared_ptr<Engine::Texture> MakeWallpaper(int id) {
    Canvas c(kWallSize, kWallSize);
    // The colour is converted once and captured by value rather than worked out for each pixel.
    auto solid = [&](uint32_t hex) { c.Shade([col = Hex(hex)](vec2) { return col; }); };
    switch (id) {
        case 1:  // cream with soft stripes
            c.Shade([](vec2 p) { return Mix(Hex(0xFFF4DC), Hex(0xFBE6BE), Stripe(p.x, 64.0f, 28.0f)); });
            // The shift of 32 sets a thin, partly transparent white line midway between the wide
            // stripes.
            c.Layer(Hex(0xFFFFFF), [](vec2 p) { return 0.6f * Stripe(p.x + 32.0f, 64.0f, 2.0f); });
            break;
        case 2:  // mint with dots
            solid(0xC9F2E0);
            c.Layer(Hex(0xFFFFFF), [](vec2 p) { return Cover(Paint::Circle(Staggered(p, {32, 32}), 6.0f)); });
            break;
        case 3:  // pink hearts
            solid(0xFFE0EA);
            c.Layer(Hex(0xFF9DB8), [](vec2 p) { return Cover(Paint::Heart(Staggered(p, {64, 64}), 24.0f)); });
            break;
        case 4: {  // clouds in the sky
            // Wave makes the sky equally dark at the top and bottom edges, where a plain gradient
            // would show a seam.
            c.Shade([](vec2 p) { return Mix(Hex(0x9ED8FF), Hex(0xD5EFFF), Wave(p.y / kWallSize)); });
            c.Layer(Hex(0xFFFFFF), [](vec2 p) {
                vec2 q = Staggered(p, {128, 128});
                // The smallest of the four distances joins three puffs and a flat base into a
                // single cloud.
                float d =
                    std::min({Paint::Circle(q, 20.0f), Paint::Circle(q - vec2(-22, 8), 14.0f),
                              Paint::Circle(q - vec2(22, 8), 15.0f), Paint::Box(q - vec2(0, 14), {24, 8})});
                return Cover(d);
            });
            break;
        }
        case 5:  // lilac stripes
            c.Shade([](vec2 p) { return Mix(Hex(0xEDE4FF), Hex(0xD4C2FF), Stripe(p.x, 42.67f, 18.0f)); });
            c.Layer(Hex(0xA98BEF), [](vec2 p) { return Stripe(p.x, 42.67f, 2.0f); });
            break;
        case 6:  // peach checks
            c.Shade([](vec2 p) {
                float a = Stripe(p.x, 64.0f, 32.0f), b = Stripe(p.y, 64.0f, 32.0f);
                return Mix(Hex(0xFFF0E3), Hex(0xFFB88C), 0.35f * a + 0.35f * b);
            });
            break;
        case 7:  // night with stars
            c.Shade([](vec2 p) { return Mix(Hex(0x2A3266), Hex(0x45508F), Wave(p.y / kWallSize)); });
            c.Layer(Hex(0xFFE27A), [](vec2 p) { return Cover(Paint::Star(Staggered(p, {64, 64}), 14.0f)); });
            Sparkles(c, Hex(0xFFFFFF), {32, 32}, 3.0f, 21);
            break;
        case 8:  // yellow flowers
            solid(0xFFF7C7);
            Flowers(c, {64, 64}, 22.0f, Hex(0xFFC93C), Hex(0xF08A24));
            break;
        case 9:  // leaves
            solid(0xE6F5D0);
            c.Layer(Hex(0x8CCB6A), [](vec2 p) {
                vec2 q = Staggered(p, {42.667f, 42.667f});
                float s = 0.7071f;
                // Turns the leaf by 45 degrees; 0.7071 is both the sine and the cosine of that
                // angle.
                vec2 r{(q.x + q.y) * s, (q.y - q.x) * s};
                // Stretching y by 2.2 before the circle test squashes the circle into a leaf about
                // 14 by 6.4 px in half-size. That also makes the distance grow up to 2.2 times too
                // fast, and halving it keeps the edge soft.
                return Cover(Paint::Circle(r * vec2(1.0f, 2.2f), 14.0f) / 2.0f);
            });
            break;
        case 10:  // bricks
            c.Shade([](vec2 p) {
                vec2 cell{64, 32};
                float row = std::floor(p.y / cell.y);
                vec2 q = p;
                // The shifted q is used for the brick's index as well as its shape, so each brick
                // keeps one shade over its whole width.
                if (static_cast<int>(row) % 2 != 0) q.x += 32.0f;
                vec2 l = Paint::Cell(q, cell);
                // The box is negated to cover what lies outside the brick: 3 px on each side, so
                // joints are 6 px wide.
                float mortar = Cover(-Paint::Box(l, {29, 13}));
                vec2 idx = Paint::CellIndex(q, cell);
                // The masks wrap the index at 4 bricks and 8 rows, the size of the texture. In an
                // odd row x = 240 gives brick 4, masked to 0, the same brick that continues at x =
                // 0.
                float shade = Paint::Hash(int(idx.x) & 3, int(idx.y) & 7, 2) * 0.15f;
                return Mix(Mix(Hex(0xF2A48A), Hex(0xE08A70), shade * 4.0f), Hex(0xFFF1E0), mortar);
            });
            break;
        case 11:  // wooden panels
            c.Shade([](vec2 p) {
                // Noise cells of 8 by 64 px draw the grain out along the panel; 32 by 4 of them
                // fill the texture.
                float grain = Paint::Noise(vec2(p.x / 8.0f, p.y / 64.0f), glm::ivec2(32, 4), 5);
                vec3 col = Mix(Hex(0xE8C39E), Hex(0xD4A373), grain);
                return Mix(col, Hex(0xA47148), Stripe(p.x, 64.0f, 3.0f));
            });
            break;
        case 12:  // blue waves
            c.Shade([](vec2 p) {
                float w = p.y + 8.0f * std::sin(p.x / kWallSize * 2.0f * kPi * 4.0f);
                return Mix(Hex(0xDDF3FF), Hex(0x8FCFF2), Stripe(w, 32.0f, 12.0f));
            });
            break;
        case 13: {  // pastel rainbow stripes
            static const std::array<uint32_t, 6> bands{0xFFC2C2, 0xFFDDB0, 0xFFF3B0,
                                                       0xC8F0C0, 0xBEE3FF, 0xDCCBFF};
            c.Shade([](vec2 p) {
                // Each stripe is about 42.67 px wide; the remainder keeps the index below 6.
                return Hex(bands[static_cast<size_t>(static_cast<int>(p.x / (kWallSize / 6.0f)) % 6)]);
            });
            break;
        }
        case 14:  // trellis
            solid(0xFFF2F7);
            c.Layer(Hex(0xF3A6C8), [](vec2 p) {
                // 1024 is 24 periods, so adding it keeps fmod's argument positive when x - y is
                // negative and leaves the lattice where it was.
                float a = std::abs(std::fmod(p.x + p.y + 1024.0f, 42.667f) - 21.333f);
                float b = std::abs(std::fmod(p.x - p.y + 1024.0f, 42.667f) - 21.333f);
                return Cover(std::min(a, b) - 1.5f);
            });
            c.Layer(Hex(0xFFFFFF), [](vec2 p) {
                // The half-cell shift in y puts the dots on crossings of the lattice, such as x =
                // 21.333, y = 0.
                return Cover(Paint::Circle(Paint::Cell(p + vec2(0, 21.333f), {42.667f, 42.667f}), 4.0f));
            });
            break;
        case 15:  // colourful big dots
            solid(0xFFFDF5);
            for (int i = 0; i < 4; ++i) {
                static const std::array<uint32_t, 4> cols{0xFF9AA2, 0xFFDAC1, 0xB5EAD7, 0xC7CEEA};
                // The offsets are (0, 0), (32, 32), (64, 0) and (96, 32). Each colour has its own
                // grid of 128 by 64 cells, and together they interleave without overlapping.
                vec2 off{i * 32.0f, (i % 2) * 32.0f};
                c.Layer(Hex(cols[static_cast<size_t>(i)]), [off](vec2 p) {
                    return Cover(Paint::Circle(Paint::Cell(p + off, {128, 64}), 15.0f));
                });
            }
            break;
        case 16:  // triangles
            c.Shade([](vec2 p) {
                vec2 cell{32, 32};
                vec2 idx = Paint::CellIndex(p, cell);
                // Measured from the cell's corner, not its centre, so comparing x with y splits
                // the cell along its diagonal.
                vec2 l = p - idx * cell;
                bool upper = l.x > l.y;
                // Each half takes its own seed and so its own shade; the masks repeat after 8
                // cells, which is 256 px.
                float h = Paint::Hash(int(idx.x) & 7, int(idx.y) & 7, upper ? 1 : 2);
                return Mix(Hex(0xD9F0FF), Hex(0x9CC9F0), h);
            });
            break;
        case 17:  // honeycomb
            c.Shade([](vec2 p) {
                // Cells squashed a little so that whole ones tile the texture (4 rows of 64 px).
                vec2 s{1.0f, 1.7320508f};
                float k = 32.0f;
                vec2 q = vec2(p.x, p.y * (32.0f * 1.7320508f / 64.0f)) / k;
                // Hexagon centres form two rectangular grids, the second offset by half a step.
                // The nearer of the two centres tells which hexagon the pixel belongs to.
                vec2 a = Paint::Cell(q, s);
                vec2 b = Paint::Cell(q - s * 0.5f, s);
                vec2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
                vec2 ag = glm::abs(g);
                // 0.5 at the centre of a hexagon and 0 on its border.
                float edge = 0.5f - std::max(glm::dot(ag, glm::normalize(s)), ag.x);
                // Multiplying by k turns the distance back into pixels: pixels more than 2 px
                // inside get the pale fill, and the rest form the comb's darker lines.
                return Mix(Hex(0xFFC94D), Hex(0xFFE9A8), Cover(-(edge * k - 2.0f)));
            });
            break;
        case 18:  // gold diamonds
            solid(0xFFF6DA);
            c.Layer(Hex(0xE6B43C), [](vec2 p) {
                return Cover(Paint::Diamond(Staggered(p, {42.67f, 64}), {12, 20}));
            });
            c.Layer(Hex(0xFFE9A0), [](vec2 p) {
                return Cover(Paint::Diamond(Staggered(p, {42.67f, 64}), {5, 9}));
            });
            break;
        case 19:  // galaxy
            c.Shade([](vec2 p) {
                float n = Paint::Noise(p / 32.0f, 8, 17);
                return Mix(Mix(Hex(0x1B1746), Hex(0x46308F), Wave(p.y / kWallSize)), Hex(0xC86AA8),
                           (n - 0.5f) * 2.5f);
            });
            Sparkles(c, Hex(0xFFFFFF), {32, 32}, 5.0f, 31);
            break;
        case 20:  // confetti: one piece per cell, its colour and angle from the cell's hash
            c.Shade([](vec2 p) {
                static const std::array<uint32_t, 5> cols{0xFF6B9E, 0xFFC93C, 0x4DD4AC, 0x5AA9FF, 0xB07CFF};
                vec2 cell{32, 32};
                vec2 idx = Paint::CellIndex(p, cell);
                float h = Paint::Hash(int(idx.x) & 7, int(idx.y) & 7, 40);
                vec2 q = Paint::Cell(p, cell);
                float a = h * 6.28f;
                vec2 r{q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
                // The min keeps a hash of exactly 1 inside the five colours. Angle and colour
                // share one hash, so h = 0.5 gives colour 2 and about half a turn.
                vec3 piece = Hex(cols[static_cast<size_t>(std::min(4, static_cast<int>(h * 5.0f)))]);
                // Subtracting 1 enlarges the piece by a pixel all round.
                return Mix(Hex(0xFFFFFF), piece, Cover(Paint::Box(r, {7, 3}) - 1.0f));
            });
            break;
        default:
            return nullptr;
    }
    return c.Finish("wallpaper" + std::to_string(id));
}

// ---- Props ------------------------------------------------------------------

std::shared_ptr<Engine::Texture> MakeFloor() {
    Canvas c(256, 256);
    c.Shade([](vec2 p) {
        float row = std::floor(p.y / 32.0f);
        // Each of the eight board rows slides by its own amount so that the joints, 128 px apart,
        // do not line up. The mask makes the row pattern repeat after 256 px.
        float shift = Paint::Hash(int(row) & 7, 0, 50) * 256.0f;
        float x = p.x + shift;
        // Noise cells 32 px long and 4 px high stretch the grain along the boards. The slide is
        // included in x, so the grain moves with its board.
        float grain = Paint::Noise(vec2(x / 32.0f, p.y / 4.0f), 8, 51);
        vec3 col = Mix(Hex(0xE3B98A), Hex(0xCF9E6E), grain * 0.8f + 0.2f * Paint::Hash(int(row) & 7, 1, 52));
        float seam = std::max(Stripe(p.y, 32.0f, 1.5f) * 0.0f + Cover(std::abs(p.y - row * 32.0f) - 1.0f),
                              Cover(std::abs(std::fmod(x, 128.0f)) - 1.0f));
        return Mix(col, Hex(0xA87A52), seam);
    });
    return c.Finish("floor");
}

std::shared_ptr<Engine::Texture> MakeBedspread() {
    Canvas c(128, 128);
    c.Shade([](vec2 p) {
        float a = Stripe(p.x, 32.0f, 16.0f), b = Stripe(p.y, 32.0f, 16.0f);
        return Mix(Hex(0xDDEBFF), Hex(0x8DB8F0), 0.4f * a + 0.4f * b);
    });
    // The stars sit at the cell centres, where the two sets of stripes cross and the blue is
    // deepest.
    c.Layer(Hex(0xFFFFFF), [](vec2 p) { return Cover(Paint::Star(Paint::Cell(p, {32, 32}), 6.0f)); });
    return c.Finish("bedspread");
}

std::shared_ptr<Engine::Texture> MakeTiles() {
    Canvas c(128, 128);
    c.Shade([](vec2 p) {
        vec2 l = Paint::Cell(p, {32, 32});
        // White joints begin 14 px from the tile's centre, half a pixel inside the box, which
        // leaves 4 px between neighbouring tiles.
        return Mix(Hex(0xD8F1F7), Hex(0xFFFFFF), Cover(-Paint::Box(l, {14.5f, 14.5f}) - 0.5f));
    });
    return c.Finish("tiles");
}

// ---- Cache --------------------------------------------------------------------

std::mutex cacheMutex;

// Ids start at 1; any id outside 1..N returns nullptr and never reaches make. If make returns
// nullptr the slot stays empty, and the next call tries again.
template <size_t N, typename Make>
Engine::TextureRef FromCache(std::array<Engine::TextureRef, N>& slots, int id, Make&& make) {
    if (id < 1 || id > static_cast<int>(N)) return nullptr;
    // Held while make runs, so two threads cannot fill the same slot twice. The mutex is not
    // recursive: make must not call FromCache or any of the public texture functions below.
    std::lock_guard lock(cacheMutex);
    auto& slot = slots[static_cast<size_t>(id - 1)];
    if (!slot) slot = make(id);
    return slot;
}

// NOTE: at namespace scope, so they outlive the painter below (which joins its worker first).
std::array<Engine::TextureRef, kClothCount> clothCache;
std::array<Engine::TextureRef, kWallpaperCount> wallpaperCache;

// A texture whose pixels are painted when first needed (an upload, a thumbnail).
Engine::TextureRef PaintedOnUse(std::string name, int width, int height,
                                std::function<std::shared_ptr<Engine::Texture>()> make) {
    // Name and size are known from the start, so callers can read them before any pixel exists.
    auto t = std::make_shared<Engine::Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    // The lambda owns copies of all it needs, since it runs after this function has returned. It
    // expects make to give a texture, not nullptr.
    t->painter = std::make_shared<Engine::TexturePainter>([make = std::move(make), width, height] {
        std::shared_ptr<Engine::Texture> made = make();
        // A size that differs from the one announced would not upload: none at all then.
        if (made->width != width || made->height != height) return std::vector<uint8_t>{};
        // The explicit move avoids copying the pixels, because a member of a local object is not
        // moved by itself on return. The temporary texture is then dropped.
        return std::move(made->rgba);
    });
    return t;
}

// NOTE: the clothes and wallpapers are painted when first used (the shop dialog that shows
// them, or the room's wallpaper), not ahead by a worker: a painter thread still ending as
// the process exits crashed the leak checker's stop-the-world in the sanitizer builds.

}  // namespace

// Under the lock only the description is built, so this returns quickly even the first time. The
// id is captured by value for the painting that follows later.
Engine::TextureRef ClothTexture(int id) {
    return FromCache(clothCache, id, [](int i) {
        return PaintedOnUse("cloth" + std::to_string(i), kClothW, kClothH, [i] { return MakeCloth(i); });
    });
}

// Follows the same path as ClothTexture with its own cache; ids run from 1 to kWallpaperCount.
Engine::TextureRef WallpaperTexture(int id) {
    return FromCache(wallpaperCache, id, [](int i) {
        return PaintedOnUse("wallpaper" + std::to_string(i), kWallSize, kWallSize,
                            [i] { return MakeWallpaper(i); });
    });
}

// Unlike the cloths, this paints the pixels during the first call, with the cache mutex held, so
// other texture requests wait until it is done. The one-slot cache always uses id 1.
Engine::TextureRef FloorTexture() {
    static std::array<Engine::TextureRef, 1> cache;
    return FromCache(cache, 1, [](int) { return MakeFloor(); });
}

Engine::TextureRef BedspreadTexture() {
    static std::array<Engine::TextureRef, 1> cache;
    return FromCache(cache, 1, [](int) { return MakeBedspread(); });
}

Engine::TextureRef TileTexture() {
    static std::array<Engine::TextureRef, 1> cache;
    return FromCache(cache, 1, [](int) { return MakeTiles(); });
}

}  // namespace Game::Art
