/*
 * Turns collider settings into Bullet shapes and tells the PhysicsWorld when a collider joins,
 * leaves or changes. onAttach must run first, since it supplies the world that the other calls
 * use. Shape setters store the new value and go through shapeChanged, which asks for a reshape
 * only while the collider is in the world. newWorldShape builds through each type's makeShape,
 * with the object's scale made positive.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

Collider::~Collider() = default;

void Collider::onAttach() { world_ = &Runtime::current().module<PhysicsWorld>(); }

void Collider::onDetach() {
    if (world_) world_->colliderDetached(*this);
}

void Collider::onEffectiveChanged() {
    if (!world_) return;
    if (isActiveAndEnabled())
        world_->join(*this);
    else
        world_->leave(*this);
}

void Collider::shapeChanged() {
    if (world_ && inWorld_) world_->reshape(*this, false);
}

void Collider::setIsTrigger(bool t) {
    if (t == trigger_) return;
    trigger_ = t;
    shapeChanged();
}

void Collider::setCenter(const Vector3& c) {
    if (same(c, center_)) return;
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // body_ is relied on only while in the world; outside it the hierarchy is searched at each
    // call.
    if (inWorld_) return body_;
    return isController() ? nullptr : gameObject().getComponentInParent<Rigidbody>();
}

Vector3 Collider::velocity() const {
    if (isController()) return static_cast<const CharacterController*>(this)->controllerVelocity();
    // Moving triggers are measured by the world (they are not simulated by Bullet).
    if (object_ && trigger_ && body_ && world_) return world_->colliderVelocity(*this);
    if (object_) {
        // upcast gives null when the object is not a rigid body, and the attached body's velocity
        // is tried instead.
        if (const btRigidBody* rb = btRigidBody::upcast(object_)) {
            const btVector3& v = rb->getLinearVelocity();
            return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
        }
    }
    if (Rigidbody* rb = attachedRigidbody()) return rb->velocity();
    return Vector3::zero();
}

Vector3 Collider::worldCenter() const { return transform().transformPoint(center_); }

btCollisionShape* Collider::newWorldShape() const {
    const Vector3 s = transform().lossyScale();
    return makeShape({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void BoxCollider::setSize(const Vector3& s) {
    if (same(s, size_)) return;
    size_ = s;
    shapeChanged();
}

namespace {
btVector3 boxHalfExtents(const Vector3& size, const Vector3& scale) {
    // The lower limit keeps a box with a zero side from becoming flat; fabs lets negative sizes
    // through as positive ones.
    auto h = [](float v) { return std::max(std::fabs(v) * 0.5f, 1e-4f); };
    return btVector3(h(size.x * scale.x), h(size.y * scale.y), h(size.z * scale.z));
}
}  // namespace

btCollisionShape* BoxCollider::makeShape(const Vector3& scale) const { return new btBoxShape(boxHalfExtents(size_, scale)); }

bool BoxCollider::resizeShape(btCollisionShape* shape, const Vector3& scale) const {
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    // The steps of btBoxShape's constructor: the dimensions inside the default margin, then the
    // margin made safe for the size (which keeps the outer size).
    auto* box = static_cast<btBoxShape*>(shape);
    const btVector3 half = boxHalfExtents(size_, scale);
    // The margin goes first because btBoxShape's setMargin shifts the stored dimensions, which the
    // next call overwrites. A half size of 0.5 is stored as 0.46 plus the 0.04 margin.
    box->setMargin(CONVEX_DISTANCE_MARGIN);
    box->setImplicitShapeDimensions(half - btVector3(CONVEX_DISTANCE_MARGIN, CONVEX_DISTANCE_MARGIN, CONVEX_DISTANCE_MARGIN));
    box->setSafeMargin(half);
    return true;
}

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

btCollisionShape* SphereCollider::makeShape(const Vector3& scale) const {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return new btSphereShape(std::max(std::fabs(radius_) * s, 1e-4f));
}

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setAxis(int a) {
    // Clamped before the comparison, so asking for 5 when the axis is 2 changes nothing.
    a = a < 0 ? 0 : (a > 2 ? 2 : a);
    if (a == axis_) return;
    axis_ = a;
    shapeChanged();
}

btCollisionShape* CapsuleCollider::makeShape(const Vector3& scale) const {
    float sa = std::fabs(scale[axis_]);
    float sr = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis_) sr = std::max(sr, std::fabs(scale[i]));
    float r = std::max(std::fabs(radius_) * sr, 1e-4f);
    // Length follows the axis scale and radius the larger of the other two: radius 0.5 and height
    // 2 along y at scale (1, 3, 2) give r = 1 and cyl = 6 - 2 = 4. A height under two radii leaves
    // a sphere.
    float cyl = std::max(std::fabs(height_) * sa - 2 * r, 0.0f);
    if (axis_ == 0) return new btCapsuleShapeX(r, cyl);
    if (axis_ == 2) return new btCapsuleShapeZ(r, cyl);
    return new btCapsuleShape(r, cyl);
}

}  // namespace engine
