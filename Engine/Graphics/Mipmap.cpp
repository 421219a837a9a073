#include "Engine/Graphics/Mipmap.h"

#include <algorithm>

namespace Engine {

std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * 4) return out;
    if (width % 2 == 0 && height % 2 == 0) {
        // Every texel covers exactly 2 x 2 (the usual case, and the cheap one).
        const size_t stride = size_t(width) * 4;
        for (int y = 0; y < h; ++y) {
            const uint8_t* a = &pixels[size_t(2 * y) * stride];
            const uint8_t* b = a + stride;
            uint8_t* q = &out[size_t(y) * size_t(w) * 4];
            for (int x = 0; x < w; ++x, a += 8, b += 8, q += 4)
                for (int c = 0; c < 4; ++c)
                    q[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
        }
        return out;
    }
    for (int y = 0; y < h; ++y) {
        // Source rows [y0, y1): the last texel takes the odd row left over.
        const int y0 = y * height / h, y1 = std::max(y0 + 1, (y + 1) * height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * width / w, x1 = std::max(x0 + 1, (x + 1) * width / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &pixels[(size_t(sy) * size_t(width) + size_t(sx)) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            uint8_t* q = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace Engine
