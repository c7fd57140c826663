#pragma once
#include "engine/core/Behaviour.h"

// The graphics settings page. Statics only for now.
class Grafico : public engine::Behaviour {
public:
    static inline int somb = 0;  // shadow preset 0..4, 0 shadows off
    static inline int efe = 0;   // effects 0/1
};
