#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class BoxCollider;
class Cloth;
class ThirdPersonInput;
class Transform;
}  // namespace engine

// Blows the avatar's cloth by heading and speed. It sits on the clothes' renderer (for its
// visibility) with its trigger box: each time the box enters the ground or a wall the wind is set
// anew, and the HUD pulses the box size about once a second so that it re-enters.
class Roupa : public engine::Behaviour {
public:
    static inline bool vejo = false;  // the clothes are visible and their cloth runs

    engine::Transform* eu = nullptr;  // the avatar
    engine::Cloth* roupa = nullptr;
    engine::ThirdPersonInput* inp = nullptr;
    engine::BoxCollider* coli = nullptr;

    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(engine::Collider& other) override;
};
