#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;
using mathtest::near3;
using mathtest::sameAngles;
using mathtest::sameRotation;

TEST(Quaternion, ElementaryRotationDirections) {
    struct Case { Vector3 euler, in, out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw +90 turns +z to +x
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},   // negative pitch lifts +z toward +y
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},       // roll +90 puts up at -x
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // Order: z first, then x, then y (q = qy * qx * qz).
        {{-90, 90, 0}, Vector3::forward(), Vector3::up()},   // pitch before yaw
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},    // roll before yaw
        {{90, 0, 90}, Vector3::right(), Vector3::forward()}, // roll before pitch
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near3(Quaternion::Euler(c.euler) * c.in, c.out, 1e-5f)) << "Euler" << c.euler << " * " << c.in;
        // The matrix form agrees with the quaternion.
        EXPECT_TRUE(near3(Matrix4x4::Rotate(Quaternion::Euler(c.euler)).multiplyVector(c.in), c.out, 1e-5f));
    }
    Quaternion composed = Quaternion::Euler(0, 35, 0) * Quaternion::Euler(-20, 0, 0) * Quaternion::Euler(0, 0, 75);
    EXPECT_TRUE(sameRotation(Quaternion::Euler(-20, 35, 75), composed, 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::AngleAxis(-20, Vector3::right()), Quaternion::Euler(-20, 0, 0), 1e-3f));
}

// Euler -> quaternion -> eulerAngles. Every row also checks that the read-back names the same rotation.
TEST(Quaternion, EulerReadBackIsCanonical) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{340, 30, 200}, {340, 30, 200}},
        {{10, 350, 90}, {10, 350, 90}},
        {{45, 45, 45}, {45, 45, 45}},
        {{271, 0, 0}, {271, 0, 0}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{720.5f, -360, 370}, {0.5f, 0, 10}},
        // x outside [-90, 90] reads back as the equivalent (180 - x, y + 180, z + 180).
        {{269, 0, 0}, {271, 180, 180}},
        {{100, 20, 30}, {80, 200, 210}},
        {{-100, 20, 30}, {280, 200, 210}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: z reads 0 and y carries y - z (x = 90) or y + z (x = 270).
        {{90, 30, 40}, {90, 350, 0}},
        {{270, 30, 40}, {270, 70, 0}},
        {{-90, 0, 25}, {270, 25, 0}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(sameAngles(e, c.out, 2e-3f)) << "in " << c.in;
        EXPECT_TRUE(sameRotation(Quaternion::Euler(e), q, 0.01f)) << "in " << c.in;
    }
}

// Rotations that reach the pole through a chain of turns carry float noise off it; they still
// read back locked, with z = 0.
TEST(Quaternion, ComposedPoleRotationsReadBackLocked) {
    const Quaternion half = Quaternion::AngleAxis(-45, Vector3::right());
    const Quaternion down = Quaternion::AngleAxis(30, Vector3::right());
    struct Case { Quaternion q; Vector3 out; };
    const Case cases[] = {
        {half * half, {270, 0, 0}},
        {Quaternion::Euler(0, 30, 0) * half * half * Quaternion::Euler(0, 0, 40), {270, 70, 0}},
        {Quaternion::Euler(0, 200, 0) * down * down * down * Quaternion::Euler(0, 0, 15), {90, 185, 0}},
        {Quaternion::LookRotation({0, 1, 0}) * Quaternion::Euler(0, 0, 10), {270, 10, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = c.q.eulerAngles();
        EXPECT_TRUE(sameAngles(e, c.out, 2e-3f)) << e;
        EXPECT_TRUE(sameRotation(Quaternion::Euler(e), c.q, 0.01f));
    }
}

// A sweep over the whole space: every read-back lies in [0, 360) with x never in (90, 270), and
// rebuilds the same rotation, including just off the poles where the lock tolerance bites.
TEST(Quaternion, EulerReadBackSweepAndNearPoles) {
    auto check = [](Vector3 in) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << in;
            EXPECT_LT(e[i], 360.0f) << in;
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << in << " -> " << e;
        EXPECT_TRUE(sameRotation(Quaternion::Euler(e), q, 0.05f)) << in << " -> " << e;
    };
    for (float x = -180; x < 180; x += 37)
        for (float y = -180; y < 180; y += 41)
            for (float z = -180; z < 180; z += 43) check({x, y, z});
    const float poles[] = {89, 89.9f, 89.97f, 89.99f, 89.999f, 90.001f, 90.03f, 90.5f, -89.99f, -90.02f, 269.995f};
    for (float x : poles) check({x, 123, -47});
}

TEST(Quaternion, OwnFrameTurnsComposeOnTheRight) {
    Quaternion yawed = Quaternion::Euler(0, 90, 0);
    // Own frame: q * E. Pitching up in the yawed frame still points the nose up...
    EXPECT_TRUE(near3((yawed * Quaternion::Euler(-90, 0, 0)) * Vector3::forward(), Vector3::up(), 1e-5f));
    // ...while a world-frame pitch (E * q) turns about world x, which the nose now lies along.
    EXPECT_TRUE(near3((Quaternion::Euler(-90, 0, 0) * yawed) * Vector3::forward(), Vector3::right(), 1e-5f));
    // Own roll keeps the nose and turns the local up toward the local left (world forward here).
    Quaternion rolled = yawed * Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(near3(rolled * Vector3::forward(), Vector3::right(), 1e-5f));
    EXPECT_TRUE(near3(rolled * Vector3::up(), Vector3::forward(), 1e-5f));
    // 36 own-frame turns of 10 degrees about z come back to the start.
    Quaternion q = Quaternion::Euler(-20, 30, 0);
    Quaternion r = q;
    for (int i = 0; i < 36; ++i) r = (r * Quaternion::Euler(0, 0, 10)).normalized();
    EXPECT_TRUE(sameRotation(r, q, 0.01f));
}

TEST(Quaternion, SlerpClampsAndTakesTheShortArc) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(80, Vector3::up());
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, -1), a, 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 2), b, 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(20, Vector3::up()), 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::AngleAxis(120, Vector3::up()), 1e-2f));
    // 350 degrees about up is -10 the short way; the negated quaternion of +10 is still +10.
    struct Case { Quaternion target; float midDeg; };
    const Case cases[] = {
        {Quaternion::AngleAxis(350, Vector3::up()), -5},
        {Quaternion::AngleAxis(10, Vector3::up()), 5},
        {Quaternion{-0.0f, -std::sin(5 * Mathf::Deg2Rad), -0.0f, -std::cos(5 * Mathf::Deg2Rad)}, 5},
    };
    for (const Case& c : cases) {
        for (Quaternion m : {Quaternion::Slerp(a, c.target, 0.5f), Quaternion::Lerp(a, c.target, 0.5f)}) {
            EXPECT_TRUE(sameRotation(m, Quaternion::AngleAxis(c.midDeg, Vector3::up()), 1e-2f)) << c.midDeg;
            EXPECT_NEAR(m.norm(), 1.0f, 1e-6f);
        }
    }
    // Nearly parallel inputs stay finite and normalised.
    Quaternion tiny = Quaternion::AngleAxis(1e-3f, Vector3::right());
    Quaternion m = Quaternion::Slerp(a, tiny, 0.5f);
    EXPECT_NEAR(m.norm(), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(m, a, 1e-3f));
}

TEST(Quaternion, LookRotation) {
    // General directions: z along forward, y toward up, x stays horizontal.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {3, 2, 1}, {-1, -4, 0.5f}, {0, 0.999f, 0.04f}};
    for (const Vector3& f : dirs) {
        Quaternion q = Quaternion::LookRotation(f);
        EXPECT_TRUE(near3(q * Vector3::forward(), f.normalized(), 1e-5f)) << f;
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f) << f;
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << f;
    }
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0), 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({0, 0, -2}), Quaternion::Euler(0, 180, 0), 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({0, -1, -1}), Quaternion::Euler(45, 180, 0), 1e-3f));
    // A custom up rolls the frame: y toward world right is a -90 roll.
    EXPECT_TRUE(near3(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right(), 1e-5f));

    // Degenerate inputs.
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 0));
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({0, 5, 0}), Quaternion::Euler(-90, 0, 0), 1e-3f));
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({0, -1, 0}), Quaternion::Euler(90, 0, 0), 1e-3f));
    Quaternion q = Quaternion::LookRotation({2, 0, 0}, {-1, 0, 0});  // forward along x with up along x
    EXPECT_TRUE(near3(q * Vector3::forward(), Vector3::right(), 1e-5f));
    EXPECT_NEAR(q.norm(), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation({0, 1, 0}, Vector3::zero()), Quaternion::Euler(-90, 0, 0), 1e-3f));
}

TEST(Quaternion, FromToAndRotateTowards) {
    struct Case { Vector3 from, to; float angle; };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90},
        {{0, 0, 2}, {0, 3, 3}, 45},
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{0, 0, 1}, {0, 0, -1}, 180},  // opposite: some axis perpendicular to from
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{0, 1, 0}, {0, -5, 0}, 180},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(near3(q * c.from.normalized(), c.to.normalized(), 1e-5f)) << c.from << " -> " << c.to;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.angle, 1e-2f);
    }
    EXPECT_TRUE(sameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity(), 0));

    Quaternion from = Quaternion::identity(), to = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::up()), 1e-2f));
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(from, to, 200), to, 0));
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(from, to, -10), Quaternion::AngleAxis(-10, Vector3::up()), 1e-2f));
}

TEST(Quaternion, InverseAngleAxisAndEquality) {
    Quaternion q = Quaternion::Euler(-20, 130, 75);
    EXPECT_TRUE(sameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));
    EXPECT_TRUE(near3(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(300, Vector3::up())), 60, 1e-3f);

    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, -2}).toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    EXPECT_TRUE(near3(axis, Vector3::back(), 1e-5f));
    Quaternion::AngleAxis(300, Vector3::up()).toAngleAxis(angle, axis);  // reported the short way
    EXPECT_NEAR(angle, 60, 1e-3f);
    EXPECT_TRUE(near3(axis, Vector3::down(), 1e-5f));
    Quaternion::identity().toAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);

    // Equality is the same rotation within about 0.16 degrees, either sign of the quaternion.
    EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_EQ(q, q * Quaternion::AngleAxis(0.05f, Vector3::up()));
    EXPECT_NE(q, q * Quaternion::AngleAxis(0.5f, Vector3::up()));
    EXPECT_TRUE(sameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity(), 0));
}
