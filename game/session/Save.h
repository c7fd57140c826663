#pragma once
#include "engine/core/Behaviour.h"

// City areas, wind and map limits. Statics only for now.
class Save : public engine::Behaviour {
public:
    static inline int playerArea = 0;   // city area 1..12 entered last, 0 before the first
    static inline int arena = 0;        // area-change signal
    static inline int caiu = 0;         // 1 the player touched a hazard on foot
    static inline int naAgua = 0;       // 1 inside water
    static inline int naAreia = 0;      // 1 on sand
    static inline bool x1Load = false;  // the duel area is live
};
