#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// A constant drift along the world axes: puffs that rise, bits that blow away.
class Movement : public engine::Behaviour {
public:
    engine::Vector3 movementVector{};  // units per second

    void update() override;
};
