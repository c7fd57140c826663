/*
 * Computes determinants and inverses of 4x4 matrices and builds projection and view matrices.
 * determinant() and inverse() share one path: minors() reduces the matrix to twelve 2x2
 * determinants, det() combines them, and inverse() uses the same set again for its cofactors. The
 * projection builders fill in an all-zero matrix, while LookAt composes a rotation with a
 * translation.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {
namespace {

// The index names the column pair: 0 to 5 are columns 01, 02, 03, 12, 13, 23 in both groups. det()
// and inverse() rely on this order.
struct Minors {
    double s0, s1, s2, s3, s4, s5;  // 2x2 determinants of rows 0, 1
    double c0, c1, c2, c3, c4, c5;  // 2x2 determinants of rows 2, 3
};

Minors minors(const Matrix4x4& M) {
    // Widened before multiplying, since float products would already have lost digits the
    // subtractions need.
    auto a = [&](int r, int c) { return static_cast<double>(M(r, c)); };
    Minors k;
    k.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    k.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    k.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    k.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    k.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    k.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    k.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    k.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    k.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    k.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    k.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    k.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return k;
}

double det(const Minors& k) {
    // Each s pairs with the c of the two remaining columns, so indices add up to 5: s1 (columns 0,
    // 2) goes with c4 (columns 1, 3).
    return k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(det(minors(*this))); }

Matrix4x4 Matrix4x4::inverse() const {
    // Laplace expansion by complementary 2x2 minors, in double so that long thin scales
    // (a line stretched to 180 units under a unit-scale parent) keep their precision.
    const Minors k = minors(*this);
    const double d = det(k);
    Matrix4x4 r;
    // A uniform scale of 1e-11 has determinant 1e-33 and counts as singular. The negated test also
    // catches NaN, which fails every ordering comparison.
    if (!(std::fabs(d) > 1e-30)) return r;  // singular (or NaN): all zeros
    const double inv = 1.0 / d;
    auto a = [&](int row, int col) { return static_cast<double>((*this)(row, col)); };
    auto set = [&](int row, int col, double v) { r(row, col) = static_cast<float>(v * inv); };
    set(0, 0, a(1, 1) * k.c5 - a(1, 2) * k.c4 + a(1, 3) * k.c3);
    set(0, 1, -a(0, 1) * k.c5 + a(0, 2) * k.c4 - a(0, 3) * k.c3);
    set(0, 2, a(3, 1) * k.s5 - a(3, 2) * k.s4 + a(3, 3) * k.s3);
    set(0, 3, -a(2, 1) * k.s5 + a(2, 2) * k.s4 - a(2, 3) * k.s3);
    set(1, 0, -a(1, 0) * k.c5 + a(1, 2) * k.c2 - a(1, 3) * k.c1);
    set(1, 1, a(0, 0) * k.c5 - a(0, 2) * k.c2 + a(0, 3) * k.c1);
    set(1, 2, -a(3, 0) * k.s5 + a(3, 2) * k.s2 - a(3, 3) * k.s1);
    set(1, 3, a(2, 0) * k.s5 - a(2, 2) * k.s2 + a(2, 3) * k.s1);
    set(2, 0, a(1, 0) * k.c4 - a(1, 1) * k.c2 + a(1, 3) * k.c0);
    set(2, 1, -a(0, 0) * k.c4 + a(0, 1) * k.c2 - a(0, 3) * k.c0);
    set(2, 2, a(3, 0) * k.s4 - a(3, 1) * k.s2 + a(3, 3) * k.s0);
    set(2, 3, -a(2, 0) * k.s4 + a(2, 1) * k.s2 - a(2, 3) * k.s0);
    set(3, 0, -a(1, 0) * k.c3 + a(1, 1) * k.c1 - a(1, 2) * k.c0);
    set(3, 1, a(0, 0) * k.c3 - a(0, 1) * k.c1 + a(0, 2) * k.c0);
    set(3, 2, -a(3, 0) * k.s3 + a(3, 1) * k.s1 - a(3, 2) * k.s0);
    set(3, 3, a(2, 0) * k.s3 - a(2, 1) * k.s1 + a(2, 2) * k.s0);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // z_clip = A z + B with w_clip = z: near -> -1, far -> +1 after the divide.
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With zNear = 1 and zFar = 3, A = 2 and B = -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 =
    // 1. The two planes must differ.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w; r(3, 3) must stay 0 for w to be exactly z.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // Recentres the box: left = 0, right = 4 gives scale 0.5 and offset -1, so 0 maps to -1 and 4
    // to 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // If eye and target coincide, LookRotation returns identity and the view only translates.
    Quaternion q = Quaternion::LookRotation(target - eye, up);
    // The right factor acts first: the eye moves to the origin, then the world turns into the
    // camera's axes.
    return Rotate(Quaternion::Inverse(q)) * Translate(-eye);
}

}  // namespace engine
