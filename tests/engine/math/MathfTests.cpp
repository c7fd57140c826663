/*
 * Checks the scalar helpers and the easing functions against small tables of inputs and
 * hand-worked results. Most tests loop over a local Case array, and the rows sit on the edges:
 * range ends, zero rates, negative steps and fractions beyond 1. Where vector or colour versions
 * exist, a few direct checks confirm that they follow the scalar rule.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

TEST(Mathf, DeltaAngleIsShortestAndInHalfOpenRange) {
    struct Case { float cur, target, expected; };
    // The result lies in (-180, 180], so a half turn reads +180 in either direction. From 0 to 181
    // the short way is 181 - 360 = -179.
    const Case cases[] = {
        {0, 180, 180},   {180, 0, 180},   {0, -180, 180},  {10, 350, -20}, {350, 10, 20},
        {0, 540, 180},   {720, 0, 0},     {0, 181, -179},  {-90, 90, 180}, {1e5f, 1e5f + 30, 30},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.cur, c.target), c.expected, 1e-3f) << c.cur << " -> " << c.target;
}

TEST(Mathf, RepeatStaysInHalfOpenRange) {
    struct Case { float t, len, expected; };
    // Whole lengths are removed until the value lies in [0, len): 725 - 720 = 5, and -1 + 360 =
    // 359. The length itself maps to 0.
    const Case cases[] = {{-1, 360, 359}, {360, 360, 0}, {725, 360, 5}, {2.5f, 1, 0.5f}, {0, 360, 0}, {-720, 360, 0}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.len), c.expected, 1e-4f) << c.t;
    // A tiny negative value would round to the length itself; it must wrap to 0 instead.
    float r = Mathf::Repeat(-1e-7f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
    // PingPong climbs to the length and comes back: 3 is 1 past the top of 2, so it reads 1, and 4
    // is back at 0. Negative input mirrors, so -1 reads 1.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(4, 2), 0, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(-1, 2), 1, 1e-6f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    struct Case { float cur, target, maxDelta, expected; };
    // The last row shows that a negative step moves away from the target: 0 goes to -2, not toward
    // 10.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.cur, c.target, c.maxDelta), c.expected);
    // The target is 5 away. A step of 10 lands on it, while a step of 1 covers a fifth of the way,
    // giving (0.6, 0.8, 0).
    EXPECT_FLOAT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10).x, 3.0f);
    EXPECT_TRUE(mathtest::near3(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}, 1e-6f));
}

TEST(Mathf, LerpFamilies) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    // 5 lies at fraction 1.5 of the range 2 to 4, which clamps to 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);  // degenerate range: no division by zero
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // shortest way, not wrapped
    EXPECT_TRUE(mathtest::near3(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3), {2, 4, 6}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
}

TEST(Mathf, SignClampAndApproximately) {
    // Zero counts as positive, negative zero included, so the result is never 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative, not absolute
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothStep01ClampsAndIsCubic) {
    struct Case { float c, expected; };
    // The curve is 3c² - 2c³ on the clamped input: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1, 1}, {2, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(smoothStep01(c.c), c.expected) << c.c;
}

TEST(Ease, EaseTowardClampsTheFraction) {
    struct Case { float v, target, rate, dt, expected; };
    // The fraction is rate * dt, clamped to [0, 1], and the result is v + (target - v) * fraction.
    const Case cases[] = {
        {0, 10, 2, 0.1f, 2},    // fraction 0.2
        {0, 10, 5, 1, 10},      // fraction 5 clamps to 1: lands, never overshoots
        {0, 10, 2, -0.1f, 0},   // negative step does nothing
        {4, -6, 0, 1, 4},       // zero rate
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(easeToward(c.v, c.target, c.rate, c.dt), c.expected);
    // Vector and colour overloads use the same clamp on every component.
    EXPECT_TRUE(mathtest::near3(easeToward(Vector3{0, 0, 0}, Vector3{1, -2, 3}, 10, 1), {1, -2, 3}, 0));
    EXPECT_TRUE(mathtest::near3(easeToward(Vector3{0, 0, 0}, Vector3{1, -2, 3}, 1, 0.5f), {0.5f, -1, 1.5f}, 1e-6f));
    Vector2 v2 = easeToward(Vector2{0, 0}, Vector2{2, 4}, 1, 0.25f);
    EXPECT_FLOAT_EQ(v2.x, 0.5f);
    EXPECT_FLOAT_EQ(v2.y, 1.0f);
    Color c = easeToward(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 4, 1);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(easeToward(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 1, 0.5f).a, 0.5f);
    // Here the third argument is the fraction itself: 60 - 20 * 0.25 = 55, and 3 clamps to 1.
    EXPECT_FLOAT_EQ(fovToward(60, 40, 0.25f), 55);
    EXPECT_FLOAT_EQ(fovToward(60, 40, 3), 40);
}

TEST(Ease, SmoothEaseUsesTheCubicOfTheClampedFraction) {
    struct Case { float a, b, rate, dt, expected; };
    const Case cases[] = {
        {0, 10, 2.5f, 0.1f, 1.5625f},  // t 0.25: s 0.15625
        {12, 0, 1, 0.5f, 6},           // t 0.5: halfway
        {0, 12, 2, 1, 12},             // t clamps to 1: lands
        {-1.4f, 8, 0, 1, -1.4f},       // zero rate
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(smoothEaseToward(c.a, c.b, c.rate, c.dt), c.expected);
    // 2 * 0.25 gives a fraction of 0.5, so half of the 90 degree turn. In the second call 5 * 1
    // clamps to 1 and lands on 90.
    const Quaternion q = slerpToward(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 2, 0.25f);
    EXPECT_NEAR(q.eulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(slerpToward(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 5, 1).eulerAngles().y, 90, 1e-3f);
}
