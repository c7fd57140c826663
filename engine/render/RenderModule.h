#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Module.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Runtime;
class Renderer;
class Camera;
class Light;
class CameraRig;
class TrailRenderer;

// The renderers, cameras, lights and rigs of the running game, and the visibility pass (frame step 6):
// each enabled renderer on an active object is tested against every enabled camera on an active
// object (culling mask by the object's layer, then the view frustum against the renderer's bounding
// sphere). A change of result gives onBecameVisible / onBecameInvisible to every Behaviour of the
// renderer's object, disabled ones included. A renderer whose object is inactive becomes invisible
// silently (inactive objects get no callbacks); when it is shown again and seen it gets
// onBecameVisible. Trails record their point for the frame in the same pass.
// The pass allocates nothing once its camera list has grown to the scene's camera count.
class RenderModule : public RuntimeModule {
public:
    explicit RenderModule(Runtime&) {}

    void visibility() override;
    void sceneUnloaded() override;

    // Live lists for the window backend (no holes outside the pass).
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<CameraRig*>& rigs() const { return rigs_; }

    std::uint64_t nextRigStamp() { return ++rigStamp_; }
    // Bumped whenever the set of static renderers changes (one added, removed, or marked static or
    // not), so the window backend knows when to rebuild its batches of static scenery.
    std::uint64_t staticVersion() const { return staticVersion_; }
    void staticChanged() { ++staticVersion_; }
    // Number of visibility passes run.
    std::uint64_t passes() const { return passes_; }

    // Registration (components call these from onAttach / onDetach).
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(CameraRig& r);
    void remove(CameraRig& r);

private:
    // A camera's view volume in its own frame, for sphere tests.
    struct Frustum {
        Vector3 position;
        Quaternion inverseRotation;
        float nearClip, farClip;
        float tanX, tanY;      // perspective: half extents per unit of depth
        float secX, secY;      // 1 / cos of the half angles (plane distance scale)
        float halfW, halfH;    // orthographic half extents
        bool ortho;
        std::uint32_t mask;
    };
    static bool inside(const Frustum& f, const Vector3& center, float radius);
    void compact();
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<CameraRig*> rigs_;
    std::vector<Frustum> frusta_;
    bool inPass_ = false;
    bool holes_ = false;
    std::uint64_t rigStamp_ = 0;
    std::uint64_t staticVersion_ = 0;
    std::uint64_t passes_ = 0;
};

}  // namespace engine
