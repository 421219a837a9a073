#pragma once
// Mipmap levels made on the CPU. Software GL makes them with a blit whose shaders it compiles
// at the first call, which cost more than the whole first frame's drawing; a box filter here
// costs a fraction of a millisecond for the game's textures.

#include <cstdint>
#include <vector>

namespace Engine {

// The next level of 8-bit RGBA pixels (`width` × `height`, rows in order): max(1, size / 2)
// texels a side, each the rounded mean of the texels it covers (two or, at an odd edge, three
// a side, so no row or column of the level above is lost).
std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace Engine
