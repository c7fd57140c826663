/*
 * Turns the input record into one capsule move per step. The stick vector is clamped and rotated
 * into the view's flat heading, the vertical speed is carried from step to step in vy_, and both
 * go to the capsule as a single motion. The animator is told last, from the state after the move.
 */
#include "engine/character/ThirdPersonController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"

namespace engine {

namespace {
constexpr std::uint32_t kGroundedId = Animator::hash("Grounded");
constexpr std::uint32_t kSpeedId = Animator::hash("Speed");
}  // namespace

std::uint32_t ThirdPersonController::groundedId() { return kGroundedId; }
std::uint32_t ThirdPersonController::speedId() { return kSpeedId; }

void ThirdPersonController::awake() {
    if (!controller) controller = gameObject().getComponent<CharacterController>();
    if (!input) input = gameObject().getComponent<ThirdPersonInput>();
    if (!animator) animator = gameObject().getComponent<Animator>();
    if (animator) animator->setBool(kGroundedId, true);
}

void ThirdPersonController::onDisable() {
    // Drops the fall speed, so that enabling again starts from rest.
    vy_ = 0;
    if (animator) animator->setFloat(kSpeedId, 0);
}

void ThirdPersonController::fixedUpdate() {
    if (!controller || !controller->isActiveAndEnabled()) return;
    const float dt = Time::deltaTime();
    Vector2 in = input ? input->move : Vector2{};
    float mag = std::sqrt(in.x * in.x + in.y * in.y);
    // A diagonal push of (1, 1) has length 1.41 and becomes (0.71, 0.71), no faster than straight
    // ahead.
    if (mag > 1) in = {in.x / mag, in.y / mag}, mag = 1;

    // Heading of the view, flattened: pushing forward walks away from the camera.
    Vector3 fwd = view ? view->forward() : transform().forward();
    fwd.y = 0;
    // A view looking straight down has no flat heading left; world forward stands in, since a zero
    // vector cannot be normalised.
    if (fwd.sqrMagnitude() < 1e-8f) fwd = Vector3::forward();
    fwd = fwd.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), fwd);
    Vector3 dir = fwd * in.y + right * in.x;

    const bool sprinting = input && input->sprint && mag > 0;
    const float speed = mag * (sprinting ? sprintSpeed : walkSpeed);

    if (controller->isGrounded()) {
        vy_ = -1.0f;  // keeps the capsule pressed to the ground so the grounded test holds
        if (input && input->jump) {
            vy_ = jumpSpeed;
            // A request made in the air stays set until the first grounded step.
            input->jump = false;
        }
    } else {
        // With the defaults the jump speed of 5 is used up after 0.25 s.
        vy_ += gravity * dt;
    }

    if (mag > 0.01f) {
        Quaternion target = Quaternion::LookRotation(dir.normalized(), Vector3::up());
        // At a step of 0.02 s the default rate covers a fifth of the remaining turn.
        transform().setRotation(Quaternion::Slerp(transform().rotation(), target, turnRate * dt));
    }
    Vector3 motion = dir * (speed * dt);
    motion.y = vy_ * dt;
    controller->move(motion);

    if (animator) {
        animator->setBool(kGroundedId, controller->isGrounded());
        animator->setFloat(kSpeedId, mag < 0.01f ? 0.0f : (sprinting ? 2.0f : 1.0f));
    }
}

}  // namespace engine
