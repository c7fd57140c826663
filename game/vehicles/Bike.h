#pragma once
#include "engine/core/Behaviour.h"

// The player's bicycle. Statics only for now.
class Bike : public engine::Behaviour {
public:
    static inline float acel = 0;  // forward speed, units per second
};
