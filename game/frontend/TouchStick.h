#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ScriptTarget.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Camera;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// One floating on-screen stick, the design all five of the game's sticks share. The component sits
// on the stick's touch area (the container itself or a larger area around it). A press moves the
// container so that its pivot is under the finger; a drag places the knob at the finger's offset
// from there, scaled by the container's size and kept inside a circle of `joystickRange` canvas units;
// the release centres the knob and sends a container that was pressed beyond the stick's return bound
// back to its home position. Each stick adds its own flags, outputs and colour rule.
//
// The knob must be a child of the container anchored at its centre: readers take its local position,
// which then equals the anchored position the stick writes.
class TouchStick : public engine::Behaviour, public engine::ui::PointerHandler, public engine::ScriptTarget {
public:
    engine::ui::RectTransform* containerRect = nullptr;
    engine::ui::RectTransform* handleRect = nullptr;  // may be unset: every knob step is skipped then
    float joystickRange = 100;                        // knob travel, canvas units
    std::vector<engine::ui::Image*> img;              // the stick's images 0 and 1
    std::vector<engine::Color> cor;                   // 0 resting; 1 and 2 held (camera sticks: 1 only)

    // From a press to its release (a finger or a script).
    bool held() const { return holds_ > 0; }
    // Where a press would put the container back on release.
    engine::Vector2 home() const { return home_; }

    void awake() override;
    // A stick that is hidden, disabled or destroyed while held lets go at once, so that no flag or
    // output it raised outlives the hold (a scene load gives no up to anybody).
    void onDisable() override;

    void onPointerDown(const engine::ui::PointerData& e) final;
    void onDrag(const engine::ui::PointerData& e) final;
    void onPointerUp(const engine::ui::PointerData& e) final;

    // Scripts: down presses at the container's pivot, drag moves that finger by screen pixels, up
    // lifts it. Down needs the stick active and enabled; drag and up need a scripted hold.
    bool scriptDown() override;
    bool scriptDrag(engine::Vector2 delta) override;
    bool scriptUp() override;

protected:
    // Fade: the move and dive sticks recolour themselves only with the stick fade setting at 0.
    // Visibility: the camera-type sticks show their held colour only with the stick visibility on.
    enum class ColourRule { Fade, Visibility };
    TouchStick(ColourRule rule, engine::Vector2 home, float range) : joystickRange(range), rule_(rule), home_(home) {}

    // The stick's own part of the press (after the container moved, before the knob is centred).
    virtual void pressFlags() {}
    // The stick's own part of the release (before the knob is centred and the return step).
    virtual void releaseFlags() {}
    // The drag value of each drag, unclamped (the sticks with an output event raise it from this).
    virtual void dragValue(engine::Vector2 /*p*/) {}
    // Strict bounds on the container's anchored position beyond which the release sends it home.
    virtual bool beyondReturnBound(engine::Vector2 anchored) const = 0;
    // Fade rule, with the stick fade setting other than 0: the held flag that others fade by.
    virtual void fadeFlag(bool /*on*/) {}

    // The knob to (0, 0).
    void SetupHandle();
    // The drag value of a screen point: its offset from the container's pivot over the container's
    // size, times 2.5. False when there is no usable container (unset, zero or negative size).
    bool ApplySizeDelta(engine::Vector2 screen, const engine::Camera* cam, engine::Vector2& p) const;
    // The value cut back to length 1 when longer (length exactly 1 stays).
    static engine::Vector2 ClampValuesToMagnitude(engine::Vector2 p);
    // Image i takes colour k; missing images or colours are skipped.
    void paint(std::size_t i, std::size_t k);

private:
    void press(engine::Vector2 screen);
    void drag(engine::Vector2 screen, const engine::Camera* cam);
    void release();

    ColourRule rule_;
    engine::Vector2 home_;
    int holds_ = 0;  // fingers (and the script) holding the stick
    bool scriptHeld_ = false;
    engine::Vector2 scriptPos_{};
};

// A stick that raises its drag value as an event: bound in the scene to the walking controller's input
// record. The value is the unclamped drag value, each axis negated when its flag is set, times the
// stick's gain; press and release raise (0, 0).
class OutputTouchStick : public TouchStick {
public:
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::ui::UiEventT<engine::Vector2> joystickOutputEvent;

    // "[out=ThirdPersonInput::move]": what the output is bound to.
    void describe(std::string& out) const override;

protected:
    using TouchStick::TouchStick;
    virtual float gain() const = 0;
    void OutputPointerEventValue(engine::Vector2 p);
    void dragValue(engine::Vector2 p) override { OutputPointerEventValue(p); }
    // Press and release both raise (0, 0): the walker stops, and a new press starts from rest.
    void pressFlags() override { joystickOutputEvent.invoke(engine::Vector2{0, 0}); }
    void releaseFlags() override { joystickOutputEvent.invoke(engine::Vector2{0, 0}); }
};
