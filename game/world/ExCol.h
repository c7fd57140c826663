#pragma once
#include "engine/core/Behaviour.h"

// The avatar's scenery and zone sensor. Statics only for now.
class ExCol : public engine::Behaviour {
public:
    static inline int marPos = 0;   // sea stretch the player is in, 0 outside
    static inline int trCar = 0;    // 1 inside the traffic-off zone
    static inline int proArea = 0;  // duel opponent spawn zone entered last
};
