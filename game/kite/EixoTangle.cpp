// The tangle step of Eixo and its tug-of-war bar: while a bot's tail holds the player's line, the
// kite actions stop, the line reels in slowly, both rods turn toward the knot, and a bar that decays
// on its own is raised by tapping. Linha reads the bar and decides the outcome; the two sides drifting
// apart (or the knot sinking low) end the tangle without one.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Slots.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kMinLine = 0.5f;        // the reel-in stops here, as every inward move does
constexpr float kPanelDelay = 0.2f;     // the panel, bar, walk-back and escape wait this long
constexpr float kEscapeGap = 4.0f;      // the two anchors further apart than this: escape
constexpr float kEscapeHeight = 38.0f;  // the knot below this height: escape
constexpr float kEscapeHold = 0.2f;     // how long the escape flag stays up

using slots::at;
using slots::show;
void scaleBtn(engine::ui::RectTransform* r, float s) {
    if (r) r->setLocalScale(Vector3{s, s, 0});
}
Vector3 mid(const engine::Transform& a, const engine::Transform& b) { return (a.position() + b.position()) * 0.5f; }
float smooth(float u) { return 3 * u * u - 2 * u * u * u; }

}  // namespace

void Eixo::puxTrasOn() {
    puxTras = true;
    if (auto* b = at(btn, 4)) b->setLocalScale(Vector3{0.9f, 0.9f, 0});
}

void Eixo::puxTrasOff() {
    puxTras = false;
    scaleBtn(at(btn, 4), 1);
}

void Eixo::puxEmbol() {
    if (!barDuel) return;
    // Two ranges, tested one after the other: a tap just below the middle gains both steps. The
    // image keeps the value within [0, 1], so a tap near the top fills the bar.
    float v = barDuel->fillAmount();
    if (v > 0 && v < 0.5f) v += 0.08f;
    if (v >= 0.5f && v <= 1) v += 0.1f;
    barDuel->setFillAmount(v);
}

void Eixo::tangleStep(float dt) {
    const int n = embol;
    engine::Transform* anchor0 = at(air, 0);
    engine::Transform* anchorN = at(air, static_cast<std::size_t>(n));
    engine::Transform* botPivot = at(eixoBot, static_cast<std::size_t>(n));
    engine::Transform* knot = at(embP, 0);
    engine::Transform* pivots = at(embP, 1);
    engine::Transform* aim = at(embP, 2);

    // 1. Every kite action off.
    vai = vem = puxa = desb = false;
    posPuxa = false;
    fadeDesbic = false;
    anda = false;

    // 2. The flight HUD goes away; the flyer holds the line as in a pull.
    show(viewGo, false);
    show(desbGo, false);
    show(desloc, false);
    show(carrGo, false);
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u})
        if (auto* img = at(offBtn, i)) img->setEnabled(false);
    desbDir = 0;
    desbTime = 0;
    if (joyDesb) joyDesb->setLocalPosition(Vector3{0, 0, 0});
    setActs(4, 2);
    if (baseLin)
        if (auto* f = at(dedo, 2)) baseLin->setPosition(f->position());

    // 3. Slow reel-in, stopping at the shortest line like every inward move.
    if (eixoFim) {
        Vector3 p = eixoFim->localPosition();
        if (p.z > kMinLine) {
            p.z = engine::Mathf::Max(p.z - dt, kMinLine);
            eixoFim->setLocalPosition(p);
        }
    }

    // 4.-6. Markers and rods: both rods turn toward the knot, which drifts to between the pivots.
    if (anchor0 && anchorN && botPivot && knot && pivots && aim && eixoIni) {
        knot->setPosition(mid(*anchor0, *anchorN));
        pivots->setPosition(mid(*eixoIni, *botPivot));
        aim->setPosition(mid(*anchor0, *botPivot));
        const Quaternion toKnot = Quaternion::LookRotation(knot->position() - eixoIni->position());
        eixoIni->setRotation(Quaternion::Slerp(eixoIni->rotation(), toKnot, 2 * dt));
        const Quaternion toAim = Quaternion::LookRotation(aim->position() - botPivot->position());
        botPivot->setRotation(Quaternion::Slerp(botPivot->rotation(), toAim, 2 * dt));
        knot->setPosition(engine::easeToward(knot->position(), pivots->position(), 1, dt));
    }

    // 7. Length and band; a tangle only moves between bands 1 to 4 (longer lines keep band 5 until
    // they are reeled below 120, and exact bounds keep the band they had).
    if (eixoIni && eixoFim) dist = Vector3::Distance(eixoIni->position(), eixoFim->position());
    embolTime += dt;
    if (dist >= 0.5f && dist < 30) distInt = 1;
    else if (dist > 30 && dist < 60) distInt = 2;
    else if (dist > 60 && dist < 90) distInt = 3;
    else if (dist > 90 && dist < 120) distInt = 4;

    // 8. The tug-of-war proper, once the tangle has held for a moment and no escape is fresh.
    if (embolTime <= kPanelDelay || escape != 0) return;
    const float gap = anchor0 && anchorN ? Vector3::Distance(anchor0->position(), anchorN->position()) : 0;
    MovPlayer::zoomX = 0;
    show(at(embPack, 0), true);
    const float bar = barDuel ? barDuel->fillAmount() : 0;
    if (auto* marker = at(dispEmb, 2)) {
        marker->setAnchorMin(Vector2{bar, marker->anchorMin().y});
        marker->setAnchorMax(Vector2{bar, marker->anchorMax().y});
    }

    // Walk back: the hold button always works; the key C only outside the scenery-bump lockout.
    const bool keyBack = engine::Keyboard::isPressed(engine::Key::C) && MovPlayer::colEx < 0.1f;
    if (puxTras || keyBack) {
        if (euAnim) euAnim->setInteger(kExY, -1);
        if (euT) euT->translate(Vector3{0, 0, -1.6f * dt}, engine::Space::Self);
    } else if (euAnim) {
        euAnim->setInteger(kExY, 0);
    }

    // Bar decay, faster near the bottom; a full bar holds.
    if (barDuel) {
        float v = barDuel->fillAmount();
        if (v > 0 && v < 0.25f) v *= 1 - smooth(engine::Mathf::Clamp01(4 * dt));
        if (v >= 0.25f && v < 1) v *= 1 - smooth(engine::Mathf::Clamp01(2 * dt));
        barDuel->setFillAmount(v);
    }

    // The tap hint bounces: up on the right-hand side, down on the left, jumping across at the ends.
    if (auto* hint = at(dispEmb, 0)) {
        auto* arrow = at(dispEmb, 1);
        Vector2 p = hint->anchoredPosition();
        if (p.x >= 0 && p.x <= 2) {
            p = engine::easeToward(p, Vector2{1, 100}, 8, dt);
            if (arrow) arrow->setLocalRotationZ(0);
            if (p.y > 48) p = Vector2{-1, 49};
        } else if (p.x >= -2 && p.x < 0) {
            p = engine::easeToward(p, Vector2{-1, -50}, 8, dt);
            if (arrow) arrow->setLocalRotationZ(180);
            if (p.y < 2) p = Vector2{1, 1};
        }
        hint->setAnchoredPosition(p);
    }

    // Escape: the sides drifted apart, or the knot sank too low.
    if (gap > kEscapeGap || (knot && knot->position().y < kEscapeHeight)) {
        embolTime = 0;
        embol = 0;
        escape = 1;
        scaleBtn(at(btn, 4), 1);
        if (!fx.empty() && fx[0] && anchor0) engine::instantiate(fx[0], anchor0->position(), anchor0->rotation());
    }
}

void Eixo::escapeTimer(float dt) {
    if (escape != 1) return;
    escTime += dt;
    if (escTime > kEscapeHold) {
        escTime = 0;
        escape = 0;
    }
}
