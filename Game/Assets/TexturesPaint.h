#pragma once
// A tiny software painter for the game's procedural textures: a float RGB
// canvas, signed-distance shapes with one-pixel anti-aliasing, and a few
// colour helpers. Display-free.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"

namespace Game::Art::Paint {

inline glm::vec3 Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

// Coverage of a shape from its signed distance in pixels (inside < 0).
inline float Cover(float d) {
    return glm::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distances; p and sizes in pixels.
inline float Circle(glm::vec2 p, float r) {
    return glm::length(p) - r;
}
inline float Box(glm::vec2 p, glm::vec2 half) {
    glm::vec2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}
float Star(glm::vec2 p, float r, int points = 5, float inner = 0.45f);
float Heart(glm::vec2 p, float size);  // size: about the heart's width; p.y down
float Diamond(glm::vec2 p, glm::vec2 half);

// Repeats p into a cell of `size` pixels, centred (returns the offset from the cell centre).
inline glm::vec2 Cell(glm::vec2 p, glm::vec2 size) {
    return p - size * (glm::floor(p / size) + 0.5f);
}
inline glm::vec2 CellIndex(glm::vec2 p, glm::vec2 size) {
    return glm::floor(p / size);
}

// Deterministic hash noise in 0..1.
float Hash(int x, int y, int seed = 0);
// Smooth value noise, tileable with the given period (in lattice cells) on each axis.
float Noise(glm::vec2 p, glm::ivec2 period, int seed = 0);
inline float Noise(glm::vec2 p, int period, int seed = 0) {
    return Noise(p, glm::ivec2(period), seed);
}

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), px_(size_t(width) * height, glm::vec3(1.0f)) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec3& At(int x, int y) { return px_[size_t(y) * width_ + x]; }

    // Runs fn(pixel centre) -> colour over every pixel.
    template <typename Fn>
    void Shade(Fn&& fn) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) px_[size_t(y) * width_ + x] = fn(glm::vec2(x + 0.5f, y + 0.5f));
    }
    // Blends colour c over every pixel by coverage fn(p).
    template <typename Fn>
    void Layer(glm::vec3 c, Fn&& fn) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float a = fn(glm::vec2(x + 0.5f, y + 0.5f));
                if (a > 0.0f) {
                    auto& dst = px_[size_t(y) * width_ + x];
                    dst += (c - dst) * std::min(a, 1.0f);
                }
            }
    }
    std::shared_ptr<Engine::Texture> Finish(std::string name) const;

private:
    int width_, height_;
    std::vector<glm::vec3> px_;
};

}  // namespace Game::Art::Paint
