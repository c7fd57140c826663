/*
 * Plays the tutorial overlay from one timer, timeTuto, which advances while Menu::tuto is 1. On
 * each visible frame update() picks the launch or the controls phase by the length of the line,
 * and that phase looks up the row of moves, tints and pointers for the current time. While the
 * overlay is hidden, restPose() keeps rewinding the timer, so a later showing starts from zero.
 * The automatic close and the close button both end in PosFechaSeq(), which sets Menu::tuto back
 * to 0.
 */
#include "game/session/Slots.h"
#include "game/session/Tuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"

namespace {

using slots::at;
using slots::show;

// Bounds are exclusive on both sides: at a bound itself neither neighbouring row acts.
bool within(float t, float lo, float hi) { return t > lo && t < hi; }

}  // namespace

// --- Element helpers -----------------------------------------------------------------------------

void Tuto::moveToward(std::size_t r, float x, float y, float rate, float dt) {
    // Eases from wherever the element stands, so the distance covered depends on how long a row
    // lasts. Rows that need an exact spot use placeAt().
    if (engine::ui::RectTransform* rt = at(rectTuto, r)) {
        const engine::Vector3 p = rt->localPosition();
        rt->setLocalPosition(engine::Vector3{engine::easeToward(p.x, x, rate, dt), engine::easeToward(p.y, y, rate, dt), 0});
    }
}

void Tuto::placeAt(std::size_t r, float x, float y) {
    if (engine::ui::RectTransform* rt = at(rectTuto, r)) rt->setLocalPosition(engine::Vector3{x, y, 0});
}

void Tuto::scaleToward(std::size_t r, float s, float rate, float dt) {
    if (engine::ui::RectTransform* rt = at(rectTuto, r)) {
        const engine::Vector3& v = rt->localScale();
        rt->setLocalScale({engine::easeToward(v.x, s, rate, dt), engine::easeToward(v.y, s, rate, dt), 0});
    }
}

void Tuto::tint(std::size_t k, std::size_t colour) {
    engine::ui::Image* img = at(imgBtn, k);
    if (img && colour < cor.size()) img->setColor(cor[colour]);
}

void Tuto::pointer(std::size_t k, bool on) { show(at(btnTuto, k), on); }

// --- Per frame -----------------------------------------------------------------------------------

void Tuto::update() {
    if (Menu::pause) return;
    const float dt = engine::Time::deltaTime();

    if (Menu::tuto == 0) autoClosed_ = false;
    // Menu::tuto is still 1 during the 0.2 s after an automatic close. Without autoClosed_ the
    // overlay would reappear and, with the player still on foot for instance, start another close
    // on each frame.
    const bool visible = Menu::tuto == 1 && !autoClosed_;
    engine::GameObject* overlay = at(tutoGo, 1);
    show(overlay, visible);

    if (visible) {
        timeTuto += dt;
        if (engine::ui::Image* fill = at(otherImg, 0)) fill->setFillAmount(timeTuto / kLength);
        // With a line of exactly 2 neither phase acts; the timer and the close checks still run.
        if (Eixo::dist < 2)
            launchPhase(dt);
        else if (Eixo::dist > 2)
            controlsPhase(dt);

        if (timeTuto > kLength || MovPlayer::movAct == PlayerMode::OnFoot || Pipa::deda == KiteState::Lost ||
            Pipa::x1 == 1) {
            show(overlay, false);
            timeTuto = 0;
            autoClosed_ = true;
            PosFecha();
        }
    }

    // Also runs in the frame of an automatic close, as the overlay was hidden just above. A null
    // overlay counts as hidden.
    if (!overlay || !overlay->activeSelf()) restPose();
}

// Also the way back from the controls phase: if the line drops under 2 at 8 s, the buttons lose
// their normal tint, the pointers go and the timer jumps from 8 to 2, so the demonstration is
// given again from 2.4 s.
void Tuto::launchPhase(float dt) {
    show(at(ato, 0), true);
    show(at(ato, 1), false);
    for (std::size_t k = 0; k <= 5; ++k) tint(k, 0);
    for (std::size_t k = 0; k <= 6; ++k) pointer(k, false);

    const float t = timeTuto;
    if (within(t, 0, 1)) {
        moveToward(0, 0, 100, 2, dt);
    } else if (within(t, 1, 2)) {
        placeAt(0, 0, 100);
        moveToward(1, 0, 0, 8, dt);
        moveToward(2, 0, 0, 8, dt);
    } else if (within(t, 2, 2.2f)) {
        scaleToward(0, 1.4f, 4, dt);
        placeAt(1, 0, 0);
        placeAt(2, 0, 0);
        scaleToward(3, 2, 4, dt);
        moveToward(4, -200, -60, 4, dt);
        moveToward(5, 280, -120, 4, dt);
    } else if (within(t, 2.2f, 2.4f)) {
        scaleToward(0, 1, 4, dt);
        scaleToward(3, 1, 4, dt);
        moveToward(4, -180, -60, 4, dt);
        moveToward(5, 260, -120, 4, dt);
    } else if (t > 2.4f) {
        // The last 0.4 s repeat as a pulse for as long as the line stays short.
        timeTuto = 2;
    }
}

// The first row opens at 2.4 s, where the launch pulse ends: with the line let out at 2.1 s, only
// the prompt changes for the first 0.3 s.
void Tuto::controlsPhase(float dt) {
    show(at(ato, 0), false);
    show(at(ato, 1), true);

    const float t = timeTuto;
    if (within(t, 2.4f, 3)) {
        pointer(0, true);
        moveToward(6, 100, 0, 4, dt);
    } else if (within(t, 3, 3.5f)) {
        moveToward(6, -100, 0, 4, dt);
    } else if (within(t, 3.5f, 4)) {
        moveToward(6, 0, -100, 4, dt);
    } else if (within(t, 4, 4.5f)) {
        moveToward(6, 0, 100, 4, dt);
    } else if (within(t, 4.5f, 6)) {
        // From here each row removes the previous pointer before showing its own. Pointer k + 1
        // goes with button k, here pointer 2 with button 1. No row follows 13.5 s, so the last
        // pointer stays until the close.
        pointer(0, false);
        pointer(2, true);
        tint(1, 1);
    } else if (within(t, 6, 7.5f)) {
        pointer(2, false);
        pointer(1, true);
        tint(0, 1);
    } else if (within(t, 7.5f, 9)) {
        pointer(1, false);
        pointer(3, true);
        tint(2, 1);
    } else if (within(t, 9, 10.5f)) {
        pointer(3, false);
        pointer(4, true);
        tint(3, 1);
    } else if (within(t, 10.5f, 12)) {
        pointer(4, false);
        pointer(5, true);
        tint(4, 1);
    } else if (within(t, 12, 13.5f)) {
        pointer(5, false);
        pointer(6, true);
        tint(5, 1);
    }
}

void Tuto::restPose() {
    timeTuto = 0;
    show(at(ato, 0), false);
    show(at(ato, 1), false);
    if (engine::ui::RectTransform* r0 = at(rectTuto, 0)) {
        r0->setLocalPosition(engine::Vector3{0, 0, 0});
        r0->setLocalScale({1, 1, 0});
    }
    placeAt(1, 0, -120);
    placeAt(2, 0, -1200);
    if (engine::ui::RectTransform* r3 = at(rectTuto, 3)) r3->setLocalScale({1, 1, 0});
    // launchPhase() takes the normal tint away, so it has to be given back here however early the
    // tutorial ended.
    for (std::size_t k = 0; k <= 5; ++k) tint(k, 1);
    for (std::size_t k = 0; k <= 6; ++k) pointer(k, false);
    if (engine::ui::Image* fill = at(otherImg, 0)) fill->setFillAmount(0);
}

// --- Closing -------------------------------------------------------------------------------------

void Tuto::FechaTuto() {
    Menu::tuto = -1;
    PosFecha();
}

void Tuto::PosFecha() { startSequence(PosFechaSeq()); }

engine::Sequence Tuto::PosFechaSeq() {
    show(at(tutoGo, 1), false);
    co_await engine::wait(0.2f);
    Menu::tuto = 0;
    autoClosed_ = false;
}
