#pragma once
// The engine's random numbers: one process-wide generator, seedable, with the same sequence for
// a seed on every platform (our own generator and our own mappings to ranges, since the standard
// library's distributions differ between implementations).

#include <array>
#include <cstdint>

namespace platform {

class Random {
  public:
    // xoshiro128** seeded through splitmix64: small, fast, and good enough for a game.
    class Generator {
      public:
        explicit Generator(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
        void setSeed(uint64_t seed);
        uint32_t next();
        // Uniform in [0, bound), without modulo bias; 0 when bound is 0.
        uint32_t below(uint32_t bound);
        // Uniform in [0, 1], both ends included.
        float value();
        // [a, b) for a < b; (b, a] for a > b; a when equal.
        int range(int a, int b);
        // [a, b], both ends included (either order).
        float range(float a, float b);
        // The generator's whole state (a replay's checksums include it).
        std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

      private:
        uint32_t s_[4];
    };

    // Without a setSeed call the generator is seeded from the system's entropy at first use.
    static void setSeed(uint64_t seed);
    static float value();
    static int range(int a, int b);
    static float range(float a, float b);
    static Generator& generator();
};

} // namespace platform
