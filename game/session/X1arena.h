#pragma once
#include "engine/core/Behaviour.h"

// The duel referee. Statics only for now.
class X1arena : public engine::Behaviour {
public:
    static inline int x1win = 0;  // current round: 0 running, 1 won, -1 lost
    static inline int final = 0;  // duel outcome: 0 running, 1 won, -1 lost or abandoned
};
