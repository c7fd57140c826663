/*
 * Merges static mesh renderers into a few world-space vertex buffers, so scenery costs one draw
 * per batch instead of one per object. syncStatic groups renderers by grid cell, texture and
 * transparency whenever the module or its static version changes, then compares each member's
 * flags with those of the last build and rebuilds the batches that differ. buildBatch does the
 * baking: positions, normals, texture coordinates, tint and contact shadow all go into the
 * vertices. The shadow pass depends on the order it gives the indices, casters first.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/Patterns.h"
#include "engine/backend/sdl/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

namespace {

// The static batching key of a renderer: its grid cell and its texture.
struct BatchKey {
    // Grid cell on the ground plane. Height plays no part, so things stacked above each other
    // share a cell.
    int cx, cz;
    std::uint32_t texture;
    bool transparent;
    bool operator==(const BatchKey&) const = default;
};

// Uses floor rather than a plain cast so that positions just below zero fall in cell -1;
// truncation would merge them into cell 0 and make it twice as wide. Alpha below 0.999 puts the
// renderer in a transparent batch, apart from opaque ones with the same texture.
BatchKey keyOf(const Renderer& r, const Material& m) {
    const Vector3 p = r.worldBounds().center;
    return {static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell)),
            patternHash(m.mainTexture()), m.color().a < 0.999f};
}

}  // namespace

// Brings batches_ in line with the module's static renderers. When nothing has changed the cost is
// one pass over the member flags.
void SceneRenderer::syncStatic(RenderModule& rm) {
    if (staticModule_ != &rm || staticVersion_ != rm.staticVersion()) {
        // The set changed: regroup every static renderer (scene loads, scenery added or removed).
        staticModule_ = &rm;
        staticVersion_ = rm.staticVersion();
        // The GL buffers are released explicitly before the list that holds their names is
        // emptied.
        for (Batch& b : batches_) b.buf.release();
        batches_.clear();
        std::vector<BatchKey> keys;
        for (Renderer* r : rm.renderers()) {
            if (!r || !r->isStatic()) continue;
            auto* m = dynamic_cast<MeshRenderer*>(r);
            if (!m) continue;
            const Material& mat = r->material() ? *r->material() : defaultMaterial();
            const BatchKey k = keyOf(*r, mat);
            // keys and batches_ grow together, so index i means the same group in both. keys lives
            // only for the length of this regrouping.
            std::size_t i = 0;
            while (i < keys.size() && !(keys[i] == k)) ++i;
            if (i == keys.size()) {
                keys.push_back(k);
                batches_.emplace_back();
                Batch& b = batches_.back();
                b.transparent = k.transparent;
                b.texture = textures_->named(std::string_view(mat.mainTexture()));
            }
            batches_[i].members.push_back(r);
        }
        // Real states lie between 0 and 3, so 0xff differs from whatever the loop below computes
        // and forces a first build of each batch.
        for (Batch& b : batches_) b.state.assign(b.members.size(), 0xff);
    }
    for (Batch& b : batches_) {
        for (std::size_t i = 0; i < b.members.size(); ++i) {
            const Renderer* r = b.members[i];
            // Bit 0 means active, bit 1 casts shadows. This comparison sees no other change: a
            // moved or recoloured member keeps its baked vertices until its batch is built again
            // for another reason.
            const std::uint8_t st = static_cast<std::uint8_t>((r->isActiveAndEnabled() ? 1 : 0) | (r->shadowCasting() ? 2 : 0));
            if (st != b.state[i]) {
                b.state[i] = st;
                b.dirty = true;
            }
        }
        if (b.dirty) buildBatch(b);
    }
}

// Rebuilds one batch from scratch out of its members' current states, which syncStatic must have
// filled in first.
void SceneRenderer::buildBatch(Batch& b) {
    b.dirty = false;
    b.scratch.clear();
    b.indices.clear();
    // Starts inverted so that the first vertex sets both corners. With no active member the two
    // extremes cancel to a centre of zero, and the radius is set to 0 below.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    std::vector<std::uint32_t> shadowless;
    // Casters first, so the shadow pass draws a prefix of the indices.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < b.members.size(); ++i) {
            // Skips inactive members, takes casters in pass 0 and the others in pass 1. State 3 is
            // handled in pass 0, state 1 in pass 1, and states 0 and 2 in neither.
            if (!(b.state[i] & 1) || ((b.state[i] & 2) != 0) != (pass == 0)) continue;
            // The cast holds because syncStatic adds a member only after a dynamic_cast to
            // MeshRenderer succeeded.
            auto* r = static_cast<MeshRenderer*>(b.members[i]);
            const Material& mat = r->material() ? *r->material() : defaultMaterial();
            const MeshData src = buildPrimitive(r->mesh());  // build time only
            const Matrix4x4& m = r->transform().localToWorldMatrix();
            float nm[9];
            normalMatrix(m, nm);
            const Vector3 scale = r->transform().lossyScale();
            const Color c = mat.color();
            const Color top = mat.topTint();
            const Vector2 st = mat.mainTextureScale(), off = mat.mainTextureOffset();
            // Each primitive counts its indices from 0, so they are shifted past the vertices
            // already collected: with 24 in place, index 5 becomes 29.
            const auto base = static_cast<std::uint32_t>(b.scratch.size());
            const bool box = r->mesh() == PrimitiveMesh::Box;
            for (const MeshVertex& v : src.vertices) {
                const Vector3 p = m.multiplyPoint3x4(Vector3{v.px, v.py, v.pz});
                Vector3 n{nm[0] * v.nx + nm[3] * v.ny + nm[6] * v.nz, nm[1] * v.nx + nm[4] * v.ny + nm[7] * v.nz,
                          nm[2] * v.nx + nm[5] * v.ny + nm[8] * v.nz};
                // Scale changes the length of a transformed normal, so it is brought back to unit
                // length before the tests on n below.
                n = n.normalized();
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
                float u = v.u, w = v.v;
                // Tested on the untransformed normal, so the top tint follows the box's own top
                // face even when the box is tilted.
                const bool up = box && v.ny > 0.5f;
                if (mat.uvMode() == UvMode::World) {
                    // Horizontal faces by x and z (a roof, tinted, takes the plain corner of the
                    // texture instead); walls along their own width and the height.
                    const bool roof = !(top == Color::white());
                    // The division undoes the scaling applied when the vertex is stored: with a
                    // scale of 4, u is 0.01 here and 0.04 in the buffer, so the whole face reads
                    // one spot of the texture.
                    if (std::fabs(n.y) > 0.5f && roof) u = 0.04f / std::max(st.x, 1e-4f), w = 0.04f / std::max(st.y, 1e-4f);
                    else if (std::fabs(n.y) > 0.5f) u = p.x, w = p.z;
                    else u = std::fabs(n.x) > std::fabs(n.z) ? p.z : p.x, w = p.y;
                } else if (mat.uvMode() == UvMode::Strip && box) {
                    // The strip runs along the longer horizontal side of the box, with z winning a
                    // tie.
                    const bool alongZ = std::fabs(scale.z) >= std::fabs(scale.x);
                    const float across = alongZ ? v.px : v.pz;  // -0.5 .. 0.5 of the unit box
                    u = across + 0.5f;
                    // Taken from the world position, so the pattern carries on without a seam
                    // between boxes laid end to end along that axis.
                    w = alongZ ? p.z : p.x;
                    u = u / std::max(st.x, 1e-4f);  // once across whatever the scale
                }
                // Contact shadow of static scenery: wall bottoms darken toward the ground.
                const float ao = (box && std::fabs(v.ny) < 0.5f && v.py < 0) ? 0.55f : 1.0f;
                const Color vc = up ? Color{c.r * top.r, c.g * top.g, c.b * top.b, c.a} : c;
                // The values must stay in GpuVertex order, because the attribute offsets given to
                // create below (0, 3, 6, 8 and 12 floats) point into it.
                b.scratch.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u * st.x + off.x, w * st.y + off.y, vc.r, vc.g, vc.b,
                                     vc.a, ao});
            }
            // Vertices of both passes share one array; only the indices are kept apart, so base
            // stays right for either list.
            auto& out = pass == 0 ? b.indices : shadowless;
            for (std::uint32_t idx : src.indices) out.push_back(base + idx);
        }
        if (pass == 0) b.casterCount = static_cast<GLsizei>(b.indices.size());
    }
    // Appended after the casters, so the first casterCount indices draw the casters and the full
    // count draws everything.
    b.indices.insert(b.indices.end(), shadowless.begin(), shadowless.end());
    b.count = static_cast<GLsizei>(b.indices.size());
    b.centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box, which encloses the batch in a sphere for the culling
    // tests.
    b.radius = b.count ? (hi - lo).magnitude() * 0.5f : 0;
    if (!b.buf.vao)
        b.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, nullptr, 0, GL_STATIC_DRAW);
    // An empty batch uploads nothing and keeps its old buffer contents; its zero counts are what
    // stop it from being drawn.
    if (b.count) {
        b.buf.stream(b.scratch.data(), b.scratch.size());
        b.buf.setIndices(b.indices.data(), b.indices.size());
    }
    // Gives the memory back, not just the contents, since a static batch is seldom rebuilt and the
    // data now lives in the GL buffers.
    b.scratch.clear();
    b.scratch.shrink_to_fit();
    b.indices.clear();
    b.indices.shrink_to_fit();
}

}  // namespace engine::sdl
