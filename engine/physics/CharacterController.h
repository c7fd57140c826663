#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Which sides the last move touched.
namespace CollisionFlags {
constexpr int None = 0;
constexpr int Sides = 1;
constexpr int Above = 2;
constexpr int Below = 4;
}  // namespace CollisionFlags

// An upright capsule moved only by move(): collide and slide against solid (non-trigger) colliders,
// climbing steps up to stepOffset and walkable slopes up to slopeLimit degrees. It is a kinematic
// member of the world: triggers report it, dynamic bodies touch it and get contact events.
// Writing the object's position teleports it. minMoveDistance is kept exactly as written; a move
// shorter than it does nothing at all (the grounded flag keeps its last value).
// Resizing the capsule keeps its pairs (it is eased continuously by the game).
class CharacterController : public Collider {
public:
    int move(const Vector3& motion);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Motion of the last move divided by the frame time it was made in.
    Vector3 controllerVelocity() const { return vel_; }

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float minMoveDistance() const { return minMove_; }
    void setMinMoveDistance(float d) { minMove_ = d; }
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float deg) { slopeLimit_ = deg; }
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float s) { stepOffset_ = s; }
    float skinWidth() const { return skin_; }
    void setSkinWidth(float s) { skin_ = s > 0.0001f ? s : 0.0001f; }
    // Off: no other body or trigger sees the controller (it leaves the world); its moves still collide.
    bool detectCollisions() const { return detect_; }
    void setDetectCollisions(bool d);

protected:
    btCollisionShape* makeShape(const Vector3& scale) const override;
    bool isController() const override { return true; }
    void onEffectiveChanged() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float minMove_ = 0.001f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skin_ = 0.01f;
    bool detect_ = true;
    bool grounded_ = false;
    int flags_ = CollisionFlags::None;
    Vector3 vel_{};
};

}  // namespace engine
