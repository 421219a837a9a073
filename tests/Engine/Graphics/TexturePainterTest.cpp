#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/Graphics/Texture.h"

namespace Engine {
namespace {

// A texture painted on use is painted once, whichever thread asks first; the others wait
// and see the same pixels.
TEST(TexturePainterTest, PaintsOnceForEveryThreadThatAsks) {
    std::atomic<int> paints{0};
    auto t = std::make_shared<Texture>();
    t->width = 2;
    t->height = 1;
    t->painter = std::make_shared<TexturePainter>([&paints] {
        ++paints;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255};
    });
    TextureRef shared = t;
    std::vector<uint8_t> seen[4];
    std::vector<std::thread> askers;
    for (auto& s : seen) askers.emplace_back([&s, shared] { s = shared->Pixels(); });
    for (auto& a : askers) a.join();
    EXPECT_EQ(paints.load(), 1);
    for (const auto& s : seen) EXPECT_EQ(s, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    EXPECT_TRUE(shared->rgba.empty());  // the pixels live in the painter

    Texture plain;
    plain.rgba = {9, 9, 9, 9};
    EXPECT_EQ(&plain.Pixels(), &plain.rgba);
}

}  // namespace
}  // namespace Engine
