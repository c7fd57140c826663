#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class NavMeshObstacle;
}

// On the car's visible body: the car is an obstacle for the pedestrians' agents only while some
// camera sees it, so the ones far away walk their routes without steering around it.
class VisibleCar : public engine::Behaviour {
public:
    engine::NavMeshObstacle* obst = nullptr;

    void onBecameVisible() override;
    void onBecameInvisible() override;
};
