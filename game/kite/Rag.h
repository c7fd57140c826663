#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

// Mirrors the ragdoll switch (MovPlayer::ragDoll) onto a second set of limbs, every frame.
class Rag : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> membro;  // four limb objects
    std::vector<engine::Collider*> col;       // three colliders
    std::vector<engine::Rigidbody*> rb;       // three rigid bodies

    void update() override;
};
