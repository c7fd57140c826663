/*
 * Pins down the matrix conventions: storage order, the order in which a TRS applies its parts,
 * inversion, and the clip-space range of the projections. Expected points are mostly worked out by
 * a separate route, such as quaternion and vector arithmetic or the geometry of the frustum, and
 * then compared with the matrix result. A shared list of poses feeds the TRS and inverse tests, so
 * one added there must satisfy both.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;
using mathtest::near3;

namespace {

::testing::AssertionResult nearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    // Index i is row i % 4, column i / 4; the first element out of tolerance is the one reported.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// Euler angles are in degrees. The scales are all nonzero, which the inverse test relies on, since
// a zero scale has no inverse.
struct Pose { Vector3 pos; Vector3 euler; Vector3 scale; };
const Pose kPoses[] = {
    {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {{-4, 0.5f, 10}, {-20, 130, 75}, {2, 0.5f, 3}},
    {{0, 0, 0}, {340, 30, 200}, {1, 1, 180}},  // a line stretched along its own z
    {{7, -3, 2}, {90, 10, 0}, {0.01f, 5, 1}},
};

}  // namespace

TEST(Matrix4x4, LayoutIsColumnMajorWithTranslationInColumnThree) {
    Matrix4x4 t = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1});
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(1, 3), 2);
    EXPECT_EQ(t(2, 3), 3);
    // Column-major storage puts (row, col) at row + 4 * col, so (0, 3) is m[12] and (2, 3) is
    // m[14].
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(Matrix4x4{}(3, 3), 0);  // default is all zeros
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(r(0, 2), 1, 1e-6f);  // column 2 is the image of forward: right
}

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
    const Vector3 p{0.3f, -1.5f, 2};
    for (const Pose& pose : kPoses) {
        Quaternion q = Quaternion::Euler(pose.euler);
        Matrix4x4 m = Matrix4x4::TRS(pose.pos, q, pose.scale);
        // Scaling must come first: rotating before a non-uniform scale would stretch along the
        // wrong axes. multiplyVector gives the same result without the position, as it applies no
        // translation.
        Vector3 expected = pose.pos + q * Vector3::Scale(pose.scale, p);
        EXPECT_TRUE(near3(m.multiplyPoint3x4(p), expected, 1e-4f)) << pose.euler;
        EXPECT_TRUE(near3(m.multiplyVector(p), q * Vector3::Scale(pose.scale, p), 1e-4f));
        EXPECT_TRUE(nearMatrix(m, Matrix4x4::Translate(pose.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(pose.scale), 1e-4f));
    }
}

TEST(Matrix4x4, InverseUndoesNonUniformTRS) {
    const Vector3 p{5, -2, 40};
    for (const Pose& pose : kPoses) {
        Matrix4x4 m = Matrix4x4::TRS(pose.pos, Quaternion::Euler(pose.euler), pose.scale);
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(nearMatrix(inv * m, Matrix4x4::identity(), 1e-4f)) << pose.euler;
        // The looser tolerance leaves room for rounding: the pose with z scale 180 carries z = 40
        // out to 7200 before the inverse brings it back.
        EXPECT_TRUE(near3(inv.multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-3f)) << pose.euler;
    }
    // A parent chain: world = parent * child, and its inverse brings a world point home.
    Matrix4x4 parent = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 180});
    Matrix4x4 child = Matrix4x4::TRS({0, 0, 0.5f}, Quaternion::Euler(-30, 0, 0), {0.2f, 0.2f, 0.2f});
    // The right-hand matrix acts first, so a point goes through child and then parent. The child's
    // origin at z 0.5 ends up 90 along the parent's forward, because the parent scales z by 180.
    Matrix4x4 world = parent * child;
    EXPECT_TRUE(near3(world.multiplyPoint3x4(p), parent.multiplyPoint3x4(child.multiplyPoint3x4(p)), 1e-3f));
    EXPECT_TRUE(near3(world.inverse().multiplyPoint3x4(world.multiplyPoint3x4(p)), p, 1e-3f));
    // A general (projective) matrix inverts too.
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(nearMatrix(proj * proj.inverse(), Matrix4x4::identity(), 1e-4f));
}

TEST(Matrix4x4, SingularInverseIsZeroNotNaN) {
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 0});  // UI z scale 0
    EXPECT_EQ(flat.determinant(), 0.0f);
    Matrix4x4 inv = flat.inverse();
    // Tolerance 0 demands exact zeros. Such a matrix sends every point to the origin, as the next
    // check shows.
    EXPECT_TRUE(nearMatrix(inv, Matrix4x4{}, 0));
    EXPECT_TRUE(near3(inv.multiplyPoint3x4({4, 5, 6}), Vector3::zero(), 0));
}

TEST(Matrix4x4, TransposeOfRotationIsItsInverse) {
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(-20, 130, 75));
    // This holds for a pure rotation, whose axes are unit length and perpendicular; scale or
    // translation would break it.
    EXPECT_TRUE(nearMatrix(r.transpose(), r.inverse(), 1e-5f));
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.transpose()(3, 0), 1);
    EXPECT_TRUE(nearMatrix(t.transpose().transpose(), t, 0));
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    // Perspective: camera looks down +z; near -> z -1, far -> +1; the frustum edge -> +-1.
    const float fov = 60, aspect = 2, n = 0.5f, f = 100;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // Half the view height at depth 1. At depth z the top edge is h * z and the side edge h *
    // aspect * z, so the field of view is the vertical one.
    float h = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case { Vector3 view, ndc; };
    // Depth is not linear: in the third row z = 10 gives (100.5 - 10) / 99.5, about 0.91, although
    // it is near the front of the 0.5 to 100 range.
    const Case cases[] = {
        {{0, 0, n}, {0, 0, -1}},
        {{0, 0, f}, {0, 0, 1}},
        {{h * aspect * 10, h * 10, 10}, {1, 1, (f + n - 2 * f * n / 10) / (f - n)}},
        {{-h * aspect * n, -h * n, n}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        Vector3 r = p.multiplyPoint(c.view);
        EXPECT_NEAR(r.x, c.ndc.x, 1e-4f) << c.view;
        EXPECT_NEAR(r.y, c.ndc.y, 1e-4f) << c.view;
        EXPECT_NEAR(r.z, c.ndc.z, 1e-4f) << c.view;
    }
    // multiplyPoint divides by w; multiplyPoint3x4 does not.
    EXPECT_NEAR(p.multiplyPoint3x4({0, 0, f}).z, f, 1e-2f);

    // Orthographic depth is linear: z 6, midway between 1 and 11, maps to 0.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(near3(o.multiplyPoint({4, 3, 11}), {1, 1, 1}, 1e-5f));
    EXPECT_TRUE(near3(o.multiplyPoint({-4, -3, 1}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(near3(o.multiplyPoint({0, 0, 6}), {0, 0, 0}, 1e-5f));

    // LookAt puts the target straight ahead on +z.
    Matrix4x4 view = Matrix4x4::LookAt({1, 2, 3}, {4, 6, 3});
    // The offset from eye to target is (3, 4, 0), length 5, so the target lands at z = 5.
    EXPECT_TRUE(near3(view.multiplyPoint3x4({4, 6, 3}), {0, 0, 5}, 1e-4f));
}
