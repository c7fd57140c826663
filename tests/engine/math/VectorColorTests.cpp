/*
 * Checks the engine's vector, colour and quaternion maths against hand-worked values, with no
 * world or shared state between the tests. The equality tests come first because later checks lean
 * on them: EXPECT_EQ on a Vector3 goes through the tolerant ==, so small rounding errors pass
 * there. Angles are plain floats and use EXPECT_NEAR where rounding can show.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

// Equality is tolerant: squared distance below 1e-10, summed over all components.
TEST(VectorColor, Vector3EqualityThreshold) {
    struct Case { Vector3 base, offset; bool equal; };
    const Case cases[] = {
        {{0, 0, 0}, {9.9e-6f, 0, 0}, true},
        {{0, 0, 0}, {1.01e-5f, 0, 0}, false},
        {{0, 0, 0}, {5.7e-6f, 5.7e-6f, 5.7e-6f}, true},   // 9.75e-11
        {{0, 0, 0}, {5.8e-6f, 5.8e-6f, 5.8e-6f}, false},  // 1.01e-10: each component alone is tiny
        {{0.5f, -2, 7}, {0, 9e-6f, 0}, true},
        {{0.5f, -2, 7}, {0, 0, 1.2e-5f}, false},
    };
    // Both operators are checked on each row, so != has to stay the exact opposite of == on either
    // side of the limit.
    for (const Case& c : cases) {
        EXPECT_EQ(c.base == c.base + c.offset, c.equal) << c.base << " + " << c.offset;
        EXPECT_EQ(c.base != c.base + c.offset, !c.equal);
    }
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((Vector2{1, 2} == Vector2{1, 2 + 9e-6f}));
    EXPECT_FALSE((Vector2{1, 2} == Vector2{1, 2 + 1.2e-5f}));
}

TEST(VectorColor, ColorEqualityCountsAllFourChannels) {
    struct Case { Color base, offset; bool equal; };
    const Case cases[] = {
        {Color::clear(), {4.9e-6f, 4.9e-6f, 4.9e-6f, 4.9e-6f}, true},  // 9.6e-11
        {Color::clear(), {5.1e-6f, 5.1e-6f, 5.1e-6f, 5.1e-6f}, false}, // 1.04e-10
        {Color::clear(), {0, 0, 0, 1.01e-5f}, false},                   // alpha counts
        {Color(1, 0.5f, 0.25f, 1), {0, 9e-6f, 0, 0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.base == c.base + c.offset, c.equal) << c.base << " + " << c.offset;
    // Alpha differs by 0.001, which squares to 1e-6, far past the limit.
    EXPECT_NE(Color::white(), Color::white().withAlpha(0.999f));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
}

TEST(VectorColor, HandednessAndAngles) {
    // Left-handed frame with x right, y up, z forward.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45, 1e-4f);
    // A zero vector has no direction; the angle has to come out as 0, not NaN.
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0);
    // Signed like AngleAxis: forward -> right about up is a positive turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4f);
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(VectorColor, ProjectionsAndDegenerateInputs) {
    // The axis length must cancel out: dot 8 over squared length 4 gives 2, and 2 * (0, 2, 0) is
    // (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    // The input itself would compare equal to zero, but scaled up to length 1 it would not, so
    // this does catch a missing cutoff.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());  // no blow-up on tiny vectors
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    // Length 5 is cut to 1 with the direction kept; the next line's limit of 10 leaves the vector
    // alone.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 1), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0.5f, -1}), Vector3(2, 1, -3));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    Vector3 v{1, 2, 3};
    v[2] = 9;
    EXPECT_EQ(v[0] + v[1] + v[2], 12);
    EXPECT_EQ(v.xy().y, 2);
    EXPECT_EQ(Vector3::FromXY(Vector2{4, 5}, 6), Vector3(4, 5, 6));
}
