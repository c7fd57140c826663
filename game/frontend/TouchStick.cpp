/*
 * Turns pointer events, real or scripted, into a knob position and a drag value. Press, drag and
 * release run in a fixed order here, and the derived sticks hook in their flags, outputs and
 * bounds. `holds_` gates the flow: drags and ups count only while it is above zero. Scripted input
 * goes through the same handlers as a finger, so both follow the same rules.
 */
#include "game/frontend/TouchStick.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/UiVirtJoyLook.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {
// Scripted fingers use an id no real pointer has.
constexpr int kScriptPointer = -100;
}  // namespace

void TouchStick::awake() {
    paint(0, 0);
    paint(1, 0);
    SetupHandle();
}

// The whole count is dropped at once, so an up arriving later finds zero and does not release a
// second time.
void TouchStick::onDisable() {
    if (holds_ == 0) return;
    holds_ = 0;
    scriptHeld_ = false;
    release();
}

void TouchStick::SetupHandle() {
    if (handleRect) handleRect->setAnchoredPosition(Vector2{0, 0});
}

// With a container 200 wide, a point 40 right of the pivot gives 40 / 200 * 2.5 = 0.5. Length 1 is
// reached at 0.4 of the size.
bool TouchStick::ApplySizeDelta(Vector2 screen, const engine::Camera* cam, Vector2& p) const {
    if (!containerRect) return false;
    const Vector2 size = containerRect->size();
    // A collapsed container would divide by zero and hand NaN to the walker and the knob.
    if (!(size.x > 0) || !(size.y > 0)) return false;
    Vector2 local;
    if (!RectTransform::screenPointToLocalPointInRectangle(*containerRect, screen, cam, local)) return false;
    p = Vector2{local.x / size.x * 2.5f, local.y / size.y * 2.5f};
    return true;
}

// Dividing only above length 1 keeps a zero vector away from the division.
Vector2 TouchStick::ClampValuesToMagnitude(Vector2 p) {
    const float sq = p.x * p.x + p.y * p.y;
    if (sq > 1) {
        const float m = std::sqrt(sq);
        return Vector2{p.x / m, p.y / m};
    }
    return p;
}

void TouchStick::paint(std::size_t i, std::size_t k) {
    if (i < img.size() && img[i] && k < cor.size()) img[i]->setColor(cor[k]);
}

// The container moves first because later drags are measured from its pivot. The screen point is
// used directly as a world position, and `scriptDown` relies on the same equality when it reads
// the pivot back.
void TouchStick::press(Vector2 screen) {
    if (containerRect) containerRect->setWorldPosition(Vector3{screen.x, screen.y, 0});
    pressFlags();
    SetupHandle();
    if (rule_ == ColourRule::Fade) {
        if (UiVirtJoyLook::fadeMode == 0) {
            paint(0, 1);
            paint(1, 2);
        } else {
            fadeFlag(true);
        }
    } else {
        const std::size_t k = UiVirtJoyLook::viewEye != 0 ? 1 : 0;
        paint(0, k);
        paint(1, k);
    }
}

// The knob gets the clamped value and the hook the raw one: for p = (3, 4) and a range of 100 the
// knob stands at (60, 80), while `dragValue` receives (3, 4).
void TouchStick::drag(Vector2 screen, const engine::Camera* cam) {
    Vector2 p;
    if (!ApplySizeDelta(screen, cam, p)) return;
    const Vector2 c = ClampValuesToMagnitude(p);
    if (handleRect) handleRect->setAnchoredPosition(Vector2{c.x * joystickRange, c.y * joystickRange});
    dragValue(p);
}

void TouchStick::release() {
    releaseFlags();
    if (rule_ == ColourRule::Visibility) {
        paint(0, 0);
        paint(1, 0);
    }
    SetupHandle();
    if (containerRect && beyondReturnBound(containerRect->anchoredPosition())) {
        containerRect->setAnchoredPosition(home_);
        SetupHandle();
    }
    if (rule_ == ColourRule::Fade) {
        if (UiVirtJoyLook::fadeMode == 0) {
            paint(0, 0);
            paint(1, 0);
        } else {
            fadeFlag(false);
        }
    }
}

void TouchStick::onPointerDown(const engine::ui::PointerData& e) {
    ++holds_;
    press(e.position);
}

void TouchStick::onDrag(const engine::ui::PointerData& e) {
    if (holds_ > 0) drag(e.position, e.pressEventCamera);
}

void TouchStick::onPointerUp(const engine::ui::PointerData&) {
    // Nothing to do when the stick already let go (it was hidden while held).
    if (holds_ == 0) return;
    --holds_;
    release();
}

// Pressing at the pivot's own position leaves the container where it stands, so the drags that
// follow start from a zero offset.
bool TouchStick::scriptDown() {
    if (!isActiveAndEnabled() || !containerRect || scriptHeld_) return false;
    const Vector3 w = containerRect->worldPosition();
    scriptPos_ = Vector2{w.x, w.y};
    scriptHeld_ = true;
    engine::ui::PointerData e;
    e.pointerId = kScriptPointer;
    e.position = e.pressPosition = scriptPos_;
    onPointerDown(e);
    return true;
}

// The steps are summed because `onDrag` works from an absolute position, not from the delta.
bool TouchStick::scriptDrag(Vector2 delta) {
    if (!scriptHeld_) return false;
    scriptPos_ = scriptPos_ + delta;
    engine::ui::PointerData e;
    e.pointerId = kScriptPointer;
    e.position = scriptPos_;
    e.delta = delta;
    onDrag(e);
    return true;
}

// False also after the stick was disabled during the hold, since `onDisable` has already ended it.
bool TouchStick::scriptUp() {
    if (!scriptHeld_) return false;
    scriptHeld_ = false;
    engine::ui::PointerData e;
    e.pointerId = kScriptPointer;
    e.position = scriptPos_;
    onPointerUp(e);
    return true;
}

// --- OutputTouchStick ----------------------------------------------------------------------------

void OutputTouchStick::OutputPointerEventValue(Vector2 p) {
    // With gain 2 and only Y inverted, (0.5, -0.2) goes out as (1, 0.4).
    const float g = gain();
    joystickOutputEvent.invoke(Vector2{(invertXOutputValue ? -p.x : p.x) * g, (invertYOutputValue ? -p.y : p.y) * g});
}

void OutputTouchStick::describe(std::string& out) const {
    for (const auto& b : joystickOutputEvent.bindings()) out += "[out=" + b.name + "]";
}
