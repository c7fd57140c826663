#include "game/frontend/UiDesbic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/Eixo.h"

using engine::Vector2;
using engine::Vector3;

namespace {
const Vector2 kHome{-120, 20};
}

void UiDesbic::onPointerDown(const engine::ui::PointerData& e) {
    held_ = true;
    if (base) base->setWorldPosition(Vector3{e.position.x, e.position.y, base->localPosition().z});
    Eixo::desb = true;
    if (UiVirtJoyLook::fadeMode == 1) Eixo::fadeDesbic = true;
}

void UiDesbic::place(Vector2 screen) {
    if (!base || !knob) return;
    Vector2 local;
    if (!engine::ui::RectTransform::screenPointToLocalPointInRectangle(*base, screen, local)) return;
    const Vector2 size = base->size();
    Vector2 v{size.x != 0 ? local.x * 2.5f / size.x : 0, size.y != 0 ? local.y * 2.5f / size.y : 0};
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    if (m > 1) v = {v.x / m, v.y / m};
    knob->setLocalPosition(Vector3{v.x * joystickRange, v.y * joystickRange, 0});
}

void UiDesbic::onDrag(const engine::ui::PointerData& e) {
    if (held_) place(e.position);
}

void UiDesbic::onPointerUp(const engine::ui::PointerData&) {
    held_ = false;
    Eixo::desb = false;
    if (knob) knob->setLocalPosition(Vector3{0, 0, 0});
    if (base) {
        Vector2 p = base->anchoredPosition();
        if (p.x > 400 || p.y > 190) base->setAnchoredPosition(kHome);
    }
    Eixo::fadeDesbic = false;
}

bool UiDesbic::scriptDown() {
    if (!isActiveAndEnabled() || !base) return false;
    Vector3 w = base->worldPosition();
    scriptPos_ = {w.x, w.y};
    engine::ui::PointerData e;
    e.pointerId = 99;
    e.position = e.pressPosition = scriptPos_;
    onPointerDown(e);
    return true;
}

bool UiDesbic::scriptDrag(Vector2 delta) {
    if (!held_) return false;
    scriptPos_ = {scriptPos_.x + delta.x, scriptPos_.y + delta.y};
    engine::ui::PointerData e;
    e.pointerId = 99;
    e.position = scriptPos_;
    e.delta = delta;
    onDrag(e);
    return true;
}

bool UiDesbic::scriptUp() {
    if (!held_) return false;
    engine::ui::PointerData e;
    e.pointerId = 99;
    e.position = scriptPos_;
    onPointerUp(e);
    return true;
}
