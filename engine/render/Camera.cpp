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

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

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
    float z = e.z;
    if (std::fabs(z) < tinyDepth) z = z < 0 ? -tinyDepth : tinyDepth;
    return {0.5f + 0.5f * e.x / (z * tanY * a), 0.5f + 0.5f * e.y / (z * tanY), e.z};
}

Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
    const float w = static_cast<float>(pixelWidth() > 0 ? pixelWidth() : 1);
    const float h = static_cast<float>(pixelHeight() > 0 ? pixelHeight() : 1);
    return {s.x / w, s.y / h, s.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
    const float a = aspect();
    Vector3 e;
    if (ortho_) {
        e = {(2 * v.x - 1) * orthoSize_ * a, (2 * v.y - 1) * orthoSize_, v.z};
    } else {
        const float tanY = std::tan(fov_ * 0.5f * Mathf::Deg2Rad);
        e = {(2 * v.x - 1) * tanY * a * v.z, (2 * v.y - 1) * tanY * v.z, v.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * e;
}

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

ViewRay Camera::viewportPointToRay(const Vector3& v) const {
    const Vector3 origin = viewportToWorldPoint({v.x, v.y, near_});
    if (ortho_) return {origin, transform().forward()};
    Vector3 dir = origin - transform().position();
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
        if (!c || !c->awoken() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag(mainTag)) return c;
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
