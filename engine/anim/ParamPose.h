#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Animator;

// Where an authored clip would move a part from the animator's parameters, these move it by rule:
// a spin at a rate (a pedal crank, a wheel) or a turn to an angle (a handlebar). They run in the
// frame step while their animator is enabled, and leave the part where it is otherwise.

// Turns the transform about its own `axis` at degreesPerSecond times the float parameter `rate`
// (1 when 0), while the int or bool parameter `gate` is not 0 (always when gate is 0).
class ParamSpin : public Behaviour {
public:
    std::string className() const override { return "ParamSpin"; }
    Animator* animator = nullptr;
    std::uint32_t gate = 0;
    std::uint32_t rate = 0;
    Vector3 axis{1, 0, 0};
    float degreesPerSecond = 360;

    void update() override;
};

// Holds the transform at its rest rotation turned about its own `axis` by degrees times the float
// parameter `param` (so -1..1 turns it -degrees..degrees).
class ParamTurn : public Behaviour {
public:
    std::string className() const override { return "ParamTurn"; }
    Animator* animator = nullptr;
    std::uint32_t param = 0;
    Vector3 axis{0, 1, 0};
    float degrees = 30;

    void awake() override;
    void update() override;

private:
    Quaternion rest_{};
};

}  // namespace engine
