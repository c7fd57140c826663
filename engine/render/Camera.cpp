/*
 * Converts points between world, viewport and screen space for a camera and builds the matching
 * matrices. Screen conversions chain through viewport space, and both directions use the same
 * aspect, so a point that goes out and back returns to its place. The pixel rectangle ties this to
 * the target: it is derived from the normalised rectangle and the target size on demand, so a
 * resized screen needs no update call. Attaching registers the camera with the render module,
 * whose list the main camera search walks.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Depth used instead of an exact zero, so a point in the camera's plane maps far off screen, not to NaN.
constexpr float tinyDepth = 1e-6f;
}  // namespace

void Camera::setRect(const ViewRect& r) {
    // Clips the two corners rather than the size, so cutting the left edge also shortens the
    // width: x = -0.25 with width 0.5 gives corners 0 and 0.25, hence width 0.25.
    const float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    const float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    rect_ = {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

void Camera::setTargetTexture(const Tag& name, int width, int height) {
    target_ = name;
    targetW_ = width > 0 ? width : 0;
    targetH_ = height > 0 ? height : 0;
}

// The stored size counts just while a texture is named; with an empty name it is ignored.
int Camera::targetWidth() const { return target_.empty() ? Screen::width() : targetW_; }
int Camera::targetHeight() const { return target_.empty() ? Screen::height() : targetH_; }

void Camera::pixelRect(int& x, int& y, int& w, int& h) const {
    const float tw = static_cast<float>(targetWidth()), th = static_cast<float>(targetHeight());
    x = static_cast<int>(std::lround(rect_.x * tw));
    y = static_cast<int>(std::lround(rect_.y * th));
    // Rounds the far edge and subtracts, instead of rounding the width, so neighbouring rectangles
    // meet without gap or overlap. On a target 5 wide, two halves get 3 and 2 pixels; rounding
    // each width would give 3 and 3.
    w = static_cast<int>(std::lround((rect_.x + rect_.width) * tw)) - x;
    h = static_cast<int>(std::lround((rect_.y + rect_.height) * th)) - y;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    const int w = pixelWidth(), h = pixelHeight();
    // An empty rectangle yields 1, which keeps the divisions by aspect elsewhere finite.
    return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const {
    int x, y, w, h;
    pixelRect(x, y, w, h);
    return w;
}
int Camera::pixelHeight() const {
    int x, y, w, h;
    pixelRect(x, y, w, h);
    return h;
}

Vector3 Camera::toEye(const Vector3& world) const {
    const Transform& t = transform();
    return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector3 e = toEye(world);
    const float a = aspect();
    if (ortho_) {
        const float h = orthoSize_ != 0 ? orthoSize_ : tinyDepth;
        return {0.5f + 0.5f * e.x / (h * a), 0.5f + 0.5f * e.y / h, e.z};
    }
    const float tanY = std::tan(fov_ * 0.5f * Mathf::Deg2Rad);
    // Just the divisor is nudged away from zero, keeping its sign; the returned z stays the true
    // eye depth. With a 90 degree field of view and aspect 1, eye point (1, 0, 2) lands at x = 0.5
    // + 0.5 * 1 / 2 = 0.75.
    float z = e.z;
    if (std::fabs(z) < tinyDepth) z = z < 0 ? -tinyDepth : tinyDepth;
    return {0.5f + 0.5f * e.x / (z * tanY * a), 0.5f + 0.5f * e.y / (z * tanY), e.z};
}

Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
    int x, y, w, h;
    pixelRect(x, y, w, h);
    return {static_cast<float>(x) + v.x * static_cast<float>(w), static_cast<float>(y) + v.y * static_cast<float>(h), v.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
    int x, y, w, h;
    pixelRect(x, y, w, h);
    // An empty rectangle divides by 1 instead of 0.
    const float fw = static_cast<float>(w > 0 ? w : 1), fh = static_cast<float>(h > 0 ? h : 1);
    return {(s.x - static_cast<float>(x)) / fw, (s.y - static_cast<float>(y)) / fh, s.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
    const float a = aspect();
    Vector3 e;
    if (ortho_) {
        e = {(2 * v.x - 1) * orthoSize_ * a, (2 * v.y - 1) * orthoSize_, v.z};
    } else {
        const float tanY = std::tan(fov_ * 0.5f * Mathf::Deg2Rad);
        // Undoes the perspective divide by multiplying by depth, so z = 0 collapses any x, y onto
        // the camera's position.
        e = {(2 * v.x - 1) * tanY * a * v.z, (2 * v.y - 1) * tanY * v.z, v.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * e;
}

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

ViewRay Camera::viewportPointToRay(const Vector3& v) const {
    // The caller's z is ignored; the ray starts on the near plane.
    const Vector3 origin = viewportToWorldPoint({v.x, v.y, near_});
    if (ortho_) return {origin, transform().forward()};
    Vector3 dir = origin - transform().position();
    // With a near plane at or almost at zero the origin coincides with the camera and gives no
    // direction, so forward stands in.
    if (dir.sqrMagnitude() < 1e-12f) dir = transform().forward();
    return {origin, dir.normalized()};
}

ViewRay Camera::screenPointToRay(const Vector3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (ortho_) return Matrix4x4::Ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, near_, far_);
    return Matrix4x4::Perspective(fov_, a, near_, far_);
}

Camera* Camera::main() {
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return nullptr;
    RenderModule* m = rt->findModule<RenderModule>();
    if (!m) return nullptr;
    static const Tag mainTag("MainCamera");
    Camera* best = nullptr;
    for (Camera* c : m->cameras()) {
        // Slots can be null while a visibility pass is running, because removal then leaves holes.
        if (!c || !c->awoken() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag(mainTag)) return c;
        // Strictly greater, so on equal depth the camera earlier in the list stays.
        if (!best || c->depth_ > best->depth_) best = c;
    }
    return best;
}

void Camera::onAttach() {
    module_ = &Runtime::current().module<RenderModule>();
    module_->add(*this);
}

void Camera::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

}  // namespace engine
