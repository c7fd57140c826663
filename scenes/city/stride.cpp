#include "scenes/city/Stride.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

namespace scenes::city {

void Stride::start() {
    for (std::size_t k = 0; k < feet.size(); ++k)
        if (feet[k]) feet[k]->setLocalPosition(up[k]);
}

void Stride::plant(int foot) {
    const auto f = static_cast<std::size_t>(foot);
    const auto other = static_cast<std::size_t>(1 - foot);
    if (feet[other]) feet[other]->setLocalPosition(up[other]);
    if (feet[f]) feet[f]->setLocalPosition(down[f]);
    ++steps_;
}

void Stride::update() {
    if (!cctr) return;
    engine::Vector3 v = cctr->controllerVelocity();
    v.y = 0;
    const float speed = v.magnitude();
    if (!cctr->isGrounded() || speed < minSpeed) {
        // Standing or in the air: both feet out, so the first step after it is a fresh contact.
        for (std::size_t k = 0; k < feet.size(); ++k)
            if (feet[k]) feet[k]->setLocalPosition(up[k]);
        travelled_ = stepLength;  // the next walking frame puts a foot down at once
        return;
    }
    travelled_ += speed * engine::Time::deltaTime();
    if (travelled_ < stepLength) return;
    travelled_ -= stepLength;
    if (travelled_ > stepLength) travelled_ = 0;
    plant(next_);
    next_ = 1 - next_;
}

}  // namespace scenes::city
