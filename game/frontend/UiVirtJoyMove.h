#pragma once
#include "game/frontend/TouchStick.h"

// The move stick: its output walks the player (the walking controller's move value). Held, it swaps
// to its held colours, or with the stick fade setting on raises MovPlayer::fadeMove for the player
// mode director to fade its images.
class UiVirtJoyMove : public OutputTouchStick {
public:
    float magnitudeMultiplier = 1;

    UiVirtJoyMove() : OutputTouchStick(ColourRule::Fade, {180, 190}, 50) {}

    // A scene button: shows the stick at home as if held, until its next release.
    void TesteCtr();

protected:
    float gain() const override { return magnitudeMultiplier; }
    bool beyondReturnBound(engine::Vector2 a) const override { return a.x > 620 || a.y > 620; }
    void fadeFlag(bool on) override;
};
