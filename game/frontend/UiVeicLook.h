#pragma once
#include "game/frontend/TouchStick.h"

// The vehicle camera stick: the vehicle camera turns by its knob's local position.
class UiVeicLook : public TouchStick {
public:
    UiVeicLook() : TouchStick(ColourRule::Visibility, {450, 0}, 100) {}

protected:
    bool beyondReturnBound(engine::Vector2 a) const override;
};
