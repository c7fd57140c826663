/*
 * Turns the screen size into a scale for canvas units and ties a canvas to its rectangle and to
 * the UI module. Attaching makes those links and detaching clears them. RectTransform::resolve()
 * then reads scaleFactor() and size() to place a root canvas; neither result is cached, so a new
 * screen size counts from the next query.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/render/RenderSettings.h"

namespace engine::ui {

void Canvas::onAttach() {
    rt_ = &ensureRectTransform(gameObject());
    if (!rt_->canvas_) rt_->canvas_ = this;
    if (Runtime* rt = Runtime::currentOrNull()) {
        module_ = &rt->module<UiModule>();
        module_->addCanvas(*this);
    }
}

void Canvas::onDetach() {
    if (module_) module_->removeCanvas(*this);
    if (rt_ && rt_->canvas_ == this) rt_->canvas_ = nullptr;
}

void Canvas::setSortOrder(int s) {
    if (s == sortOrder_) return;
    sortOrder_ = s;
    if (module_) module_->canvasOrderChanged();
}

void Canvas::setReferenceResolution(Vector2 r) {
    // A zero, negative or NaN component keeps the old resolution, since scaleFactor() divides by
    // both.
    if (r.x > 0 && r.y > 0) reference_ = r;
}

void Canvas::setMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }

float Canvas::scaleFactor() const {
    const float byWidth = static_cast<float>(Screen::width()) / reference_.x;
    const float byHeight = static_cast<float>(Screen::height()) / reference_.y;
    if (fit_) return byWidth < byHeight ? byWidth : byHeight;
    // The ends are exact ratios (no log/exp round trip), so at the reference height it is exactly 1.
    if (match_ >= 1) return byHeight;
    if (match_ <= 0) return byWidth;
    // Blending logarithms lets opposite ratios cancel: 2 by width and 0.5 by height at match 0.5
    // give exp2(1 - 2 * 0.5) = 1.
    return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match_);
}

Vector2 Canvas::size() const {
    const float sf = scaleFactor();
    return {static_cast<float>(Screen::width()) / sf, static_cast<float>(Screen::height()) / sf};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->getComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine::ui
