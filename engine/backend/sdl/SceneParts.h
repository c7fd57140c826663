#pragma once
// Small pieces shared by the scene renderer's files (SceneRenderer*.cpp): the fallback material,
// the normal matrix, frustum planes and the batching grid.
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine::sdl {

// Cell of the batching grid, in metres: big enough that a city of a few thousand pieces in a dozen
// materials makes a couple of hundred batches, small enough that culling by cell still drops most
// of a big map.
inline constexpr float kCell = 256.0f;

inline constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

inline const Material& defaultMaterial() {
    static const Material m("Default", Color{0.8f, 0.8f, 0.8f, 1});
    return m;
}

// Upper 3x3 of m, inverted and transposed (normals under non-uniform scale), column-major.
inline void normalMatrix(const Matrix4x4& m, float out[9]) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    // Cofactor matrix, which is det * inverse-transpose; the sign of det keeps normals outward.
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
    const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
    const float det = a * c00 + b * c01 + c * c02;
    const float s = det < 0 ? -1.0f : 1.0f;
    // out[col * 3 + row] = cofactor(row, col)
    out[0] = c00 * s, out[1] = c10 * s, out[2] = c20 * s;
    out[3] = c01 * s, out[4] = c11 * s, out[5] = c21 * s;
    out[6] = c02 * s, out[7] = c12 * s, out[8] = c22 * s;
}

inline void extractPlanes(const Matrix4x4& m, float (&p)[6][4]) {
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 2; ++s) {
            float* pl = p[k * 2 + s];
            const float sign = s ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) pl[c] = m(3, c) + sign * m(k, c);
            const float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
            if (len > 0)
                for (int c = 0; c < 4; ++c) pl[c] /= len;
        }
}

inline bool sphereVisible(const float (&p)[6][4], const Vector3& c, float r) {
    for (const auto& pl : p)
        if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
    return true;
}

}  // namespace engine::sdl
