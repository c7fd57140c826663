#pragma once
#include "engine/core/Behaviour.h"

// The duel challenge and the opponent's look. Statics only for now.
class ProAi : public engine::Behaviour {
public:
    static inline int x1 = 0;  // 1 while the duel opponent duels
};
