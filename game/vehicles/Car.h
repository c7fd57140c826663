#pragma once
#include "engine/core/Behaviour.h"

// The player's car. Statics only for now.
class Car : public engine::Behaviour {
public:
    static inline int stockNitro = 0;  // nitro charges
    static inline int colCarOut = 0;   // 1 after a traffic-car impact threw the driver out
};
