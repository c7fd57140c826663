#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Animator;
class CharacterController;
class ThirdPersonInput;
class Transform;

// Walks a character through its CharacterController from a ThirdPersonInput, once per physics step:
// the move input is taken relative to the view's heading (the camera transform if one is set, else
// the character's own), the character turns toward where it walks, the sprint flag switches to the
// sprint speed, a jump leaves the ground only from the ground, and gravity pulls while airborne.
// It feeds the animator the bool "Grounded" and the float "Speed" (0 still, 1 walking, 2 sprinting),
// from which the scene's state list derives the "InAir" state.
//
// Disabling it stops the walking entirely (no gravity either): the game disables it whenever the
// character must stand still (flying a kite, riding, cinematic views). The controller's own
// minimum move distance still applies, so a minimum of 1 freezes short walking moves.
class ThirdPersonController : public Behaviour {
public:
    std::string className() const override { return "ThirdPersonController"; }

    // Parameter ids written on the animator.
    static std::uint32_t groundedId();
    static std::uint32_t speedId();

    CharacterController* controller = nullptr;
    ThirdPersonInput* input = nullptr;
    Animator* animator = nullptr;
    Transform* view = nullptr;  // heading reference for the inputs (the camera), optional

    float walkSpeed = 2.5f;
    float sprintSpeed = 5.0f;
    float jumpSpeed = 5.0f;
    float gravity = -20.0f;
    float turnRate = 10.0f;  // fraction per second toward the walking direction

    float verticalSpeed() const { return vy_; }

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    float vy_ = 0;
};

}  // namespace engine
