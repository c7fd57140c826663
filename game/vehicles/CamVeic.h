#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class PostEffect;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

// The chase camera of the bicycle and the car. While the player rides or drives it either follows
// the vehicle on its own (swinging behind it, higher and pitched down at speed, wider in the air,
// shaking while nitro burns) or, while the vehicle camera stick is off centre and for 2 s after, lets
// the stick turn the view. A spinning probe pulls the camera in for a moment when it meets scenery,
// a hazard or a pedestrian. Outside the vehicles it only puts its rig back to rest.
//
// Rig: camB (boom) -> mouseH (yaw) -> mouseV (pitch) -> camT (arm) -> camGo[1] (follow mount),
// camGo[2] and camGo[3] (the bicycle's and the car's look mounts); camGo[0], the camera, moves
// between the mounts keeping its world pose and glides onto the one it is under.
class CamVeic : public engine::Behaviour {
public:
    // Scene references.
    engine::Camera* cam = nullptr;                 // the vehicle camera (field of view)
    engine::PostEffect* posP = nullptr;            // its post effect (blur)
    std::vector<engine::GameObject*> camTroca;     // 1 shown by TrocaCam
    std::vector<engine::GameObject*> camGo;        // 0 the camera, 1..3 its mounts
    engine::Transform* camB = nullptr;             // the boom
    engine::Transform* camT = nullptr;             // the arm
    engine::Transform* mouseH = nullptr;           // manual yaw pivot
    engine::Transform* mouseV = nullptr;           // manual pitch pivot
    engine::ui::RectTransform* joy = nullptr;      // the vehicle camera stick's knob
    // 0 the bicycle's heading, 1 its camera anchor, 2 the car's heading, 3 its camera anchor
    std::vector<engine::Transform*> tgt;
    engine::Animator* anim = nullptr;              // the rider's animator
    engine::Transform* colT = nullptr;             // the probe (carries this component's trigger)
    engine::Transform* ng = nullptr;               // spun while nitro burns
    engine::Vector2 dir{};                         // knob offset of the last manual-look frame

    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void TrocaCam();
    engine::Sequence Tremular();

    // Read-only views for tests.
    bool following() const { return foco; }
    float centredTime() const { return defT; }
    float pullIn() const { return camCol; }
    float followRate() const { return velo; }
    float pitchTarget() const { return quaX; }
    float heightTarget() const { return vecY; }
    engine::Vector2 shake() const { return {tremeX, tremeY}; }

private:
    void manualBike(float dt, float a);
    void manualCar(float dt);
    void followCommon(float dt);
    void followBike(float dt);
    void followCar(float dt);
    void mount(int k);
    void spinProbe(float dt);
    void spinNitro(float dt);
    void countPullIn(float dt);
    void blur(bool on);

    bool foco = false;   // auto-follow
    float defT = 0;      // seconds the knob has been centred
    float velo = 0;      // bike boom follow rate
    float sensi = 0;     // manual gain: the previous manual frame's duration
    float bobT = 0;      // bob clock of the bike pull-in
    float camCol = 0;    // pull-in clock
    float quaX = 0;      // auto-follow pitch target
    float vecY = 0;      // auto-follow arm height target
    float tremeX = 0, tremeY = 0;  // nitro shake offsets
};
