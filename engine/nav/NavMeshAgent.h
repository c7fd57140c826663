#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavModule;

// Walks its object toward the destination over flat walkable ground, steering around enabled
// NavMeshObstacles on active objects. Where the scene gave the NavModule a walkable grid (NavMesh),
// the way goes over it, corner to corner, around what is not walkable; without one it is straight. Movement is in x and z only; y
// stays the object's own height, or groundHeight() when one is set. The NavModule moves every enabled
// agent on an active object once per frame at the frame's start (step 1), with that frame's scaled
// time, so the frame's physics and updates see the new position. The position is read back from the
// transform each frame: an agent disabled, moved by hand and enabled again starts from where it was put.
class NavMeshAgent : public Component {
public:
    // Sets the goal and gives the agent a path (true). Ignored (false) while not active and enabled.
    bool setDestination(const Vector3& d);
    const Vector3& destination() const { return destination_; }
    // Forgets the path; the agent stands still.
    void resetPath();
    bool hasPath() const { return hasPath_; }
    // Distance along the current route (around obstacles) to the destination; 0 without a path.
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    // Within stoppingDistance of the destination.
    bool arrived() const { return hasPath_ && remaining_ <= stoppingDistance_ + 1e-4f; }

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }
    // Degrees per second the object turns toward its direction of travel.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float a) { angularSpeed_ = a < 0 ? 0 : a; }
    // Units per second squared to reach speed; 0 means at once.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float a) { acceleration_ = a < 0 ? 0 : a; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool s) { stopped_ = s; }
    // The agent's own radius, added to the obstacles' when steering.
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r < 0 ? 0 : r; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool u) { updateRotation_ = u; }
    const std::optional<float>& groundHeight() const { return groundHeight_; }
    void setGroundHeight(std::optional<float> y) { groundHeight_ = y; }

    const Vector3& velocity() const { return velocity_; }
    // The point the agent is heading to this frame (the destination, or a detour around an obstacle).
    const Vector3& steeringTarget() const { return steering_; }

    // Puts the agent (and its object) at p at once; the path is dropped.
    void warp(const Vector3& p);

    // The corners of the current way, the destination last.
    const std::vector<Vector3>& corners() const { return corners_; }

    // One step of dt seconds (the module calls it; public for tests).
    void step(float dt);

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class NavModule;
    Vector3 destination_{};
    Vector3 velocity_{};
    Vector3 steering_{};
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float remaining_ = 0;
    float currentSpeed_ = 0;
    bool stopped_ = false;
    bool hasPath_ = false;
    bool updateRotation_ = true;
    std::optional<float> groundHeight_;
    std::vector<Vector3> corners_;
    std::size_t corner_ = 0;
    Vector3 lastPos_{};
    NavModule* module_ = nullptr;

    void plan(const Vector3& from);
    float along(const Vector3& here) const;  // from here over the corners left
};

enum class NavObstacleShape { Capsule, Box };

// Something agents walk around. Its footprint is a circle in x, z around the object's position
// (plus center): the radius for a capsule, the half-diagonal of the x, z size for a box, times the
// object's largest horizontal scale. `carving` is kept for the scene dump; it changes nothing here.
class NavMeshObstacle : public Component {
public:
    NavObstacleShape shape() const { return shape_; }
    void setShape(NavObstacleShape s) { shape_ = s; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r < 0 ? 0 : r; }
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s) { size_ = s; }
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c) { center_ = c; }
    bool carving() const { return carving_; }
    void setCarving(bool c) { carving_ = c; }

    // World footprint.
    Vector3 footprintCenter() const;
    float footprintRadius() const;

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class NavModule;
    NavObstacleShape shape_ = NavObstacleShape::Capsule;
    float radius_ = 0.5f;
    Vector3 size_{1, 1, 1};
    Vector3 center_{};
    bool carving_ = false;
    NavModule* module_ = nullptr;
};

}  // namespace engine
