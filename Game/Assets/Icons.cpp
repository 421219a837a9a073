// Sections: painter · glyph icons · full-colour icons · table and cache.

#include "Game/Assets/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "Game/Assets/TexturesPaint.h"

namespace Game::Art {
namespace {

using glm::vec2;
using glm::vec3;
using Paint::Cover;
using Paint::Hex;

// Paints the UI's icons from signed distances and caches them as textures. Icon looks a name up,
// and on a miss runs the matching recipe on a blank IconCanvas and turns the result into a
// texture. Shape functions give a distance in pixels, negative inside; Union and Cut combine them,
// and Cover turns the result into coverage. Later paint goes over earlier paint and Erase cuts
// what is there so far, so the order of steps in a recipe matters. Recipe coordinates assume this
// size: they run from -64 to 64.
constexpr int kSize = 128;

// ---- Painter ---------------------------------------------------------------------

float Segment(vec2 p, vec2 a, vec2 b, float r) {
    // Finds the nearest point on the line from a to b, held between the ends by the clamp, so
    // strokes get round caps. For a = (0, 0), b = (10, 0), r = 2 and p = (13, 4), h stops at 1 and
    // the result is 5 - 2 = 3. The ends must differ, or the division is 0 / 0.
    vec2 pa = p - a, ba = b - a;
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// The last argument is half the thickness: a radius of 24 with 7 covers 17 to 31 from the centre.
float Ring(vec2 p, float r, float half) {
    return std::abs(glm::length(p) - r) - half;
}
float RoundRect(vec2 p, vec2 half, float r) {
    // Shrinks the box by the radius and then grows it back, so `half` is the outer size with the
    // rounding included. The radius must not exceed the smaller half size.
    return Paint::Box(p, half - vec2(r)) - r;
}
// Exact triangle distance.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    // The vector from the nearest point on this edge to p. The clamp makes a corner the nearest
    // point when p lies beyond the edge's end.
    vec2 pq0 = v0 - e0 * glm::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    vec2 pq1 = v1 - e1 * glm::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    vec2 pq2 = v2 - e2 * glm::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The sign of the winding, so corners may be listed clockwise or anticlockwise. Without it one
    // of the two orders would come out inside out.
    float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
    // The minimum is taken per component: x keeps the smallest squared distance, y the smallest
    // side value. So y is positive only when p is on the inner side of all three edges. For
    // corners (0, 0), (4, 0), (0, 4) and p = (1, 1), x is 1 and y is 4, which gives -1.
    vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                               vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                      vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}
// Turns the sample point, so the drawn shape turns the opposite way, which is clockwise on screen
// as y points down. At 90 degrees a shape drawn pointing left points up.
vec2 Rotate(vec2 p, float degrees) {
    float a = glm::radians(degrees);
    return {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
}
float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the maximum keeps the points that are in a but not
// in b.
float Cut(float a, float b) {
    return std::max(a, -b);
}

// Straight-alpha RGBA canvas; p is in pixels from the centre, y down.
class IconCanvas {
public:
    // Starts transparent but white, not black, so that blending between an icon's edge and the
    // empty pixels beside it doesn't darken white glyphs.
    IconCanvas() : px_(size_t(kSize) * kSize, glm::vec4(1, 1, 1, 0)) {}
    template <typename Shape>
    void Fill(vec3 color, Shape&& shape, float alpha = 1.0f) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres: column 0 is x = -63.5 and column 127 is 63.5, so a
                // symmetric shape comes out symmetric.
                vec2 p{x + 0.5f - kSize * 0.5f, y + 0.5f - kSize * 0.5f};
                float a = Cover(shape(p)) * alpha;
                // Besides saving work, this keeps outA above zero for the division below.
                if (a <= 0.0f) continue;
                glm::vec4& d = px_[size_t(y) * kSize + x];
                // Colours are stored without being multiplied by alpha, so the mix is divided by
                // the combined alpha. Paint of 0.5 over a pixel of 0.5 gives an alpha of 0.75,
                // with two thirds of the new colour and one third of the old.
                float outA = a + d.a * (1.0f - a);
                vec3 rgb = (color * a + vec3(d) * d.a * (1.0f - a)) / outA;
                d = {rgb, outA};
            }
    }
    // Removes coverage (a hole through everything painted so far).
    template <typename Shape>
    void Erase(Shape&& shape) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                vec2 p{x + 0.5f - kSize * 0.5f, y + 0.5f - kSize * 0.5f};
                // Lowers just the alpha and leaves the colour. A soft edge scales it partly, and a
                // later Fill can paint into the hole again.
                px_[size_t(y) * kSize + x].a *= 1.0f - Cover(shape(p));
            }
    }
    // A dark outline under the shape, then the shape.
    template <typename Shape>
    void Outlined(vec3 color, vec3 outline, float width, Shape&& shape) {
        // Subtracting the width grows the shape on every side. The width is in pixels only if the
        // shape returns true distances; for squashed circles the outline varies round the edge.
        Fill(outline, [&](vec2 p) { return shape(p) - width; });
        Fill(color, shape);
    }
    Engine::TextureRef Finish(std::string name) const {
        auto t = std::make_shared<Engine::Texture>();
        t->name = std::move(name);
        t->width = t->height = kSize;
        t->rgba.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            // The clamp comes before the conversion to bytes, where a value out of range would not
            // fit. Adding 0.5 then rounds, so an alpha of 0.5 becomes 128. Rows are stored from
            // the top of the icon down.
            glm::vec4 c = glm::clamp(px_[i], 0.0f, 1.0f);
            for (int k = 0; k < 4; ++k) t->rgba[i * 4 + k] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
        }
        return t;
    }

private:
    std::vector<glm::vec4> px_;
};

const vec3 kWhite{1.0f};

// ---- Glyph icons (white, tinted by the UI) ------------------------------------------

void Food(IconCanvas& c) {
    // A bowl with steam.
    c.Fill(kWhite, [](vec2 p) {
        // The second term is negative below y = 4, so the maximum keeps just the lower part of the
        // circle. The rim, from y = 0 to 12, hides the cut.
        float bowl = std::max(Paint::Circle(p - vec2(0, 2), 46.0f), -(p.y - 4.0f));
        float rim = RoundRect(p - vec2(0, 6), {50, 6}, 5);
        float foot = RoundRect(p - vec2(0, 50), {18, 5}, 4);
        return Union(Union(bowl, rim), foot);
    });
    for (int i = -1; i <= 1; ++i)
        c.Fill(kWhite, [i](vec2 p) {
            vec2 q = p - vec2(i * 20.0f, -28.0f);
            // Shifts the stroke sideways by up to 5 pixels. One full wave takes about 31 pixels,
            // close to the 32 pixel height left by the cut below.
            float wave = q.x - 5.0f * std::sin(q.y * 0.2f);
            return std::max(std::abs(wave) - 4.0f, std::abs(q.y) - 16.0f);
        });
}

void Game(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        float body = RoundRect(p, {52, 28}, 26);
        float gripL = Paint::Circle(p - vec2(-34, 18), 20.0f);
        float gripR = Paint::Circle(p - vec2(34, 18), 20.0f);
        return Union(body, Union(gripL, gripR));
    });
    // The buttons are holes, so the background shows through them whatever tint the UI gives the
    // glyph.
    c.Erase([](vec2 p) {
        vec2 q = p - vec2(-28, 0);
        return Union(Paint::Box(q, {14, 4.5f}), Paint::Box(q, {4.5f, 14}));
    });
    c.Erase([](vec2 p) {
        return Union(Paint::Circle(p - vec2(24, -6), 6.5f), Paint::Circle(p - vec2(38, 8), 6.5f));
    });
}

float Drop(vec2 p, float r) {
    // A teardrop: a circle and a point above it.
    float circle = Paint::Circle(p, r);
    // The base corners lie 0.99 r from the centre, just inside the circle, so point and circle
    // join without a notch. The tip is 2.1 r up: for r = 34 that is 71 pixels above the circle's
    // centre, which is why the big drop is set low.
    float tip = Triangle(p, {0, -r * 2.1f}, {-r * 0.93f, -r * 0.35f}, {r * 0.93f, -r * 0.35f});
    return Union(circle, tip);
}

void Wash(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return Drop(p - vec2(-6, 14), 34.0f); });
    c.Erase([](vec2 p) { return Segment(p, {-24, 18}, {-18, 32}, 5.0f); });
    c.Fill(kWhite, [](vec2 p) { return Drop(p - vec2(40, -30), 12.0f); });
}

void Sleep(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        // A crescent: the smaller circle is moved right and up, and cutting it away leaves the
        // thick side at the lower left.
        return Cut(Paint::Circle(p - vec2(-8, 8), 44.0f), Paint::Circle(p - vec2(14, -8), 38.0f));
    });
    c.Fill(kWhite, [](vec2 p) {
        vec2 q = p - vec2(36, -36);
        return Union(Union(Segment(q, {-10, -10}, {10, -10}, 3.5f), Segment(q, {10, -10}, {-10, 10}, 3.5f)),
                     Segment(q, {-10, 10}, {10, 10}, 3.5f));
    });
}

void Shop(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p - vec2(0, 14), {42, 38}, 10); });
    // Keeps the half of the ring above y = -22. The two short strokes that follow round off its
    // ends where they run into the bag.
    c.Fill(kWhite, [](vec2 p) { return std::max(Ring(p - vec2(0, -22), 20.0f, 5.0f), p.y + 22.0f); });
    c.Fill(kWhite, [](vec2 p) { return Segment(p, {-20, -22}, {-20, -20}, 5.0f); });
    c.Fill(kWhite, [](vec2 p) { return Segment(p, {20, -22}, {20, -20}, 5.0f); });
    // Comes last so that it cuts through whatever has been painted at that spot.
    c.Erase([](vec2 p) { return Paint::Heart(p - vec2(0, 16), 30.0f); });
}

void Close(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        return Union(Segment(p, {-34, -34}, {34, 34}, 10), Segment(p, {-34, 34}, {34, -34}, 10));
    });
}

void World(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return Paint::Circle(p, 52.0f); });
    c.Erase([](vec2 p) {
        // The lines stop at radius 46 while the disc reaches 52, which leaves an unbroken 6 pixel
        // edge.
        float equator = std::max(std::abs(p.y) - 3.0f, Paint::Circle(p, 46.0f));
        // Scaling x by 2.2 squeezes the ring into an ellipse about 21 pixels to each side. It also
        // thins the stroke there, to about 5.5 pixels instead of 12.
        float meridian = Ring(p * vec2(2.2f, 1.0f), 46.0f, 6.0f);
        float lat =
            std::max(std::min(std::abs(p.y - 24.0f), std::abs(p.y + 24.0f)) - 3.0f, Paint::Circle(p, 46.0f));
        return Union(Union(equator, std::max(meridian, Paint::Circle(p, 46.0f))), lat);
    });
}

void Home(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        float roof = Triangle(p, {0, -52}, {-54, -4}, {54, -4}) - 3.0f;
        float walls = RoundRect(p - vec2(0, 20), {38, 32}, 6);
        return Union(roof, walls);
    });
    // Reaches down to y = 54, past the bottom of the walls at 52, so the doorway is open below and
    // no sliver of wall is left.
    c.Erase([](vec2 p) { return RoundRect(p - vec2(0, 34), {11, 20}, 5); });
}

void Lock(IconCanvas& c) {
    // Only the part of the ring above y = -10 stays, which is where the body begins. The two
    // strokes below carry its legs down into the body.
    c.Fill(kWhite, [](vec2 p) { return std::max(Ring(p - vec2(0, -14), 24.0f, 7.0f), p.y + 10.0f); });
    c.Fill(kWhite, [](vec2 p) {
        return Union(Segment(p, {-24, -14}, {-24, 0}, 7), Segment(p, {24, -14}, {24, 0}, 7));
    });
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p - vec2(0, 22), {40, 32}, 10); });
    c.Erase([](vec2 p) {
        return Union(Paint::Circle(p - vec2(0, 16), 8.0f), Segment(p, {0, 16}, {0, 32}, 4));
    });
}

// "None": a circle struck through, for item 1 of the wearable families.
void None(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return Union(Ring(p, 40.0f, 8.0f), Segment(p, {-28, 28}, {28, -28}, 8)); });
}

void Music(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        // Multiplying y by 1.3 flattens the circles into note heads 15 pixels to each side and
        // about 11.5 up and down. The stems stand 12 pixels right of the heads' centres, still
        // within them.
        float heads = Union(Paint::Circle((p - vec2(-26, 34)) * vec2(1.0f, 1.3f), 15.0f),
                            Paint::Circle((p - vec2(30, 24)) * vec2(1.0f, 1.3f), 15.0f));
        float stems = Union(Segment(p, {-14, 32}, {-14, -34}, 5), Segment(p, {42, 22}, {42, -44}, 5));
        float beam = Segment(p, {-14, -34}, {42, -44}, 8);
        return Union(Union(heads, stems), beam);
    });
}

void Play(IconCanvas& c) {
    // Taking 6 off the distance grows the triangle and rounds its corners by the same amount.
    c.Fill(kWhite, [](vec2 p) { return Triangle(p, {-30, -42}, {-30, 42}, {44, 0}) - 6.0f; });
}

void Check(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        return Union(Segment(p, {-40, 2}, {-12, 30}, 10), Segment(p, {-12, 30}, {42, -30}, 10));
    });
}

void Arrow(IconCanvas& c, float degrees) {
    c.Fill(kWhite, [degrees](vec2 p) {
        // Arrow turns clockwise with the angle: 0 gives the left arrow of "back" and 90 the upward
        // arrow of "jump".
        vec2 q = Rotate(p, degrees);  // drawn pointing left
        return Union(Segment(q, {-36, 0}, {40, 0}, 9),
                     Union(Segment(q, {-38, 0}, {-6, -32}, 9), Segment(q, {-38, 0}, {-6, 32}, 9)));
    });
}

void Restart(IconCanvas& c) {
    // A ring with a gap at the top left, and an arrow head at one end of the gap.
    c.Fill(kWhite, [](vec2 p) {
        float a = std::atan2(p.y, p.x);
        // Angles above the centre are negative because y points down. From -2.0 to -1.1 the gap
        // spans about x = -15 to 16 across the top of the ring. The large positive value forces
        // points there outside, and the negative one leaves the ring's own distance in charge.
        float gap = (a > -2.0f && a < -1.1f) ? 1e3f : -1e3f;
        return std::max(Ring(p, 36.0f, 9.0f), gap);
    });
    c.Fill(kWhite, [](vec2 p) { return Triangle(p, {-2, -58}, {-2, -12}, {-34, -36}) - 2.0f; });
}

void Fire(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return Paint::Star(p, 56.0f, 8, 0.55f); });
    c.Erase([](vec2 p) { return Paint::Circle(p, 14.0f); });
}

void Target(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        return Union(Union(Ring(p, 46.0f, 8.0f), Ring(p, 24.0f, 8.0f)), Paint::Circle(p, 8.0f));
    });
}

void Rocket(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        vec2 q = Rotate(p, 45.0f);
        // An ellipse 50 pixels long and about 23 wide to each side. Scaling x makes distances grow
        // 2.2 times too fast across it, so dividing by 2.2 brings the side edges back to pixels
        // and keeps them smooth.
        float body = Paint::Circle(q * vec2(2.2f, 1.0f), 50.0f) / 2.2f;
        float finL = Triangle(q, {-12, 18}, {-30, 44}, {-6, 34});
        float finR = Triangle(q, {12, 18}, {30, 44}, {6, 34});
        return Union(body, Union(finL, finR));
    });
    // Uses the same turn as the body, so the window stays on its axis, 12 pixels towards the nose.
    c.Erase([](vec2 p) { return Paint::Circle(Rotate(p, 45.0f) - vec2(0, -12), 9.0f); });
}

void Bolt(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        // Two triangles pointing up and down that overlap between y = -8 and 8, which forms the
        // zigzag. The 2 pixels of growth apply to the joined shape.
        return Union(Triangle(p, {12, -58}, {-34, 8}, {8, 8}), Triangle(p, {-10, 58}, {34, -8}, {-8, -8})) -
               2.0f;
    });
}

void Cloth(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        float body = RoundRect(p - vec2(0, 10), {30, 44}, 6);
        float sleeves =
            Union(Triangle(p, {-30, -34}, {-56, -8}, {-30, 6}), Triangle(p, {30, -34}, {56, -8}, {30, 6}));
        // The sleeves share their inner edges with the body at x = -30 and 30; growing the union
        // keeps a faint seam from showing there.
        return Union(body, sleeves) - 2.0f;
    });
    c.Erase([](vec2 p) { return Paint::Circle(p - vec2(0, -36), 14.0f); });
}

void Glasses(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        float rims = Union(Ring(p - vec2(-28, 6), 20.0f, 6.0f), Ring(p - vec2(28, 6), 20.0f, 6.0f));
        float bridge = Segment(p, {-10, 0}, {10, 0}, 5);
        float arms = Union(Segment(p, {-48, 4}, {-58, -14}, 4), Segment(p, {48, 4}, {58, -14}, 4));
        return Union(rims, Union(bridge, arms));
    });
}

void Hat(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) {
        return Union(RoundRect(p - vec2(0, -8), {32, 38}, 6), RoundRect(p - vec2(0, 34), {56, 8}, 7));
    });
    // At 34 to each side the band is wider than the crown's 32, so it cuts right through and
    // leaves the brim as a separate piece.
    c.Erase([](vec2 p) { return Paint::Box(p - vec2(0, 14), {34, 5}); });
}

void Bag(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p - vec2(0, 16), {48, 32}, 12); });
    c.Fill(kWhite, [](vec2 p) { return std::max(Ring(p - vec2(0, -14), 24.0f, 6.0f), p.y + 14.0f); });
    c.Erase([](vec2 p) { return RoundRect(p - vec2(0, 10), {10, 7}, 3); });
}

void Wallpaper(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p - vec2(-4, -30), {44, 16}, 8); });
    c.Fill(kWhite, [](vec2 p) {
        // The strokes share their end points, and their round caps close the bends of the handle's
        // wire.
        return Union(Union(Segment(p, {40, -30}, {52, -30}, 4), Segment(p, {52, -30}, {52, -4}, 4)),
                     Union(Segment(p, {52, -4}, {4, 4}, 4), Segment(p, {4, 4}, {4, 20}, 5)));
    });
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p - vec2(4, 40), {9, 20}, 5); });
}

void Video(IconCanvas& c) {
    c.Fill(kWhite, [](vec2 p) { return RoundRect(p, {54, 40}, 12); });
    c.Erase([](vec2 p) { return Triangle(p, {-14, -20}, {-14, 20}, {22, 0}) - 2.0f; });
}

// ---- Full-colour icons -------------------------------------------------------------------

const vec3 kOutline = Hex(0x5A4632);

void Coin(IconCanvas& c) {
    c.Outlined(Hex(0xF5B731), Hex(0xB7791F), 5.0f, [](vec2 p) { return Paint::Circle(p, 52.0f); });
    c.Fill(Hex(0xFFD45C), [](vec2 p) { return Paint::Circle(p, 40.0f); });
    c.Fill(Hex(0xF0A824), [](vec2 p) { return Paint::Star(p - vec2(0, 2), 24.0f, 5, 0.5f); });
    c.Fill(
        Hex(0xFFF3C4),
        [](vec2 p) {
            return Segment(p, {-30, -14}, {-14, -32}, 5);
        },
        0.9f);
}

void Diamond(IconCanvas& c) {
    auto gem = [](vec2 p) {
        // The upper part reaches down to y = -12 and the triangle starts at -14, so they overlap
        // and the outline doesn't run between them.
        return Union(Triangle(p, {-52, -14}, {52, -14}, {0, 52}),
                     RoundRect(p - vec2(0, -26), {40, 14}, 2) - 0.0f);
    };
    // The facets are painted after the gem, each over the last, so moving them before it would
    // hide them.
    c.Fill(Hex(0x2B6FB8), [&](vec2 p) { return gem(p) - 5.0f; });
    c.Fill(Hex(0x5FD3FF), gem);
    c.Fill(Hex(0x9EE9FF), [](vec2 p) { return Triangle(p, {-20, -14}, {20, -14}, {0, 46}); });
    c.Fill(Hex(0xD8F7FF), [](vec2 p) { return Triangle(p, {-18, -40}, {18, -40}, {0, -14}); });
    c.Fill(Hex(0x3FB1EA), [](vec2 p) { return Triangle(p, {-52, -14}, {-20, -14}, {0, 46}); });
    c.Fill(kWhite, [](vec2 p) { return Paint::Star(p - vec2(30, -34), 10.0f, 4, 0.3f); });
}

void Present(IconCanvas& c) {
    c.Outlined(Hex(0xFF7EB3), Hex(0xB8466F), 4.0f, [](vec2 p) {
        return RoundRect(p - vec2(0, 18), {42, 34}, 6);
    });
    c.Outlined(Hex(0xFF5F9E), Hex(0xB8466F), 4.0f, [](vec2 p) {
        return RoundRect(p - vec2(0, -20), {50, 12}, 5);
    });
    // Runs from y = -36 to 56, exactly the outer edges of the lid's and the box's 4 pixel
    // outlines, so the ribbon crosses both outlines from top to bottom.
    c.Fill(Hex(0xFFE066), [](vec2 p) { return Paint::Box(p - vec2(0, 10), {9, 46}); });
    c.Outlined(Hex(0xFFE066), Hex(0xC79A1E), 3.0f, [](vec2 p) {
        // Squashes each loop to about 10.7 pixels high. Dividing by 1.2 is a compromise between
        // the two axes: the 3 pixel outline comes out as 3.6 at the sides and 2.4 above and below.
        return Union(Paint::Circle((p - vec2(-16, -44)) * vec2(1.0f, 1.5f), 16.0f) / 1.2f,
                     Paint::Circle((p - vec2(16, -44)) * vec2(1.0f, 1.5f), 16.0f) / 1.2f);
    });
}

void StarIcon(IconCanvas& c) {
    // Adding 3 shrinks the star before the outline grows it by 5, so the whole stays within 2
    // pixels of the plain star.
    c.Outlined(Hex(0xFFD43B), Hex(0xE08A1E), 5.0f,
               [](vec2 p) { return Paint::Star(p - vec2(0, 4), 56.0f, 5, 0.5f) + 3.0f; });
    c.Fill(Hex(0xFFF1A8), [](vec2 p) { return Segment(p, {-14, -10}, {-4, -26}, 4); });
}

void HeartIcon(IconCanvas& c) {
    c.Outlined(Hex(0xFF5F7E), Hex(0xC0304F), 5.0f, [](vec2 p) { return Paint::Heart(p, 104.0f); });
    c.Fill(Hex(0xFFC2CF),
           [](vec2 p) { return Paint::Circle((p - vec2(-24, -18)) * vec2(1.0f, 1.4f), 10.0f); });
}

void Plate(IconCanvas& c) {
    c.Outlined(Hex(0xFFFFFF), Hex(0x8AA4C0), 4.0f,
               [](vec2 p) { return Paint::Circle(p * vec2(1.0f, 1.9f), 58.0f) / 1.9f - 0.0f; });
    c.Fill(Hex(0xDDEBFA),
           [](vec2 p) { return Paint::Circle((p - vec2(0, 0)) * vec2(1.0f, 1.9f), 40.0f) / 1.9f; });
}

void Dish(IconCanvas& c, int id) {
    // Ids 1 to 7 paint a dish; any other leaves the canvas transparent.
    switch (id) {
        case 1:  // seeds
            Plate(c);
            for (int i = 0; i < 11; ++i) {
                // Steps of 2.4 radians, close to the golden angle, with a radius growing by the
                // square root, spread the seeds evenly as in a sunflower. The first lies in the
                // middle and the last has r of about 25.
                float a = i * 2.4f, r = 8.0f * std::sqrt(float(i));
                // Stretched to 1.5 across and squeezed to 0.6 down, so that the heap follows the
                // flat ellipse of the plate.
                vec2 at{std::cos(a) * r * 1.5f, std::sin(a) * r * 0.6f - 6.0f};
                c.Outlined(i % 3 ? Hex(0xD9A55B) : Hex(0x8C5A2B), kOutline, 2.0f, [at, a](vec2 p) {
                    // Multiplying by 57 turns radians roughly into degrees. As the seed's centre
                    // is subtracted first, the seed turns in place.
                    return Paint::Circle(Rotate(p - at, a * 57.0f) * vec2(1.0f, 1.6f), 8.0f) / 1.4f;
                });
            }
            break;
        case 2:  // bread
            c.Outlined(Hex(0xE0A050), Hex(0x8A5524), 5.0f, [](vec2 p) {
                return RoundRect(p - vec2(0, 8), {54, 30}, 26);
            });
            for (int i = -1; i <= 1; ++i)
                c.Fill(Hex(0xFFE2A8), [i](vec2 p) {
                    return Segment(p, {i * 26.0f - 6, -6}, {i * 26.0f + 6, -16}, 4);
                });
            break;
        case 3:  // salad
            c.Outlined(Hex(0x9FD8FF), Hex(0x3F7FB0), 4.0f,
                       [](vec2 p) { return std::max(Paint::Circle(p - vec2(0, -4), 54.0f), -(p.y - 4.0f)); });
            for (int i = 0; i < 5; ++i) {
                // Odd leaves are raised by 10 pixels for an uneven heap. The leaves reach below
                // the bowl's top edge, and as they are painted after it they hang over it.
                vec2 at{-36.0f + i * 18.0f, -4.0f - (i % 2) * 10.0f};
                c.Outlined(i % 2 ? Hex(0x6CC96C) : Hex(0x98E07A), Hex(0x2F7A3A), 3.0f,
                           [at](vec2 p) { return Paint::Circle(p - at, 15.0f); });
            }
            c.Outlined(Hex(0xF0524F), Hex(0x9A2624), 3.0f,
                       [](vec2 p) { return Paint::Circle(p - vec2(8, -14), 10.0f); });
            break;
        case 4:  // fish
            c.Outlined(Hex(0x7FB2E5), Hex(0x2D5E91), 4.0f, [](vec2 p) {
                return Union(Paint::Circle((p - vec2(10, 0)) * vec2(1.0f, 1.8f), 42.0f) / 1.6f,
                             Triangle(p, {-30, 0}, {-56, -26}, {-56, 26}));
            });
            c.Fill(Hex(0x2B2233), [](vec2 p) { return Paint::Circle(p - vec2(30, -6), 5.0f); });
            c.Fill(Hex(0x5E93CC), [](vec2 p) {
                // Left of x = 14 the added term grows by 10 for each pixel, which pushes those
                // points outside, so just the right half of the ring remains as the gill.
                return Ring(p - vec2(14, 0), 14.0f, 2.5f) + std::max(0.0f, -(p.x - 14.0f)) * 10.0f;
            });
            break;
        case 5:  // cake
            c.Outlined(Hex(0xFFC2D4), Hex(0xB8466F), 4.0f, [](vec2 p) {
                return RoundRect(p - vec2(0, 18), {46, 28}, 6);
            });
            c.Fill(Hex(0xFFFFFF), [](vec2 p) {
                float top = RoundRect(p - vec2(0, -6), {48, 8}, 6);
                // Starts far outside, so the first drip wins the minimum. The five circles span y
                // = -3 to 11 and the icing ends at 2, so they merge with it.
                float drips = 1e9f;
                for (int i = -2; i <= 2; ++i)
                    drips = std::min(drips, Paint::Circle(p - vec2(i * 20.0f, 4), 7.0f));
                return Union(top, drips);
            });
            c.Outlined(Hex(0xE8334F), Hex(0x8A1526), 3.0f,
                       [](vec2 p) { return Paint::Circle(p - vec2(0, -24), 12.0f); });
            c.Fill(Hex(0x3E9B45), [](vec2 p) { return Segment(p, {2, -34}, {12, -48}, 3); });
            break;
        case 6:  // pizza slice
            c.Outlined(Hex(0xFFD86B), Hex(0xA8641E), 4.0f, [](vec2 p) {
                return Triangle(p, {-46, -40}, {46, -40}, {0, 54}) - 4.0f;
            });
            c.Fill(Hex(0xE9B45F), [](vec2 p) { return RoundRect(p - vec2(0, -44), {54, 10}, 9); });
            for (vec2 at : {vec2(-14, -16), vec2(16, -12), vec2(0, 18)})
                c.Outlined(Hex(0xC0392B), Hex(0x7A1E16), 2.0f,
                           [at](vec2 p) { return Paint::Circle(p - at, 9.0f); });
            break;
        case 7:  // golden corn
            c.Outlined(Hex(0xFFC21A), Hex(0xA8741A), 4.0f, [](vec2 p) {
                return Paint::Circle(Rotate(p, -30.0f) * vec2(2.0f, 1.0f), 54.0f) / 1.8f;
            });
            c.Fill(Hex(0xE8A400), [](vec2 p) {
                vec2 q = Rotate(p, -30.0f);
                // fmod keeps the sign of its first argument, so 200 is added to make it positive
                // across the canvas, where q.y stays within about 91 of zero. The lines then
                // repeat every 14 pixels, and abs(q.x) adds one along the cob.
                float grid = std::min(std::abs(std::fmod(q.y + 200.0f, 14.0f) - 7.0f), std::abs(q.x));
                // Clips the lines to an ellipse of 46 inside the cob's 54, so they stop short of
                // the outline.
                return std::max(grid - 1.2f, Paint::Circle(q * vec2(2.0f, 1.0f), 46.0f) / 1.8f);
            });
            c.Outlined(Hex(0x7CCB5B), Hex(0x2F7A3A), 3.0f, [](vec2 p) {
                return Union(Triangle(p, {10, 48}, {-30, 40}, {-4, 8}),
                             Triangle(p, {16, 50}, {44, 20}, {8, 16}));
            });
            c.Fill(kWhite, [](vec2 p) { return Paint::Star(p - vec2(36, -40), 12.0f, 4, 0.3f); });
            break;
        default:
            break;
    }
}

// ---- Table and cache -----------------------------------------------------------------------

struct Recipe {
    // Null for the dishes, whose names RecipeName works out from their place in the table.
    const char* name;
    // Passed on with the texture. It is false for the white glyphs, which the UI tints, and true
    // for icons that bring their own colours.
    bool fullColour;
    std::function<void(IconCanvas&)> paint;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> r = {
            {"food", false, Food},
            {"game", false, Game},
            {"wash", false, Wash},
            {"sleep", false, Sleep},
            {"shop", false, Shop},
            {"close", false, Close},
            {"world", false, World},
            {"home", false, Home},
            {"lock", false, Lock},
            {"music", false, Music},
            {"play", false, Play},
            {"check", false, Check},
            {"none", false, None},
            {"back", false, [](IconCanvas& c) { Arrow(c, 0.0f); }},
            {"jump", false, [](IconCanvas& c) { Arrow(c, 90.0f); }},
            {"restart", false, Restart},
            {"fire", false, Fire},
            {"game1", false, Target},
            {"game2", false, Rocket},
            {"game3", false, Bolt},
            {"cloth", false, Cloth},
            {"glasses", false, Glasses},
            {"hat", false, Hat},
            {"bag", false, Bag},
            {"wallpaper", false, Wallpaper},
            {"video", false, Video},
            {"coin", true, Coin},
            {"diamond", true, Diamond},
            {"present", true, Present},
            {"star", true, StarIcon},
            {"heart", true, HeartIcon},
        };
        // The dishes must stay at the end of the table, because their names are counted back from
        // it. Add named recipes above. The id is captured by value, since the loop variable is
        // gone by the time a recipe runs.
        for (int i = 1; i <= 7; ++i) r.push_back({nullptr, true, [i](IconCanvas& c) { Dish(c, i); }});
        return r;
    }();
    return recipes;
}

std::string RecipeName(const Recipe& r, size_t index) {
    if (r.name) return r.name;
    // With 38 recipes the dishes start at index 31, so 31 - (38 - 7) + 1 gives "dish1" and index
    // 37 gives "dish7". The 7 here must match the number of dishes added in Recipes.
    return "dish" + std::to_string(index - (Recipes().size() - 7) + 1);
}

}  // namespace

Engine::IconPicture Icon(std::string_view name) {
    static std::mutex mutex;
    // The transparent comparison lets find take the string_view as it is, without building a
    // string on each lookup.
    static std::map<std::string, Engine::IconPicture, std::less<>> cache;
    // Held while painting too, so two threads asking for the same new icon don't both paint it. A
    // recipe must therefore not call Icon, which would lock the mutex again.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto& recipes = Recipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (RecipeName(recipes[i], i) != name) continue;
        IconCanvas canvas;
        recipes[i].paint(canvas);
        Engine::IconPicture picture{canvas.Finish("icon-" + std::string(name)), recipes[i].fullColour};
        // Just found names are stored. An unknown name gets an empty picture and goes through the
        // whole table again the next time it is asked for.
        cache.emplace(std::string(name), picture);
        return picture;
    }
    return {};
}

void InstallIcons() {
    // Sets the source only when there is none, so one installed earlier stays in place and
    // repeated calls cost little. That matters because Kit::Node calls this for each node it
    // makes. Nothing is painted here; that waits for the first request.
    if (!Engine::IconSource()) Engine::IconSource() = [](std::string_view name) { return Icon(name); };
}

}  // namespace Game::Art
