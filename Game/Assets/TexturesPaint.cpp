#include "Game/Assets/TexturesPaint.h"

namespace Game::Art::Paint {

float Star(glm::vec2 p, float r, int points, float inner) {
    // Distance to a star polygon, folded into one wedge (an approximation
    // that is exact enough for one-pixel anti-aliasing).
    // Far outside the tips the distance to the tip circle is close enough.
    const float len = glm::length(p);
    if (len > r + 2.0f) return len - r;
    const float pi = 3.14159265f;
    float wedge = pi / points;
    float a = std::atan2(p.x, -p.y);  // 0 points up
    a = std::fmod(a + 2.0f * pi, 2.0f * wedge) - wedge;
    glm::vec2 q = glm::length(p) * glm::vec2(std::abs(std::sin(a)), std::cos(a));
    glm::vec2 tip{0.0f, r};
    glm::vec2 valley = r * inner * glm::vec2(std::sin(wedge), std::cos(wedge));
    glm::vec2 e = valley - tip;
    glm::vec2 w = q - tip;
    float t = glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    float d = glm::length(w - e * t);
    float side = e.x * w.y - e.y * w.x;  // > 0: outside the edge
    return side < 0.0f ? -d : d;
}

float Heart(glm::vec2 p, float size) {
    // Exact heart distance with the tip at the origin and y up, about 1.2 wide
    // and 1.1 high; centred on p and scaled to `size` wide.
    float k = 1.2f / size;
    glm::vec2 q{std::abs(p.x) * k, -p.y * k + 0.55f};
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    float d;
    if (q.y + q.x > 1.0f)
        d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - 0.35355f;
    else
        d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
            (q.x - q.y > 0.0f ? 1.0f : -1.0f);
    return d / k;
}

float Diamond(glm::vec2 p, glm::vec2 half) {
    glm::vec2 q = glm::abs(p) / half;
    return (q.x + q.y - 1.0f) * std::min(half.x, half.y) * 0.7f;
}

float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / float(0xffffff);
}

float Noise(glm::vec2 p, glm::ivec2 period, int seed) {
    glm::vec2 i = glm::floor(p);
    glm::vec2 f = p - i;
    glm::vec2 s = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) {
        int x = (static_cast<int>(i.x) + dx) % period.x;
        int y = (static_cast<int>(i.y) + dy) % period.y;
        if (x < 0) x += period.x;
        if (y < 0) y += period.y;
        return Hash(x, y, seed);
    };
    float a = glm::mix(at(0, 0), at(1, 0), s.x);
    float b = glm::mix(at(0, 1), at(1, 1), s.x);
    return glm::mix(a, b, s.y);
}

std::shared_ptr<Engine::Texture> Canvas::Finish(std::string name) const {
    auto tex = std::make_shared<Engine::Texture>();
    tex->name = std::move(name);
    tex->width = width_;
    tex->height = height_;
    tex->rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        glm::vec3 c = glm::clamp(px_[i], 0.0f, 1.0f);
        tex->rgba[i * 4 + 0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
        tex->rgba[i * 4 + 1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
        tex->rgba[i * 4 + 2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
        tex->rgba[i * 4 + 3] = 255;
    }
    return tex;
}

}  // namespace Game::Art::Paint
