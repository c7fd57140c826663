#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. World matrices include the
// parent's full scale; world rotations are the product of the rotations only. World values are
// cached and recomputed lazily after a change anywhere up the chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : go_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *go_; }

    // Local pose.
    const Vector3& localPosition() const { return localPos_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRot_; }
    void setLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }
    const Vector3& localScale() const { return localScale_; }  // reads back exactly what was set
    void setLocalScale(const Vector3& s);

    // World pose.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    // Own-frame turn is q = q * Euler(e); world-frame turn is q = Euler(e) * q.
    void rotate(const Vector3& euler, Space space = Space::Self);
    void rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float angle);
    // Self moves along the own axes (rotation applied, scale not).
    void translate(const Vector3& v, Space space = Space::Self);
    void lookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void setParent(Transform* p, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // "a/b/c" relative to this transform; null when any step is missing.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    Transform* root();
    int siblingIndex() const;

    // Bumped whenever this transform's world matrix may have changed (own or ancestor change).
    std::uint64_t changeStamp() const { return stamp_; }

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();
    void markDirtyChain();
    void refresh() const;

    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPos_{};
    Quaternion localRot_{};
    Vector3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Matrix4x4 world_ = Matrix4x4::identity();
    mutable Quaternion worldRot_{};
    std::uint64_t stamp_ = 1;
};

}  // namespace engine
