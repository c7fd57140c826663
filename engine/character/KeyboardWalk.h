#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class ThirdPersonInput;

// Walking from the keyboard: W, A, S and D (and the arrow keys) write the walking controller's move
// value every frame while any of them is held, one unit per axis (x right, y forward; opposite keys
// cancel), or `slowAmount` per axis while Shift is held. When the keys all come up it writes (0, 0)
// once, and only if the value still holds what it wrote last: a touch stick that took over the value
// meanwhile keeps it, so the keys and a stick never fight over it.
//
// Space pressed asks the walker for a jump (the controller jumps only from the ground).
//
// It does nothing without a keyboard or while a text field suppresses the keys. Disabling it lets go
// the same way; the game disables it where these keys mean something else.
class KeyboardWalk : public Behaviour {
public:
    std::string className() const override { return "KeyboardWalk"; }
    void describe(std::string& out) const override;

    Handle<ThirdPersonInput> input;  // unset: the object's own record at awake
    float amount = 1;                // per axis: a stick pushed to its rim
    float slowAmount = 0.5f;         // per axis while Shift is held

    // The keys are held and the move value is this component's.
    bool walking() const { return wrote_; }

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void letGo();

    bool wrote_ = false;
    Vector2 last_{};
};

}  // namespace engine
