#pragma once
#include "engine/core/Behaviour.h"

// Road traffic. Statics only for now.
class Carros : public engine::Behaviour {
public:
    static inline int horn = 0;  // traffic car 1..4 whose horn should sound, 0 none
};
