#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"

namespace engine {

class Camera;

// A camera rig that puts the main camera at its own object's position and lends it the field of
// view of a lens camera (a disabled Camera kept only for its settings, which game code eases).
// With a look target set the camera faces it, otherwise it keeps the rig's rotation. The kite,
// vehicle and inventory views are rigs of this kind; the on-foot view is an OrbitRig.
class LensRig : public CameraRig {
public:
    std::string className() const override { return "LensRig"; }

    void setLens(Camera* c);
    Camera* lens() const;
    void setLookTarget(Transform* t) { target_ = t ? &t->gameObject() : nullptr; }
    GameObject* lookTarget() const { return target_.get(); }

    // Fraction per second by which the rig glides onto its parent's origin (0: it stays where it is
    // put). A rig moved between mounts keeping its world pose thus travels to the new mount.
    float settleRate = 0;

    void drive(Camera& camera, float dt) override;

private:
    Handle<Camera> lens_;
    Handle<GameObject> target_;
};

}  // namespace engine
