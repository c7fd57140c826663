#pragma once
#include "engine/core/Behaviour.h"

// The player's car. Statics only for now.
class Car : public engine::Behaviour {
public:
    static inline int stockNitro = 0;  // nitro charges
    static inline int colCarOut = 0;   // 1 after a traffic-car impact threw the driver out
    static inline float acel = 0;      // forward speed, units per second; negative reversing
    // Drive flags, set and cleared between physics steps by the drive buttons and the keys.
    static inline bool goAcel = false;   // throttle
    static inline bool goBack = false;   // brake and reverse
    static inline bool goRight = false;  // steer right
    static inline bool goLeft = false;   // steer left
};
