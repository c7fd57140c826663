#pragma once
#include "game/frontend/TouchStick.h"

// The dive stick of the kite: held, it asks the kite rod for a dive (Eixo::desb), whose direction the
// rod reads from the knob's local position. It raises no output event.
class UiDesbic : public TouchStick {
public:
    // The stick is held, whatever the fade setting: the keyboard must not end a dive it holds.
    static inline bool pressed = false;

    UiDesbic() : TouchStick(ColourRule::Fade, {-120, 20}, 100) {}

    void onDisable() override;

protected:
    void pressFlags() override;
    void releaseFlags() override;
    bool beyondReturnBound(engine::Vector2 a) const override { return a.x > 400 || a.y > 190; }
    void fadeFlag(bool on) override;
};
