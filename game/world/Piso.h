#pragma once
#include "engine/core/Behaviour.h"

// The player's world sensor: surfaces, footsteps, the map screen and the duel challenge zones.
class Piso : public engine::Behaviour {
public:
    static inline bool map = false;  // the map screen is open
    static inline int botX1 = 0;     // city bot whose flyer the player touched last, 0 none
};
