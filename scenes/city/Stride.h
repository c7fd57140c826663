#pragma once
// The walking avatar's two foot points ("PeDir", "PeEsq"): small trigger spheres that the stride
// puts down into the world sensor's volume one after the other while the avatar walks on the ground,
// each contact one footstep, and lifts out of it between steps.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
}

namespace scenes::city {

class Stride : public engine::Behaviour {
public:
    engine::CharacterController* cctr = nullptr;
    std::array<engine::Transform*, 2> feet{};  // [0] right, [1] left
    std::array<engine::Vector3, 2> down{};     // local positions inside the sensor's volume
    std::array<engine::Vector3, 2> up{};       // local positions out of it
    float stepLength = 0.8f;                   // world units walked per footstep
    float minSpeed = 0.4f;                     // slower than this is standing

    int steps() const { return steps_; }

    void start() override;
    void update() override;

private:
    void plant(int foot);
    float travelled_ = 0;
    int next_ = 0;  // the foot that goes down next
    int steps_ = 0;
};

}  // namespace scenes::city
