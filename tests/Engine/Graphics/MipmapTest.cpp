#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Engine/Graphics/Mipmap.h"

namespace Engine {
namespace {

// One channel's value per texel, the same in R, G, B and A, for short tables.
std::vector<uint8_t> Gray(const std::vector<int>& values) {
    std::vector<uint8_t> out;
    for (int v : values) out.insert(out.end(), 4, static_cast<uint8_t>(v));
    return out;
}

TEST(MipmapTest, EachTexelIsTheRoundedMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {"2x2 blocks", 4, 2, {0, 4, 8, 8, 4, 4, 8, 8}, {3, 8}},
        {"a mean of 0.75 rounds up", 2, 2, {0, 1, 1, 1}, {1}},
        {"a mean of 0.25 rounds down", 2, 2, {0, 0, 0, 1}, {0}},
        // 5 wide: the second texel covers three columns, so the last column counts.
        {"odd width", 5, 2, {0, 0, 30, 30, 90, 0, 0, 30, 30, 90}, {0, 50}},
        {"odd height, one column", 1, 3, {10, 20, 60}, {30}},
        {"a row halves along its length only", 4, 1, {10, 20, 30, 50}, {15, 40}},
        {"1x1 stays", 1, 1, {77}, {77}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HalveRgba(Gray(c.in), c.width, c.height), Gray(c.out)) << c.what;
    }
}

TEST(MipmapTest, ChannelsStayApart) {
    const std::vector<uint8_t> in = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 0};
    EXPECT_EQ(HalveRgba(in, 2, 2), (std::vector<uint8_t>{128, 128, 128, 128}));
}

// Too few pixels for the size: a level of the right size, zeroed, and nothing read past the end.
TEST(MipmapTest, ShortInputGivesAZeroLevel) {
    EXPECT_EQ(HalveRgba(Gray({1, 2, 3}), 4, 4), std::vector<uint8_t>(2 * 2 * 4, 0));
    EXPECT_EQ(HalveRgba({}, 0, 0), std::vector<uint8_t>(4, 0));
}

}  // namespace
}  // namespace Engine
