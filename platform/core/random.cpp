/*
 * Produces random numbers from a four-word state that is filled from one 64-bit seed and stepped
 * by next(); the other draws map its output to bounded integers and floats. The static functions
 * share one generator, so a draw in one place shifts the results everywhere else. Repeating a run
 * takes the same seed and the same order of calls.
 */
#include "platform/core/random.hpp"

#include <algorithm>
#include <random>

namespace platform {
namespace {

// Moves the caller's state on, so two calls in a row give different words.
uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t entropySeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

} // namespace

void Random::Generator::setSeed(uint64_t seed) {
    uint64_t state = seed;
    const uint64_t a = splitmix64(state);
    const uint64_t b = splitmix64(state);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1; // the all-zero state never leaves zero
}

uint32_t Random::Generator::next() {
    // Read before the steps below change s_[1]; their order defines the sequence.
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

uint32_t Random::Generator::below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased, and usually a single draw.
    uint64_t m = uint64_t(next()) * bound;
    uint32_t low = uint32_t(m);
    if (low < bound) {
        // This is 2^32 mod bound, the count of low values to redraw: 4 for a bound of 6, so low 0
        // to 3 is rejected. It is below bound, so a larger low skips the division.
        const uint32_t threshold = uint32_t(-bound) % bound;
        while (low < threshold) {
            m = uint64_t(next()) * bound;
            low = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}

float Random::Generator::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    return float(next() >> 8) / 16777215.f;
}

int Random::Generator::range(int a, int b) {
    if (a == b) return a;
    // Widened because b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000, which
    // still fits uint32_t.
    if (a < b) return int(int64_t(a) + below(uint32_t(int64_t(b) - a)));
    return int(int64_t(a) - below(uint32_t(int64_t(a) - b)));
}

float Random::Generator::range(float a, float b) {
    const float v = a + (b - a) * value();
    // Rounding of the product could step just outside the closed range.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

Random::Generator& Random::generator() {
    // Made at the first call, so an early setSeed draws entropy first and then replaces it.
    static Generator g(entropySeed());
    return g;
}

void Random::setSeed(uint64_t seed) {
    generator().setSeed(seed);
}
float Random::value() {
    return generator().value();
}
int Random::range(int a, int b) {
    return generator().range(a, b);
}
float Random::range(float a, float b) {
    return generator().range(a, b);
}

} // namespace platform
