/*
 * Keeps a value inside a range and maps it both ways: value to a 0..1 share that places the fill
 * and the handle, and pointer position back through such a share to a value. Pointer, normalized
 * and range writes all end in set(), so clamping, rounding, redrawing and the change event happen
 * in one place.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
bool horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::clampValue(float v) const {
    // NaN would pass through comparisons unpredictably and never equal value_, so it is replaced
    // before clamping.
    if (std::isnan(v)) v = min_;
    // The ends may be given in either order; the clamp needs them sorted.
    const float lo = min_ < max_ ? min_ : max_, hi = min_ < max_ ? max_ : min_;
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    // Writing the current value back applies the new limit: in a range of 0..10, raising the
    // minimum to 3 moves a value of 1 to 3 and raises the event.
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool w) {
    whole_ = w;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending one works because both differences are
    // negative: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    if (min_ == max_) return 0;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal(direction) ? 0 : 1;
    const bool rev = reversed(direction);
    if (RectTransform* f = fillRect.get()) {
        Vector2 lo = f->anchorMin(), hi = f->anchorMax();
        // A reversed fill grows from the far end: t = 0.3 covers 0.7..1 rather than 0..0.3.
        lo[axis] = rev ? 1 - t : 0;
        hi[axis] = rev ? 1 : t;
        f->setAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 lo = h->anchorMin(), hi = h->anchorMax();
        // Both anchors share one point, so the value moves the handle without stretching it along
        // the axis.
        lo[axis] = hi[axis] = rev ? 1 - t : t;
        h->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(Vector2 screen) {
    // The handle travels inside its parent (the handle area); without a handle, the slider itself.
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) area = p;
    if (!area) return;
    Vector2 local;
    if (!RectTransform::screenPointToLocalPointInRectangle(*area, screen, local)) return;
    const Rect r = area->rect();
    const int axis = horizontal(direction) ? 0 : 1;
    const float len = axis == 0 ? r.width : r.height;
    if (!(len > 0)) return;
    // The local origin need not be the rectangle's corner, so its start is subtracted: with x =
    // -100 and width 200, local 50 gives 0.75. A pointer past either end is clamped in
    // setNormalizedValue().
    float t = (local[axis] - (axis == 0 ? r.x : r.y)) / len;
    if (reversed(direction)) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerData& e) {
    if (canInteract()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerData& e) {
    if (canInteract()) setFromPointer(e.position);
}

}  // namespace engine::ui
