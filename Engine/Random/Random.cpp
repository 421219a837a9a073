/*
 * Both Range overloads draw from one shared Mersenne Twister, so they advance the same sequence.
 */
#include "Engine/Random/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(1);
    return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    // The negated test also catches NaN bounds.
    if (!(max > min)) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes its upper bound: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

}  // namespace Engine
