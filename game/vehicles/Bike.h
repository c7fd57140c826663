#pragma once
#include "engine/core/Behaviour.h"

// The player's bicycle. Statics only for now.
class Bike : public engine::Behaviour {
public:
    static inline float acel = 0;  // forward speed, units per second
    // Drive flags, set and cleared between physics steps by the drive buttons and the keys.
    static inline bool goAcel = false;     // pedal
    static inline bool goBack = false;     // brake and reverse
    static inline bool goRight = false;    // steer right on the ground
    static inline bool goLeft = false;     // steer left on the ground
    static inline bool goPeRight = false;  // air steer right (instead of goRight while airborne)
    static inline bool goPeLeft = false;   // air steer left
    static inline bool goGrau = false;     // wheelie
    // Air timer: 0 on touching ground, 0.2 on leaving it, then counting up; grounded below 1.
    static inline float chaoCheck = 0;
};
