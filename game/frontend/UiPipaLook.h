#pragma once
#include "game/frontend/TouchStick.h"

// The kite camera stick: the kite camera turns by its knob's local position, and a knob at exactly
// (0, 0) lets the view ease back to the wind. Only a press far down the screen sends it home.
class UiPipaLook : public TouchStick {
public:
    UiPipaLook() : TouchStick(ColourRule::Visibility, {390, 0}, 100) {}

protected:
    bool beyondReturnBound(engine::Vector2 a) const override;
};
