#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::sdl {

// One vertex of a primitive: position, normal and texture coordinate. Triangles wind so that the
// plain cross product of their edges points out of the surface.
struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Blend shapes: per shape, one position offset per vertex (at weight 100).
    std::vector<std::vector<std::array<float, 3>>> shapes;
    bool closed = true;  // back faces may be culled
};

// The unit primitives, sized as Renderer's culling radii assume: box 1x1x1, sphere of diameter 1,
// capsule and cylinder 2 high with radius 0.5 (along y), quad 1x1 in the xy plane, and the two kites:
// about 1 across their sticks in the xy plane, nose up, with the blend shapes the kite body and the
// kite editor drive (see PrimitiveMesh).
MeshData buildPrimitive(PrimitiveMesh mesh);

}  // namespace engine::sdl
