#pragma once
#include "engine/core/Behaviour.h"

// Goes 0.1 s after the first contact of its object with anything.
class Destroy : public engine::Behaviour {
public:
    void onCollisionEnter(const engine::Collision& c) override;

private:
    engine::Sequence Pos();
};
