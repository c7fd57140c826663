/*
 * Holds a scroll position and a handle size, both kept in 0..1, and shows them through the
 * handle's anchors along one axis. Position writes, from code or from a drag, meet in set(), which
 * moves the handle and raises the event only when the clamped value differs.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
bool horizontal(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::LeftToRight || d == Scrollbar::Direction::RightToLeft;
}
bool reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}
}  // namespace

void Scrollbar::set(float v, bool notify) {
    v = std::isnan(v) ? 0 : Mathf::Clamp01(v);
    // The handle is placed before the event runs, so a binding finds it already in its new place.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0 : Mathf::Clamp01(s);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int axis = horizontal(direction) ? 0 : 1;
    // The handle covers size_ of the bar, so the value runs over the remaining 1 - size_: value
    // 0.5 with size 0.2 gives 0.4..0.6, and value 1 gives 0.8..1.
    float lo = value_ * (1 - size_);
    float hi = lo + size_;
    // Mirroring swaps the two ends, which keeps lo below hi: 0.1..0.3 becomes 0.7..0.9.
    if (reversed(direction)) {
        const float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    Vector2 mn = h->anchorMin(), mx = h->anchorMax();
    mn[axis] = lo;
    mx[axis] = hi;
    h->setAnchors(mn, mx);
}

void Scrollbar::onDrag(const PointerData& e) {
    if (!draggable || !canInteract()) return;
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) area = p;
    if (!area) return;
    Affine2D inv;
    if (!area->localToScreen().invert(inv)) return;
    const Vector2 d = inv.applyVector(e.delta);
    const Rect r = area->rect();
    const int axis = horizontal(direction) ? 0 : 1;
    // The handle follows the finger: a drag across the free travel moves the value by 1.
    const float travel = (axis == 0 ? r.width : r.height) * (1 - size_);
    // A handle of size 1 has no travel to divide by. With width 200 and size 0.2 the travel is
    // 160, so a 16 unit drag moves the value by 0.1.
    if (!(travel > 0)) return;
    float dv = d[axis] / travel;
    if (reversed(direction)) dv = -dv;
    setValue(value_ + dv);
}

}  // namespace engine::ui
