#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// The walking controller's input record: what the sticks, keys or game code ask the walker to do
// this step. Game code reads and writes it directly (zeroing it under a pause, setting the sprint
// flag from a stick pushed to its rim); the controller only reads it.
class ThirdPersonInput : public Component {
public:
    std::string className() const override { return "ThirdPersonInput"; }
    void describe(std::string& out) const override;

    Vector2 move{};  // x: strafe right, y: forward; each in [-1, 1]
    Vector2 look{};  // x: turn right, y: look up
    bool sprint = false;
    bool jump = false;  // consumed by the controller when it jumps

    // The jump button: asks for a jump at the controller's next step.
    void Jump() { jump = true; }
};

}  // namespace engine
