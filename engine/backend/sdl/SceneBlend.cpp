/*
 * Chooses the vertex buffer to draw for a mesh: the shared static one, or a copy owned by one
 * renderer with its blend shapes applied on the CPU. That copy is kept in blended_ under the
 * renderer's address, along with the weights it was built from, so unchanged weights cost no new
 * blend or upload. The scratch vectors are members reused between calls, so calls must not
 * overlap.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::sdl {

bool SceneRenderer::skinnedBuffer(Renderer& r, int mesh, const VertexBuffer*& buf, GLsizei& count) {
    const GpuMesh& gm = meshes_[mesh];
    buf = &gm.buf;
    count = gm.buf.indexCount;
    auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r);
    if (!s || gm.data.shapes.empty()) return true;
    // Takes the smaller count so that neither the renderer's weights nor the mesh's shapes are
    // read past their end.
    const int shapes = std::min(s->blendShapeCount(), static_cast<int>(gm.data.shapes.size()));
    bool any = false;
    for (int k = 0; k < shapes; ++k) any |= s->getBlendShapeWeight(k) != 0;
    auto it = blended_.find(&r);
    // A renderer gets its own buffer at its first non-zero weight. After that it stays on that
    // buffer, and weights back at zero are blended like others.
    if (!any && it == blended_.end()) return true;
    if (it == blended_.end()) {
        it = blended_.emplace(&r, Blended{}).first;
        // Attribute offsets count floats and must match GpuVertex: 3 + 3 + 2 + 4 + 1 = 13. No
        // vertices are uploaded yet; the new entry has no stored weights, so the comparison below
        // fails and fills it.
        it->second.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, nullptr,
                              gm.data.vertices.size(), GL_STREAM_DRAW);
        it->second.buf.setIndices(gm.data.indices.data(), gm.data.indices.size());
    }
    Blended& bl = it->second;
    bl.used = frame_;
    // The size test must come first, as the loop indexes the stored weights.
    bool same = bl.mesh == mesh && static_cast<int>(bl.weights.size()) == shapes;
    for (int k = 0; same && k < shapes; ++k) same = bl.weights[static_cast<std::size_t>(k)] == s->getBlendShapeWeight(k);
    if (!same) {
        bl.mesh = mesh;
        bl.weights.resize(static_cast<std::size_t>(shapes));
        for (int k = 0; k < shapes; ++k) bl.weights[static_cast<std::size_t>(k)] = s->getBlendShapeWeight(k);
        const std::size_t n = gm.data.vertices.size();
        blendScratch_.resize(n);
        normalScratch_.assign(n, Vector3{});
        for (std::size_t i = 0; i < n; ++i) {
            const MeshVertex& v = gm.data.vertices[i];
            float p[3] = {v.px, v.py, v.pz};
            for (int k = 0; k < shapes; ++k) {
                // Weights are percentages: at 50, an offset of 0.35 moves the vertex by 0.175.
                const float w = bl.weights[static_cast<std::size_t>(k)] * 0.01f;
                if (w == 0) continue;
                const auto& d = gm.data.shapes[static_cast<std::size_t>(k)][i];
                p[0] += d[0] * w, p[1] += d[1] * w, p[2] += d[2] * w;
            }
            blendScratch_[i] = {p[0], p[1], p[2], v.nx, v.ny, v.nz, v.u, v.v, 1, 1, 1, 1, 1};
        }
        // Normals of the bent sheet, from its faces.
        const auto& ix = gm.data.indices;
        for (std::size_t t = 0; t + 2 < ix.size(); t += 3) {
            const GpuVertex &A = blendScratch_[ix[t]], &B = blendScratch_[ix[t + 1]], &C = blendScratch_[ix[t + 2]];
            // The cross product is left unnormalised, so larger faces count for more in the
            // normals of the vertices they share.
            const Vector3 f = Vector3::Cross(Vector3{B.px - A.px, B.py - A.py, B.pz - A.pz}, Vector3{C.px - A.px, C.py - A.py, C.pz - A.pz});
            for (int q = 0; q < 3; ++q) normalScratch_[ix[t + static_cast<std::size_t>(q)]] += f;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 nn = normalScratch_[i].normalized();
            blendScratch_[i].nx = nn.x, blendScratch_[i].ny = nn.y, blendScratch_[i].nz = nn.z;
        }
        bl.buf.stream(blendScratch_.data(), n);
    }
    buf = &bl.buf;
    count = bl.buf.indexCount;
    return true;
}

}  // namespace engine::sdl
