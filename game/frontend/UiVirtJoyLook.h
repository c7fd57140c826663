#pragma once
#include "engine/core/Behaviour.h"

// The look stick. Statics only for now.
class UiVirtJoyLook : public engine::Behaviour {
public:
    static inline bool camMove = false;  // the look stick is held
    static inline int fadeMode = 0;      // 1 the sticks fade their colours on touch, 0 they swap
};
