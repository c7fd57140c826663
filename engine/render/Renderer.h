#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class RenderModule;

// The built-in primitive meshes (unit sized, centred on the object's origin).
// Kite is the standard kite (blend shapes: 0 flex, 1..9 the editor's nose, upper and lower half
// shapes); KiteRaia the raia kite (0 flex, 1..6 its centre, width, wing and tip shapes).
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Quad, Kite, KiteRaia };
constexpr int kPrimitiveMeshCount = 7;

// Conservative world-space bounds used for culling.
struct BoundingSphere {
    Vector3 center;
    float radius = 0;
};

// Base of everything drawn. Holds materials by reference: the renderer shares what the scene builder
// gave it; ownMaterial() turns the first slot into a private copy. Visibility is computed once per frame
// (frame step 6) by the RenderModule against every enabled camera; isVisible() reads that result.
class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override = default;

    // First material slot (null when none).
    const MaterialRef& material() const;
    void setMaterial(MaterialRef m);
    void setMaterial(std::size_t slot, MaterialRef m);
    const std::vector<MaterialRef>& materials() const { return materials_; }
    void setMaterials(std::vector<MaterialRef> ms) {
        materials_ = std::move(ms);
        ownMaterial_ = false;
    }
    // Replaces slot 0 by a copy of itself (or a new white material) that no other renderer uses, and
    // returns it. Calling it again returns the same private copy.
    Material& ownMaterial();
    bool hasOwnMaterial() const { return ownMaterial_; }

    bool shadowCasting() const { return castShadows_; }
    void setShadowCasting(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool on) { receiveShadows_ = on; }

    // Static scenery: the object never moves and its mesh and material never change, so the window
    // backend may merge it with its neighbours into one batch. It may still be shown, hidden or
    // switched, and its shadow casting may change.
    bool isStatic() const { return static_; }
    void setStatic(bool on);

    // Seen by at least one enabled camera at the last visibility pass.
    bool isVisible() const { return visible_; }

    // Culling bounds: by default a sphere around the object's world position whose radius is the
    // mesh's local radius times the largest world scale component. setLocalBounds overrides the
    // local centre and radius (e.g. a big building proxy).
    void setLocalBounds(const Vector3& center, float radius);
    void clearLocalBounds() { customBounds_ = false; }
    virtual BoundingSphere worldBounds() const;

protected:
    // Radius of the unscaled mesh around the object's origin.
    virtual float localRadius() const { return 0.5f; }
    // Called by the visibility pass before the renderer is tested, while it is active and enabled.
    virtual void beforeCulling(double /*now*/) {}

    void onAttach() override;
    void onDetach() override;

private:
    friend class RenderModule;
    std::vector<MaterialRef> materials_;
    bool ownMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool static_ = false;
    bool visible_ = false;
    bool customBounds_ = false;
    Vector3 boundsCenter_{};
    float boundsRadius_ = 0.5f;
    RenderModule* module_ = nullptr;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// A primitive mesh.
class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Box) : mesh_(mesh) {}
    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh m) { mesh_ = m; }
    void describe(std::string& out) const override;

protected:
    float localRadius() const override;

private:
    PrimitiveMesh mesh_;
};

// A deformable mesh with blend shapes; weights are on the 0..100 scale and clamped to it on write.
class SkinnedMeshRenderer : public Renderer {
public:
    explicit SkinnedMeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Kite, int blendShapes = 1);
    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh m) { mesh_ = m; }
    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    // An index past the end grows the list (set-up time only); negative indices are ignored.
    void setBlendShapeWeight(int index, float weight);
    // 0 for an index that was never set.
    float getBlendShapeWeight(int index) const;

protected:
    float localRadius() const override;

private:
    PrimitiveMesh mesh_;
    std::vector<float> weights_;
};

// A polyline, by default in world space. Point i is set by setPosition(i, p); the point count is fixed
// by the scene builder (changing it reallocates, setting points does not).
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int n);
    // Out-of-range indices are ignored (read back as zero).
    void setPosition(int i, const Vector3& p);
    Vector3 getPosition(int i) const;
    const std::vector<Vector3>& positions() const { return points_; }

    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool w) { worldSpace_ = w; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void setStartColor(const Color& c) { startColor_ = c; }
    void setEndColor(const Color& c) { endColor_ = c; }
    void setColors(const Color& a, const Color& b) { startColor_ = a; endColor_ = b; }

    // Sphere around the points (world space), so a line is culled by where it is drawn.
    BoundingSphere worldBounds() const override;

private:
    std::vector<Vector3> points_;
    bool worldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
};

// A ribbon left behind by the moving object. The RenderModule records the object's world position
// once per frame (step 6) while the trail is emitting, and drops points older than time().
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time;  // game time when recorded
    };

    float time() const { return time_; }
    void setTime(float t) { time_ = t < 0 ? 0 : t; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool e) { emitting_ = e; }
    // Removes every recorded point.
    void clear() { points_.clear(); }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    // A new point is recorded only after the object moved at least this far from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d < 0 ? 0 : d; }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void setColors(const Color& a, const Color& b) { startColor_ = a; endColor_ = b; }

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    // Called by the RenderModule each frame; public for tests that drive it by hand.
    void record(double now);

    BoundingSphere worldBounds() const override;

protected:
    void beforeCulling(double now) override { record(now); }

private:
    std::vector<Point> points_;
    float time_ = 5.0f;
    bool emitting_ = true;
    float startWidth_ = 1.0f, endWidth_ = 0.0f;
    float minVertexDistance_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace engine
