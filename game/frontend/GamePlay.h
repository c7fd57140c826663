#pragma once
#include "engine/core/Behaviour.h"

// The gameplay settings page. Statics only for now.
class GamePlay : public engine::Behaviour {
public:
    static inline int ling = 0;  // language: 0 Portuguese, 1 English, 2 Spanish
    static inline int hud = 0;   // kite indicator: 1 on, 0 off
};
