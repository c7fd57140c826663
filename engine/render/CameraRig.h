#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class Camera;
class RenderModule;

// A place the main camera can be put. Rigs are ordered by activation: each time a rig becomes
// active and enabled it takes a new, higher stamp. While a CameraRigDriver is enabled, the active rig
// with the highest stamp (the most recently activated) places the main camera each lateUpdate.
// No blending. The base rig puts the camera at its own object's pose (and field of view if set).
class CameraRig : public Component {
public:
    CameraRig() = default;

    // Field of view the rig gives the camera (<= 0: leave the camera's).
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float f) { fov_ = f; }
    // Far clip plane the rig gives the camera (<= 0: leave the camera's).
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float f) { far_ = f; }

    // Activation stamp (0 = never active). Higher is more recent.
    std::uint64_t activationStamp() const { return stamp_; }

    // Places the camera; dt is the frame's scaled time. Derived rigs compute their pose here.
    virtual void drive(Camera& camera, float dt);

protected:
    void onAttach() override;
    void onDetach() override;
    void onEffectiveChanged() override;
    // Applies the rig's field of view and far clip (when set) to the camera.
    void applyLens(Camera& camera) const;

private:
    friend class RenderModule;
    float fov_ = 0;
    float far_ = 0;
    std::uint64_t stamp_ = 0;
    RenderModule* module_ = nullptr;
};

// Follows a body from behind: yaw and pitch from the horizontal and vertical axis input values
// (degrees per unit of input, applied each frame as given: the game writes look * dt), pitch clamped,
// and the pitch eased back to its recentring value once no vertical input came for the wait time.
// The camera sits `distance` behind the pivot (follow position + height up) and looks at the pivot.
class OrbitRig : public CameraRig {
public:
    void setFollow(GameObject* body) { follow_ = body; }
    GameObject* follow() const { return follow_.get(); }

    float distance = 5.0f;
    float height = 1.6f;
    // Axis input values (written by the game each step).
    float xAxisValue = 0;
    float yAxisValue = 0;
    // Degrees per unit of axis input.
    float xSpeed = 300.0f;
    float ySpeed = 200.0f;
    float minPitch = -30.0f;
    float maxPitch = 70.0f;
    // Vertical recentring: after `recenterWaitTime` seconds without vertical input, the pitch moves to
    // `recenterPitch` at `recenterRate` (fraction per second, eased).
    bool recenterVertical = true;
    float recenterWaitTime = 1.0f;
    float recenterPitch = 10.0f;
    float recenterRate = 2.0f;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void setYawPitch(float yaw, float pitch);

    void drive(Camera& camera, float dt) override;

private:
    Handle<GameObject> follow_;
    float yaw_ = 0;
    float pitch_ = 10.0f;
    float idle_ = 0;
};

// The switch between "the live rig moves the main camera" (enabled) and "game code places the camera"
// (disabled). Only one is expected per scene; each enabled driver drives in its lateUpdate.
class CameraRigDriver : public Behaviour {
public:
    // The camera to drive; null (default) means Camera::main() at each frame.
    void setCamera(Camera* c) { camera_ = c; }
    // The rig that would place the camera now (null when none is active).
    static CameraRig* liveRig();

    void lateUpdate() override;

private:
    Handle<Camera> camera_;
};

}  // namespace engine
