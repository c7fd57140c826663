#pragma once
#include "engine/core/Behaviour.h"

// A coin to pick up: the player's reach collider entering it pays 1 (each entry pays, even twice
// within the moment before it goes), and it goes 0.1 s later.
class RandBonus : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Pos();
};
