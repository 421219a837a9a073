#pragma once
// Uniform random numbers from one seedable generator (main thread).

#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Float in [min, max].
    static float Range(float min, float max);
    // Integer in [min, max) like the usual engine convention; min when max <= min.
    static int Range(int min, int max);
    static float Value() { return Range(0.0f, 1.0f); }
};

}  // namespace Engine
