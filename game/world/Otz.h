#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

// An animator that runs only while its object is seen by some camera.
class Otz : public engine::Behaviour {
public:
    engine::Animator* anim = nullptr;

    void onBecameVisible() override;
    void onBecameInvisible() override;
};
