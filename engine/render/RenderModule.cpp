/*
 * Keeps the lists of renderers, cameras, lights and rigs, and works out which renderers some
 * camera can see. A visibility pass first snapshots the active cameras as frusta, then tests the
 * renderers' bounding spheres and notifies behaviours where the result changed. Those callbacks
 * may add or remove components, so removal during the pass nulls a slot instead of shifting the
 * list, and the holes are squeezed out at the end.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

template <class T>
void addTo(std::vector<T*>& v, T& x) {
    v.push_back(&x);
}

// Outside the pass the slot is erased (order kept: creation order matters to Camera::main ties);
// inside, it becomes a hole compacted after the pass.
template <class T>
bool removeFrom(std::vector<T*>& v, T& x, bool inPass) {
    // The result tells the caller whether a hole was left, not whether the item was found.
    auto it = std::find(v.begin(), v.end(), &x);
    if (it == v.end()) return false;
    if (inPass) {
        *it = nullptr;
        return true;
    }
    v.erase(it);
    return false;
}

void notify(GameObject& go, bool visible) {
    // Index loop: a handler may add components.
    const auto& comps = go.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(comps[i].get())) {
            // Checked again before each callback, since an earlier handler may have deactivated
            // the object.
            if (!go.activeInHierarchy()) return;
            if (visible)
                b->onBecameVisible();
            else
                b->onBecameInvisible();
        }
    }
}

}  // namespace

void RenderModule::add(Renderer& r) {
    addTo(renderers_, r);
    // Adding or removing a static renderer changes the version, so a reader can tell that the
    // static set differs.
    if (r.isStatic()) ++staticVersion_;
}
void RenderModule::remove(Renderer& r) {
    // Or-ed in, so a removal that leaves no hole can't clear the flag set by an earlier one.
    holes_ |= removeFrom(renderers_, r, inPass_);
    if (r.isStatic()) ++staticVersion_;
}
void RenderModule::add(Camera& c) { addTo(cameras_, c); }
void RenderModule::remove(Camera& c) { holes_ |= removeFrom(cameras_, c, inPass_); }
void RenderModule::add(Light& l) { addTo(lights_, l); }
void RenderModule::remove(Light& l) { holes_ |= removeFrom(lights_, l, inPass_); }
void RenderModule::add(CameraRig& r) { addTo(rigs_, r); }
void RenderModule::remove(CameraRig& r) { holes_ |= removeFrom(rigs_, r, inPass_); }

void RenderModule::compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase(renderers_, nullptr);
    std::erase(cameras_, nullptr);
    std::erase(lights_, nullptr);
    std::erase(rigs_, nullptr);
}

// Tests a sphere in the camera's own frame, widening the planes by the radius. Example for the
// sides: with tan 1 (sec about 1.414), a centre at x = 3, z = 2 and radius 1 gives 3 - 2 = 1 <=
// 1.414, so it counts as inside although its centre is not.
bool RenderModule::inside(const Frustum& f, const Vector3& center, float radius) {
    const Vector3 e = f.inverseRotation * (center - f.position);
    if (e.z < f.nearClip - radius || e.z > f.farClip + radius) return false;
    if (f.ortho) return std::fabs(e.x) <= f.halfW + radius && std::fabs(e.y) <= f.halfH + radius;
    // Side planes through the eye: inside while |x| - z * tan <= radius * sec (distance to the plane).
    if (std::fabs(e.x) - e.z * f.tanX > radius * f.secX) return false;
    if (std::fabs(e.y) - e.z * f.tanY > radius * f.secY) return false;
    return true;
}

void RenderModule::visibility() {
    ++passes_;
    inPass_ = true;

    // The frusta of this frame's cameras (the vector keeps its capacity: no allocation once warm).
    frusta_.clear();
    for (Camera* c : cameras_) {
        if (!c || !c->awoken() || !c->isActiveAndEnabled()) continue;
        const Transform& t = c->transform();
        Frustum f;
        f.position = t.position();
        f.inverseRotation = Quaternion::Inverse(t.rotation());
        f.nearClip = c->nearClipPlane();
        f.farClip = c->farClipPlane();
        f.ortho = c->orthographic();
        const float a = c->aspect();
        f.tanY = std::tan(c->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        f.tanX = f.tanY * a;
        // sec = sqrt(1 + tan²) turns the sideways excess into a distance from the slanted plane
        // without a square root per renderer.
        f.secX = std::sqrt(1 + f.tanX * f.tanX);
        f.secY = std::sqrt(1 + f.tanY * f.tanY);
        f.halfH = c->orthographicSize();
        f.halfW = f.halfH * a;
        f.mask = c->cullingMask();
        frusta_.push_back(f);
    }

    const double now = Time::frameTime();
    // The count is fixed up front: renderers added by callbacks wait for the next pass, and
    // indexing survives the vector reallocating.
    const std::size_t n = renderers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Renderer* r = renderers_[i];
        if (!r) continue;
        GameObject& go = r->gameObject();
        bool seen = false;
        if (r->awoken() && r->isActiveAndEnabled()) {
            // Runs before the bounds are read, so changes it makes to them count in this pass.
            r->beforeCulling(now);
            // The layer must be 0 to 31 for this shift to be valid.
            const std::uint32_t bit = 1u << static_cast<unsigned>(go.layer());
            bool any = false;
            // Skips fetching the bounds when no camera's mask includes the layer.
            for (const Frustum& f : frusta_) any |= (f.mask & bit) != 0;
            if (any) {
                const BoundingSphere b = r->worldBounds();
                for (const Frustum& f : frusta_) {
                    if ((f.mask & bit) && inside(f, b.center, b.radius)) {
                        seen = true;
                        break;
                    }
                }
            }
        }
        if (seen == r->visible_) continue;
        // Stored before the callbacks, so handlers already find the new state.
        r->visible_ = seen;
        // Inactive objects get no callbacks; their renderers just stop counting as visible.
        if (go.activeInHierarchy()) notify(go, seen);
    }

    inPass_ = false;
    compact();
}

void RenderModule::sceneUnloaded() {
    // Fog, sky and ambient belong to a scene.
    RenderSettings::reset();
}

}  // namespace engine
