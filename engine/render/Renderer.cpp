/*
 * Keeps each renderer's materials and registration, and works out the world-space spheres that
 * culling tests. Attaching registers a renderer with the render module and detaching removes it.
 * Primitive meshes get their sphere from a fixed local radius and the object's scale, while lines
 * and trails build theirs from their points and use the mesh-style sphere only when they have
 * none. A trail's points are aged and added by record, which runs before its bounds are asked for
 * in the visibility pass.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

// Gives material() something to return by reference when the renderer has no slots.
const MaterialRef& noMaterial() {
    static const MaterialRef none;
    return none;
}

// The largest axis keeps the sphere big enough under uneven scale, and the absolute value handles
// mirrored objects: (-2, 1, 1) gives 2.
float maxAbsScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// Radius of the unit primitive around its origin: box 1x1x1, sphere d=1, capsule and cylinder
// 2 high with radius 0.5, quad 1x1, kite about 1 across its sticks.
float primitiveRadius(PrimitiveMesh m) {
    switch (m) {
        // Half the cube's diagonal, sqrt(3) / 2.
        case PrimitiveMesh::Box: return 0.8660254f;
        case PrimitiveMesh::Sphere: return 0.5f;
        case PrimitiveMesh::Capsule: return 1.0f;
        // Distance from the centre to the rim: sqrt(1 * 1 + 0.5 * 0.5).
        case PrimitiveMesh::Cylinder: return 1.118034f;
        case PrimitiveMesh::Quad: return 0.7071068f;
        case PrimitiveMesh::Kite: return 1.0f;
        case PrimitiveMesh::KiteRaia: return 1.0f;
    }
    return 1.0f;
}

const char* meshName(PrimitiveMesh m) {
    switch (m) {
        case PrimitiveMesh::Box: return "Box";
        case PrimitiveMesh::Sphere: return "Sphere";
        case PrimitiveMesh::Capsule: return "Capsule";
        case PrimitiveMesh::Cylinder: return "Cylinder";
        case PrimitiveMesh::Quad: return "Quad";
        case PrimitiveMesh::Kite: return "Kite";
        case PrimitiveMesh::KiteRaia: return "KiteRaia";
    }
    return "?";
}

// Sphere around the points' axis-aligned box. It holds every point but need not be the smallest
// such sphere. Points (0,0,0) and (2,2,0) give centre (1,1,0) and radius about 1.414; no points
// give a zero sphere.
BoundingSphere sphereAround(const std::vector<Vector3>& pts) {
    if (pts.empty()) return {};
    Vector3 lo = pts[0], hi = pts[0];
    for (const Vector3& p : pts) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo).magnitude() * 0.5f};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Renderer

const MaterialRef& Renderer::material() const { return materials_.empty() ? noMaterial() : materials_[0]; }

void Renderer::setMaterial(MaterialRef m) { setMaterial(0, std::move(m)); }

void Renderer::setMaterial(std::size_t slot, MaterialRef m) {
    // Slots skipped by the growth stay null: setting slot 2 on an empty list leaves 0 and 1
    // without a material.
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    materials_[slot] = std::move(m);
    // The new material may be shared, so the next ownMaterial() must copy again. Other slots do
    // not affect the mark.
    if (slot == 0) ownMaterial_ = false;
}

Material& Renderer::ownMaterial() {
    if (!ownMaterial_) {
        MaterialRef copy = material() ? material()->clone() : Material::create("Default-Material");
        if (materials_.empty()) materials_.resize(1);
        materials_[0] = std::move(copy);
        ownMaterial_ = true;
    }
    return *materials_[0];
}

void Renderer::setLocalBounds(const Vector3& center, float radius) {
    customBounds_ = true;
    boundsCenter_ = center;
    boundsRadius_ = radius < 0 ? 0 : radius;
}

BoundingSphere Renderer::worldBounds() const {
    const Transform& t = transform();
    const float s = maxAbsScale(t);
    // The custom centre is local and follows the object's full transform; a radius of 2 under
    // scale (1, 3, 1) becomes 6.
    if (customBounds_) return {t.transformPoint(boundsCenter_), boundsRadius_ * s};
    return {t.position(), localRadius() * s};
}

void Renderer::setStatic(bool on) {
    // Repeating the same value must not bump the module's static version, which would make the
    // batches rebuild for nothing.
    if (on == static_) return;
    static_ = on;
    if (module_) module_->staticChanged();
}

void Renderer::onAttach() {
    module_ = &Runtime::current().module<RenderModule>();
    module_->add(*this);
}

// Uses the module remembered at attach, and clearing it makes a second detach harmless.
void Renderer::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

float MeshRenderer::localRadius() const { return primitiveRadius(mesh_); }

void MeshRenderer::describe(std::string& out) const {
    out += "[mesh=";
    out += meshName(mesh_);
    out += "]";
}

// A negative count is raised to 0 before the cast, which would otherwise turn it into a huge size.
SkinnedMeshRenderer::SkinnedMeshRenderer(PrimitiveMesh mesh, int blendShapes)
    : mesh_(mesh), weights_(static_cast<std::size_t>(std::max(0, blendShapes)), 0.0f) {}

float SkinnedMeshRenderer::localRadius() const { return primitiveRadius(mesh_); }

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= weights_.size()) weights_.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    // Only NaN differs from itself. It is stored as 0 because clamp would let it through; 150 is
    // stored as 100.
    weights_[static_cast<std::size_t>(index)] = weight != weight ? 0.0f : std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------------

void LineRenderer::setPositionCount(int n) { points_.resize(static_cast<std::size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int i, const Vector3& p) {
    if (i < 0 || static_cast<std::size_t>(i) >= points_.size()) return;
    points_[static_cast<std::size_t>(i)] = p;
}

Vector3 LineRenderer::getPosition(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= points_.size()) return {};
    return points_[static_cast<std::size_t>(i)];
}

BoundingSphere LineRenderer::worldBounds() const {
    if (points_.empty()) return Renderer::worldBounds();
    BoundingSphere b = sphereAround(points_);
    const float pad = std::max(startWidth_, endWidth_) * 0.5f;
    // Local points are moved and scaled before the half width is added, so the width stays in
    // world units: radius 2, scale 3 and width 0.1 give 6.05.
    if (!worldSpace_) {
        b.center = transform().transformPoint(b.center);
        b.radius *= maxAbsScale(transform());
    }
    b.radius += pad;
    return b;
}

// ---------------------------------------------------------------------------------------------

void TrailRenderer::record(double now) {
    // Age out first, so a trail whose object stopped fades away.
    std::size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].time > time_) ++drop;
    // Points are in time order, so the expired ones form a prefix and go in one erase. With a
    // lifetime of 5 at time 12, a point from 6.9 goes and one from exactly 7 stays.
    if (drop) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    if (!emitting_) return;
    const Vector3 p = transform().position();
    // Measured from the last recorded point, not the last frame, so slow movement adds up: at 0.04
    // a frame with a minimum of 0.1, the third frame records. An empty trail takes its first point
    // without this test.
    if (!points_.empty() && (p - points_.back().position).magnitude() < minVertexDistance_) return;
    points_.push_back({p, now});
}

BoundingSphere TrailRenderer::worldBounds() const {
    if (points_.empty()) return Renderer::worldBounds();
    Vector3 lo = points_[0].position, hi = lo;
    for (const Point& p : points_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    // The object may have moved on since its last recorded point, so its present position is
    // included too.
    const Vector3 here = transform().position();
    lo = Vector3::Min(lo, here);
    hi = Vector3::Max(hi, here);
    return {(lo + hi) * 0.5f, (hi - lo).magnitude() * 0.5f + std::max(startWidth_, endWidth_) * 0.5f};
}

}  // namespace engine
