#pragma once
// Damage: the part of the window a frame changed, as boxes of framebuffer pixels in
// GL's convention (x, y from the bottom left; x1, y1 past the last pixel). A frame
// whose damage is a few small boxes redraws and presents only those; "all" redraws
// everything.

#include <algorithm>
#include <array>
#include <cstdint>

namespace Engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(x1 - x0) * int64_t(y1 - y0); }
    PixelBox Union(const PixelBox& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox Intersect(const PixelBox& o) const {
        const PixelBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return b.Empty() ? PixelBox{} : b;
    }
    bool operator==(const PixelBox&) const = default;
};

// Up to kMaxBoxes boxes: changes far apart (the duck breathing, a bar filling at the top)
// stay apart, so a frame redraws a few small boxes rather than the box holding both.
struct Damage {
    static constexpr int kMaxBoxes = 4;
    bool all = false;
    std::array<PixelBox, kMaxBoxes> boxes{};  // when not all: the first `count`
    int count = 0;

    static Damage All() {
        Damage d;
        d.all = true;
        return d;
    }
    bool None() const { return !all && count == 0; }
    int64_t Area() const {
        int64_t a = 0;
        for (int i = 0; i < count; ++i) a += boxes[i].Area();
        return a;
    }
    void Add(const Damage& d) {
        if (d.all) {
            all = true;
            count = 0;
        }
        for (int i = 0; i < d.count; ++i) Add(d.boxes[i]);
    }
    void Add(PixelBox b) {
        if (all || b.Empty()) return;
        // Merged with every box it is close to; then, over the limit, the two boxes whose
        // merging adds the least.
        for (int i = 0; i < count;)
            if (WorthMerging(boxes[i], b)) {
                b = b.Union(boxes[i]);
                boxes[i] = boxes[--count];
                i = 0;
            } else {
                ++i;
            }
        if (count == kMaxBoxes) {
            int bi = 0, bj = 0;
            int64_t best = -1;
            for (int i = 0; i <= count; ++i)
                for (int j = i + 1; j <= count; ++j) {
                    const PixelBox& p = i < count ? boxes[i] : b;
                    const PixelBox& q = j < count ? boxes[j] : b;
                    const int64_t grow = p.Union(q).Area() - p.Area() - q.Area();
                    if (best < 0 || grow < best) best = grow, bi = i, bj = j;
                }
            PixelBox& p = boxes[bi];
            if (bj == count) {
                p = p.Union(b);
                return;
            }
            p = p.Union(boxes[bj]);
            boxes[bj] = b;
            return;
        }
        boxes[count++] = b;
    }

private:
    // NOTE: one box more costs a few draw calls; a union hardly larger than the two is cheaper.
    static bool WorthMerging(const PixelBox& a, const PixelBox& b) {
        return a.Union(b).Area() <= (a.Area() + b.Area()) * 3 / 2 + 64 * 64;
    }
};

}  // namespace Engine
