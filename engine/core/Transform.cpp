/*
 * Keeps each object's pose as local values and derives the world matrix and rotation from them on
 * demand. Setters store a local value and mark the subtree dirty; world readers go through
 * refresh(), which brings the ancestors up to date first. World-space setters convert through the
 * parent's world pose into local values, so a pose is stored in one form only. Reparenting changes
 * the links first and then uses those same setters to restore the world pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all transforms, so each new stamp is higher than any given out before; the first is 2,
// above the initial stamp_ of 1.
std::uint64_t g_stamp = 1;
}

void Transform::markDirty() {
    // Invariant: a dirty transform has only dirty descendants (cleaning a child cleans its
    // ancestors first), so the walk can stop at a node that is already dirty.
    if (dirty_) {
        stamp_ = ++g_stamp;
        return;
    }
    dirty_ = true;
    stamp_ = ++g_stamp;
    for (Transform* c : children_) c->markDirtyChain();
}

void Transform::markDirtyChain() {
    if (dirty_) return;
    dirty_ = true;
    stamp_ = ++g_stamp;
    for (Transform* c : children_) c->markDirtyChain();
}

void Transform::refresh() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPos_, localRot_, localScale_);
    if (parent_) {
        // This call refreshes the parent before this node turns clean, which upholds the invariant
        // markDirty() relies on.
        world_ = parent_->localToWorldMatrix() * local;
        // Composed from rotations alone, because a scaled matrix would distort it; normalizing
        // keeps rounding errors from building up down a deep chain.
        worldRot_ = (parent_->rotation() * localRot_).normalized();
    } else {
        world_ = local;
        worldRot_ = localRot_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPos_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
    localRot_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRot_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies scales axis by axis and ignores rotations in between: a local scale of 2 under a
    // parent of 3 gives 6.
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::setPosition(const Vector3& p) {
    if (parent_)
        localPos_ = parent_->inverseTransformPoint(p);
    else
        localPos_ = p;
    markDirty();
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    if (parent_)
        localRot_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    else
        localRot_ = q.normalized();
    markDirty();
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
    // Parents with a zero scale have no inverse; such an object keeps its local position at the origin.
    return localToWorldMatrix().inverse().multiplyPoint3x4(p);
}

void Transform::rotate(const Vector3& euler, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRot_ * Quaternion::Euler(euler));
    else
        setRotation(Quaternion::Euler(euler) * rotation());
}

void Transform::rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRot_ * Quaternion::AngleAxis(angle, axis));
    else
        setRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    // The offset from the pivot is turned and added back: with the pivot at x = 1, an object at x
    // = 3 turned 180 degrees about the z axis lands at x = -1.
    setPosition(point + q * (p - point));
    setRotation(q * rotation());
}

void Transform::translate(const Vector3& v, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * v);
    else
        setPosition(position() + v);
}

void Transform::lookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 f = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the current rotation stays.
    if (f.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(f, up));
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform itself, so a transform counts as its own child; setParent() relies
    // on that to refuse itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part needs its own case: npos + 1 wraps to 0, and substr(0) would return the
        // same path forever.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both act as "a/b", and an empty path
        // returns this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name wins and the search never backtracks, so a later sibling
        // of the same name is not tried.
        for (Transform* c : cur->children_)
            if (c->go_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::setParent(Transform* p, bool keepWorld) {
    if (p == parent_) return;
    if (p && p->isChildOf(*this)) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Must be read before the links change, since all three are computed through the old parent.
    if (keepWorld) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    dirty_ = false;  // force the walk below to mark the whole subtree
    markDirty();
    if (keepWorld) {
        // From here the setters convert through the new parent; without keepWorld the local values
        // stay and the object moves with its new frame.
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; on an axis where the
        // parent's scale is 0, the world value is used undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        Vector3 ls{div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        if (!(ls == localScale_)) setLocalScale(ls);
    }
    go_->parentChanged();
}

}  // namespace engine
