/*
 * Drives transforms from animator parameters: one component adds rotation each frame, the other
 * sets an absolute angle.
 */
#include "engine/anim/ParamPose.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParamSpin::update() {
    if (!animator || !animator->isActiveAndEnabled()) return;
    if (gate != 0 && animator->getFloat(gate) == 0.0f) return;
    const float k = rate != 0 ? animator->getFloat(rate) : 1.0f;
    transform().rotate(axis, degreesPerSecond * k * Time::deltaTime(), Space::Self);
}

void ParamTurn::awake() { rest_ = transform().localRotation(); }

void ParamTurn::update() {
    if (!animator || !animator->isActiveAndEnabled()) return;
    // Built from the rest rotation captured in awake(), so turns don't accumulate: degrees 90 and
    // parameter 0.5 give 45 degrees.
    transform().setLocalRotation(rest_ * Quaternion::AngleAxis(degrees * animator->getFloat(param), axis));
}

}  // namespace engine
