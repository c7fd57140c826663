#include "engine/backend/sdl/Meshes.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

void addVertex(MeshData& m, float px, float py, float pz, float nx, float ny, float nz, float u, float v) {
    m.vertices.push_back({px, py, pz, nx, ny, nz, u, v});
}

// Adds the triangle a, b, c, flipped if needed so that its edge cross product agrees with its normals.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& A = m.vertices[a];
    const MeshVertex& B = m.vertices[b];
    const MeshVertex& C = m.vertices[c];
    const float ex = B.px - A.px, ey = B.py - A.py, ez = B.pz - A.pz;
    const float fx = C.px - A.px, fy = C.py - A.py, fz = C.pz - A.pz;
    const float cx = ey * fz - ez * fy, cy = ez * fx - ex * fz, cz = ex * fy - ey * fx;
    const float nx = A.nx + B.nx + C.nx, ny = A.ny + B.ny + C.ny, nz = A.nz + B.nz + C.nz;
    if (cx * nx + cy * ny + cz * nz < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

MeshData box() {
    MeshData m;
    // Each face: normal, then two in-plane axes.
    const float faces[6][9] = {
        {1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 1},
        {0, -1, 0, 1, 0, 0, 0, 0, -1}, {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0},
    };
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float s = (k == 1 || k == 2) ? 0.5f : -0.5f;
            const float t = (k >= 2) ? 0.5f : -0.5f;
            addVertex(m, f[0] * 0.5f + f[3] * s + f[6] * t, f[1] * 0.5f + f[4] * s + f[7] * t,
                      f[2] * 0.5f + f[5] * s + f[8] * t, f[0], f[1], f[2], s + 0.5f, t + 0.5f);
        }
        addTriangle(m, base, base + 1, base + 2);
        addTriangle(m, base, base + 2, base + 3);
    }
    return m;
}

// A surface of revolution around y from a profile of (radius, y, normal radial part, normal y).
MeshData lathe(const std::vector<float>& profile, int segments) {
    MeshData m;
    const int rings = static_cast<int>(profile.size() / 4);
    for (int r = 0; r < rings; ++r) {
        const float* p = &profile[static_cast<std::size_t>(r) * 4];
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            addVertex(m, p[0] * ca, p[1], p[0] * sa, p[2] * ca, p[3], p[2] * sa,
                      static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings - 1));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // Skip degenerate triangles at the poles.
            auto degenerate = [&](std::uint32_t i, std::uint32_t j) {
                return std::fabs(m.vertices[i].px - m.vertices[j].px) < 1e-7f && std::fabs(m.vertices[i].pz - m.vertices[j].pz) < 1e-7f &&
                       std::fabs(m.vertices[i].py - m.vertices[j].py) < 1e-7f;
            };
            if (!degenerate(a, b)) addTriangle(m, a, b, d);
            if (!degenerate(c, d)) addTriangle(m, a, d, c);
        }
    return m;
}

MeshData sphereLike(float halfCylinder) {
    // Two hemispheres of radius 0.5 split by a straight part of the given half height.
    // Low-poly: a software renderer shades these vertices on the calling thread, and a city holds
    // hundreds of round things (heads, limbs, tree crowns).
    std::vector<float> prof;
    const int half = 5;
    for (int i = 0; i <= half; ++i) {  // bottom pole to equator
        const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / half;
        prof.insert(prof.end(), {0.5f * std::cos(a), 0.5f * std::sin(a) - halfCylinder, std::cos(a), std::sin(a)});
    }
    for (int i = 0; i <= half; ++i) {  // equator to top pole
        const float a = kPi / 2 * static_cast<float>(i) / half;
        prof.insert(prof.end(), {0.5f * std::cos(a), 0.5f * std::sin(a) + halfCylinder, std::cos(a), std::sin(a)});
    }
    return lathe(prof, 14);
}

MeshData cylinder() {
    MeshData m = lathe({0.5f, -1, 1, 0, 0.5f, 1, 1, 0}, 24);
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? 1.0f : -1.0f;
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        addVertex(m, 0, y, 0, 0, y, 0, 0.5f, 0.5f);
        for (int s = 0; s <= 24; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / 24.0f;
            addVertex(m, 0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, y, 0, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (std::uint32_t s = 0; s < 24; ++s) addTriangle(m, centre, centre + 1 + s, centre + 2 + s);
    }
    return m;
}

MeshData quad() {
    MeshData m;
    m.closed = false;
    addVertex(m, -0.5f, -0.5f, 0, 0, 0, -1, 0, 0);
    addVertex(m, 0.5f, -0.5f, 0, 0, 0, -1, 1, 0);
    addVertex(m, 0.5f, 0.5f, 0, 0, 0, -1, 1, 1);
    addVertex(m, -0.5f, 0.5f, 0, 0, 0, -1, 0, 1);
    addTriangle(m, 0, 1, 2);
    addTriangle(m, 0, 2, 3);
    return m;
}

// A kite sail on a grid of (u, v) in [0, 1]^2: v from the tail (0) to the nose (1), u across. The
// outline gives the half width at each height; each blend shape is an offset field over the grid.
// Both faces are the same sheet (the mesh is open), so it reads from the front and the back.
template <class Outline, class Shape>
MeshData sail(int n, const Outline& outline, int shapeCount, const Shape& shape) {
    MeshData m;
    m.closed = false;
    m.shapes.assign(static_cast<std::size_t>(shapeCount), {});
    for (int j = 0; j <= n; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(n);
        float y = 0, w = 0;
        outline(v, y, w);
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float ax = u * 2 - 1;  // -1 left wing tip .. 1 right
            m.vertices.push_back({ax * w, y, 0, 0, 0, -1, u, v});
            for (int k = 0; k < shapeCount; ++k) {
                std::array<float, 3> d{0, 0, 0};
                shape(k, ax, v, w, d);
                m.shapes[static_cast<std::size_t>(k)].push_back(d);
            }
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            addTriangle(m, a, a + 1, a + row + 1);
            addTriangle(m, a, a + row + 1, a + row);
        }
    return m;
}

// The standard kite: a diamond, nose at +y, tail tip at -y, the cross stick at 0.2.
// Shapes: 0 flex (wings swept back), 1 upper half taller, 2 upper half shorter, 3 upper half wider
// at the cross stick, 4 upper edges curved out, 5 lower half longer, 6 lower half shorter, 7 lower
// edges curved out, 8 the lower edges drawn in (a waist), 9 a sharper, longer nose.
MeshData kiteStandard() {
    constexpr float top = 0.6f, bottom = -0.6f, cross = 0.2f, span = 0.5f;
    constexpr float crossV = (cross - bottom) / (top - bottom);
    auto outline = [](float v, float& y, float& w) {
        y = bottom + (top - bottom) * v;
        w = y >= cross ? span * (top - y) / (top - cross) : span * (y - bottom) / (cross - bottom);
        w = std::max(w, 0.0f);
    };
    auto shape = [](int k, float ax, float v, float w, std::array<float, 3>& d) {
        const float x = ax * w;
        const bool upper = v >= crossV;
        const float tu = upper ? (v - crossV) / (1 - crossV) : 0;  // 0 at the cross, 1 at the nose
        const float tl = upper ? 0 : (crossV - v) / crossV;        // 0 at the cross, 1 at the tail
        const float edge = std::fabs(ax);                          // 1 on the outline
        switch (k) {
            case 0: d[2] = 0.35f * (x / span) * (x / span); break;
            case 1: d[1] = 0.25f * tu; break;
            case 2: d[1] = -0.2f * tu; break;
            case 3: d[0] = 0.18f * ax * (upper ? 1 - tu : 1 - tl) ; break;
            case 4: d[0] = 0.14f * ax * std::sin(3.14159265f * tu) * edge; break;
            case 5: d[1] = -0.3f * tl; break;
            case 6: d[1] = 0.25f * tl; break;
            case 7: d[0] = 0.14f * ax * std::sin(3.14159265f * tl) * edge; break;
            case 8: d[0] = -0.12f * ax * std::sin(3.14159265f * tl) * edge; break;
            case 9: d[1] = 0.18f * tu * tu * tu; d[0] = -0.08f * ax * tu * tu; break;
            default: break;
        }
    };
    return sail(10, outline, 10, shape);
}

// The raia kite: a hexagon with a flat top between two shoulders and a long point below.
// Shapes: 0 flex, 1 the centre (widest row) higher, 2 lower, 3 wider, 4 wing edges curved, 5 the
// wing tips drawn out into points, 6 the tomahawk cut (the lower edges notched in).
MeshData kiteRaia() {
    constexpr float top = 0.55f, bottom = -0.65f, centre = 0.15f, span = 0.5f;
    constexpr float centreV = (centre - bottom) / (top - bottom);
    auto outline = [](float v, float& y, float& w) {
        y = bottom + (top - bottom) * v;
        if (y >= centre) w = span * (0.55f + 0.45f * (top - y) / (top - centre));  // shoulders to the flat top
        else w = span * (y - bottom) / (centre - bottom);
        w = std::max(w, 0.0f);
    };
    auto shape = [](int k, float ax, float v, float w, std::array<float, 3>& d) {
        const float x = ax * w;
        const float near = 1 - std::min(std::fabs(v - centreV) / 0.5f, 1.0f);  // 1 on the centre row
        const float below = v < centreV ? (centreV - v) / centreV : 0;
        const float edge = std::fabs(ax);
        switch (k) {
            case 0: d[2] = 0.35f * (x / span) * (x / span); break;
            case 1: d[1] = 0.15f * near * edge; break;
            case 2: d[1] = -0.15f * near * edge; break;
            case 3: d[0] = 0.16f * ax * near; break;
            case 4: d[2] = 0.12f * edge * edge * near; d[0] = 0.06f * ax * near; break;
            case 5: d[0] = 0.2f * ax * std::pow(near, 6.0f) * edge; break;
            case 6: d[0] = -0.14f * ax * std::sin(3.14159265f * below) * edge; break;
            default: break;
        }
    };
    return sail(10, outline, 7, shape);
}

}  // namespace

MeshData buildPrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box: return box();
        case PrimitiveMesh::Sphere: return sphereLike(0);
        case PrimitiveMesh::Capsule: return sphereLike(0.5f);
        case PrimitiveMesh::Cylinder: return cylinder();
        case PrimitiveMesh::Quad: return quad();
        case PrimitiveMesh::Kite: return kiteStandard();
        case PrimitiveMesh::KiteRaia: return kiteRaia();
    }
    return box();
}

}  // namespace engine::sdl
