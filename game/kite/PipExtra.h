#pragma once
#include "engine/core/Behaviour.h"

// A small follower: each frame it moves its object to the object tagged "Player"; it removes itself
// 0.1 s after the player's reach collider "AuxInv" enters its trigger volume.
class PipExtra : public engine::Behaviour {
public:
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Off();
};
