#pragma once
#include "engine/core/Object.h"
#include "game/frontend/TouchStick.h"

namespace engine {
class GameObject;
}

// The look stick: its output turns the walking camera (the walking controller's look value). It
// floats inside a large touch area, `floating`, which the zone step resizes on foot: the whole screen
// while `persoPack` is shown, a smaller area otherwise. The class also owns the three stick settings
// the controls page writes.
class UiVirtJoyLook : public OutputTouchStick {
public:
    // Stick settings; they live for the whole run.
    static inline int fadeMode = 0;      // 0 the move and dive sticks swap colours; else they fade
    static inline bool camMove = false;  // the look stick is held
    static inline int viewEye = 0;       // not 0: the camera-type sticks show their held colour
    static constexpr float kSensiStart = 30;
    static inline float sensi = kSensiStart;  // look gain, until the controls page first sets it

    engine::ui::RectTransform* floating = nullptr;  // the touch area
    engine::GameObject* persoPack = nullptr;         // shown: the area covers the whole screen

    UiVirtJoyLook() : OutputTouchStick(ColourRule::Visibility, {0, 0}, 100) {}

    // The zone step, on press and release: on foot only, resizes `floating`.
    void CheckMovAct();

protected:
    float gain() const override { return sensi; }
    void pressFlags() override;
    void releaseFlags() override;
    bool beyondReturnBound(engine::Vector2 a) const override { return a.x < -440 || a.y < -300; }
};
