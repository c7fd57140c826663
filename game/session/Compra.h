#pragma once
#include "engine/core/Behaviour.h"

// The shop and line upgrade. Statics only for now.
class Compra : public engine::Behaviour {
public:
    static inline bool open = false;  // the shop is live
};
