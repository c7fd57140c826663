#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::sdl {

// One vertex of a primitive: position, normal, texture coordinate and two blend-shape offsets
// (only the kite has non-zero ones). Triangles wind so that the plain cross product of their edges
// points out of the surface.
struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float b0x, b0y, b0z;
    float b1x, b1y, b1z;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool closed = true;  // back faces may be culled
};

// The unit primitives, sized as Renderer's culling radii assume: box 1x1x1, sphere of diameter 1,
// capsule and cylinder 2 high with radius 0.5 (along y), quad 1x1 in the xy plane, and the kite: a
// diamond about 1 across its sticks in the xy plane whose first blend shape cups the wings back and
// whose second bows the spine.
MeshData buildPrimitive(PrimitiveMesh mesh);

}  // namespace engine::sdl
