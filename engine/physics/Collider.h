#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;

// One point of a touching pair, as seen from the collider that receives the event: the normal
// points from the other collider toward this one; separation is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Argument of onCollisionEnter/Exit: the other collider, its object, the velocity of the receiving
// side relative to the other side, and the touching points (empty on exit).
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

// A shape in the physics world. Its pose is the object's world pose with the centre offset through
// the full transform matrix; its size scales with the object's lossy scale. Colliders on an object
// or its descendants belong to the nearest Rigidbody on the object or an ancestor.
//
// Disabling it, deactivating its object or changing its shape (size, radius, center, trigger flag)
// ends its pairs without exit events; once it is back, overlaps begin again with fresh enters.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool t);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);

    // A swept collider is tested along its whole motion between two physics steps (the rigid screw
    // motion from the last step's pose to the current one), so an object turned or moved far in one
    // frame, like a clock arm at a low frame rate, cannot jump over a volume. Pairs touched only on
    // the way give an enter and an exit in that step. Leave it off for anything that teleports:
    // a swept teleport would brush everything on its way.
    bool sweptMotion() const { return swept_; }
    void setSweptMotion(bool s) { swept_ = s; }

    // The nearest Rigidbody on this object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    // Linear velocity of the body (or controller) this collider moves with; zero for static ones.
    Vector3 velocity() const;

    // World pose and world-scaled shape as the physics world sees it (after the last sync).
    Vector3 worldCenter() const;
    // A new Bullet shape as the world would build it now (the size at the object's world scale),
    // owned by the caller: for tools that mirror the world on Bullet, such as the benchmarks.
    btCollisionShape* newWorldShape() const;

protected:
    void onAttach() override;
    void onDetach() override;
    void onEffectiveChanged() override;
    // The shape changed: leave the world and join again, silently ending the pairs.
    void shapeChanged();
    // A new Bullet shape for the given absolute world scale.
    virtual btCollisionShape* makeShape(const Vector3& scale) const = 0;
    // The shape made by makeShape brought to another scale in place, as makeShape would build it;
    // false when this kind of shape cannot be (a new one is made then).
    virtual bool resizeShape(btCollisionShape* /*shape*/, const Vector3& /*scale*/) const { return false; }
    virtual bool isController() const { return false; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    friend class CharacterController;

    PhysicsWorld* world_ = nullptr;
    Vector3 center_{};
    bool trigger_ = false;
    bool swept_ = false;

    // Bookkeeping of the world.
    bool inWorld_ = false;
    std::uint32_t slot_ = 0;              // index in the world's collider list
    Rigidbody* body_ = nullptr;           // owner body while in the world
    int part_ = -1;                       // child index in a dynamic body's compound, or -1
    btCollisionObject* object_ = nullptr; // own collision object (not used for compound parts)
    btCollisionShape* shape_ = nullptr;
    std::uint64_t syncedStamp_ = 0;
    Vector3 syncedScale_{1, 1, 1};
    int syncedLayer_ = 0;
    Vector3 prevPos_{};   // shape pose at the last step, for swept colliders
    Quaternion prevRot_{};
    bool hasPrev_ = false;
};

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

protected:
    btCollisionShape* makeShape(const Vector3& scale) const override;
    bool resizeShape(btCollisionShape* shape, const Vector3& scale) const override;

private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    btCollisionShape* makeShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

// Capsule along axis 0 (x), 1 (y) or 2 (z); height is the total length including the caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int axis() const { return axis_; }
    void setAxis(int a);

protected:
    btCollisionShape* makeShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

}  // namespace engine
