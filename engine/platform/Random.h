#pragma once

#include <cstdint>

namespace engine {

// The game's one random generator. Its output depends only on the seed (xoshiro256** seeded
// through splitmix64, with our own mappings to ranges), so a seeded run replays identically on
// every platform and standard library.
class Random {
public:
    static void seed(uint64_t s);
    // Uniform integer in [a, b); returns a when b <= a (an empty range, e.g. a zero count).
    static int range(int a, int b);
    // Uniform float in [a, b] with both ends possible (b < a gives values in [b, a]).
    static float range(float a, float b);
    // Uniform in [0, 1], both ends possible.
    static float value();
    // The raw 64-bit output, for callers that need their own mapping.
    static uint64_t next();

    // The seed used until seed() is first called.
    static constexpr uint64_t kDefaultSeed = 0x6b697465636974ULL;
};

} // namespace engine
