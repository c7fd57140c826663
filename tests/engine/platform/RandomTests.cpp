#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"

using engine::Random;

namespace {

TEST(Random, ASeedReplaysTheSameSequence) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(Random::range(0, 1000));
            out.push_back(Random::range(-5.0f, 5.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    Random::seed(1234);
    const auto first = draw();
    Random::seed(1234);
    EXPECT_EQ(draw(), first);
    Random::seed(1235);
    EXPECT_NE(draw(), first);
}

TEST(Random, TheSequenceIsFixedAcrossPlatformsAndBuilds) {
    // Pinned outputs: the generator and its mappings are ours, so a seeded run must give exactly
    // these numbers on any compiler and standard library. A change here breaks recorded runs.
    Random::seed(0);
    EXPECT_EQ(Random::next(), 0x99ec5f36cb75f2b4ULL); // the reference xoshiro256** outputs for
    EXPECT_EQ(Random::next(), 0xbf6e1f784956452aULL); // a state filled by splitmix64 from 0
    Random::seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{42, 2, 9, 93, 76, 84}));
    EXPECT_EQ(Random::range(-2.0f, 2.0f), -0x1.b7be1cp+0f);
}

TEST(Random, IntRangeExcludesTheTopAndAnEmptyRangeGivesA) {
    Random::seed(7);
    struct Case { int a, b; };
    for (Case c : {Case{0, 0}, Case{5, 5}, Case{3, 1}, Case{0, -1}, Case{INT_MAX, INT_MIN}}) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(c.a, c.b), c.a) << c.a << ".." << c.b;
    }
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(4, 5), 4);

    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v + 2];
    }
    for (int n : seen) EXPECT_GT(n, 800); // ~1000 each

    // The full int span does not overflow.
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeReachesBothEnds) {
    Random::seed(99);
    // A narrow range, a few floats wide: each end must come up often.
    const float a = 1.0f, b = 1.00000048f; // four steps of float spacing above 1
    int atA = 0, atB = 0;
    for (int i = 0; i < 4000; ++i) {
        const float v = Random::range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LE(v, b);
        atA += v == a;
        atB += v == b;
    }
    EXPECT_GT(atA, 200);
    EXPECT_GT(atB, 200);

    // On [0, 1] each end has a chance of 1 in 2^24 + 1 per draw; with this seed both show up.
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        const float v = Random::value();
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    EXPECT_EQ(Random::range(3.5f, 3.5f), 3.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::range(1.0f, -1.0f); // reversed ends still stay between them
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        const float tiny = Random::range(-0.0008f, 0.0008f);
        EXPECT_GE(tiny, -0.0008f);
        EXPECT_LE(tiny, 0.0008f);
        const float u = Random::value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

TEST(Random, FloatRangeIsUniform) {
    Random::seed(5);
    std::array<int, 10> buckets{};
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::range(0.0f, 10.0f);
        sum += v;
        ++buckets[std::min(9, static_cast<int>(v))];
    }
    EXPECT_NEAR(sum / n, 5.0, 0.05);
    for (int b : buckets) EXPECT_NEAR(b, n / 10, 500);
}

} // namespace
