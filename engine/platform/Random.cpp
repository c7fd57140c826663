/*
 * Draws every number from one shared xoshiro256** state, so results depend on the seed and on the
 * order of calls. Integer and float ranges both go through below(), which may take several raw
 * draws for one result. An empty integer range, equal float ends or a NaN end take none, leaving
 * the sequence where it was.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Xoshiro256 {
    uint64_t s[4];

    void seed(uint64_t seed) {
        uint64_t x = seed;
        // Four splitmix64 steps give four different words, so even seed 0 avoids the all-zero
        // state, which the generator could never leave.
        for (uint64_t& word : s) word = splitmix64(x);
    }

    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Xoshiro256& generator() {
    static Xoshiro256 g = [] {
        Xoshiro256 x{};
        x.seed(Random::kDefaultSeed);
        return x;
    }();
    return g;
}

// Uniform in [0, span) without modulo bias: reject the top partial block of 2^64.
uint64_t below(uint64_t span) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // For span 10 this is 5 + 1 = 6: the top 6 raw values are redrawn and the count left divides
    // evenly by 10. Span must not be zero.
    const uint64_t rem = (kMax % span + 1) % span; // 2^64 mod span
    for (;;) {
        uint64_t r = generator().next();
        if (r <= kMax - rem) return r % span;
    }
}

constexpr uint64_t kFloatSteps = uint64_t{1} << 24;

} // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

uint64_t Random::next() { return generator().next(); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first, as b - a can exceed int: the widest range gives 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(below(span)));
}

float Random::range(float a, float b) {
    if (a == b || std::isnan(a) || std::isnan(b)) return a;
    // k in [0, 2^24] inclusive, so both ends come up, each with probability 1 / (2^24 + 1).
    const uint64_t k = below(kFloatSteps + 1);
    if (k == 0) return a;
    if (k == kFloatSteps) return b;
    const double t = static_cast<double>(k) / static_cast<double>(kFloatSteps);
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    // Narrowing to float may round past an end; min and max also cover b < a.
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

float Random::value() { return range(0.0f, 1.0f); }

} // namespace engine
