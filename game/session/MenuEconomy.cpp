// Menu's money, experience and levels: loading and repairing the progress at the start of a city
// scene, the money labels, the bonus payout with its flying coins, the experience toast, the level-up
// and its banner, and the writes to the store.
//
// Progress is written at fixed moments only: money when a bonus is paid (and by the save points and
// the save button elsewhere), the three experience keys after each gain, level-up and level reset.
// Everything else that changes money waits for the next save. Experience is stored in the same step
// that credits it, so what the HUD shows is what the store holds by its next flush; leaving the city
// through the exit button pays and stores what the HUD still shows as coming, and a city torn down
// any other way drops it (nothing is credited later in another scene).
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/Menu.h"
#include "game/shared/StoredValue.h"
#include "game/vehicles/Car.h"

using namespace engine;

namespace {

// Where the coins wait (and go back to) between payouts, in HUD canvas units.
constexpr Vector2 kCoinHome{-520, 220};
constexpr Vector2 kToastIn{200, 220};
constexpr Vector2 kToastOut{1200, 220};
constexpr Vector2 kBannerIn{0, 180};
constexpr Vector2 kBannerOut{0, 800};

constexpr float kBonusTime = 2.0f;
constexpr float kToastTime = 2.0f;
constexpr float kBannerTime = 4.0f;
constexpr int kFirstXpNext = 800;
constexpr int kXpNextStep = 200;
constexpr float kMinMoney = 1.0f;
constexpr float kStarterMoney = 15.0f;
constexpr int kMaxCount = std::numeric_limits<int>::max();

void setActive(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->setActive(on);
}

void easeAnchored(ui::RectTransform* rt, Vector2 target, float rate, float dt) {
    if (rt) rt->setAnchoredPosition(easeToward(rt->anchoredPosition(), target, rate, dt));
}

}  // namespace

// Loading steps of the city start: money and the next-level value at once, experience and level
// 0.4 s later with the two repairs, the labels 0.4 s after that.
Sequence Menu::LoadEconomy() {
    din = Prefs::getFloat("din");
    // A damaged store never feeds a negative counter: experience, level and the next-level value
    // take their first-run values and are written back so.
    xpNext = loadStoredInt("xpNext", 0, kMaxCount, 0);
    co_await wait(0.4f);
    xp = loadStoredInt("xp", 0, kMaxCount, 0);
    level = loadStoredInt("level", 0, kMaxCount, 0);
    if (din < kMinMoney) din = kStarterMoney;
    if (xpNext == 0) xpNext = kFirstXpNext;
    co_await wait(0.4f);
    refreshXpLabels();
}

void Menu::refreshXpLabels() {
    if (xpNv[1]) xpNv[1]->setText(std::to_string(xp) + " / " + std::to_string(xpNext));
    if (xpNv[2]) xpNv[2]->setText(std::to_string(level));
}

void Menu::storeXp() {
    Prefs::setInt("xpNext", xpNext);
    Prefs::setInt("xp", xp);
    Prefs::setInt("level", level);
}

void Menu::MoneyHud() {
    ui::Text* label = dinHud[0];
    if (!label || (dinHudSet_ && dinShown_ == din)) return;
    label->setText(Locale::formatMoney(din));
    dinShown_ = din;
    dinHudSet_ = true;
}

void Menu::MoneyPause() {
    ui::Text* label = dinHud[1];
    if (!label || (dinPauseSet_ && dinShownPause_ == din)) return;
    label->setText(Locale::formatMoney(din));
    dinShownPause_ = din;
    dinPauseSet_ = true;
}

void Menu::EconomyFrame(float dt) {
    if (bonus != 0) {
        setActive(bonusGo, true);
        for (std::size_t k = 0; k < 3; ++k)
            if (tgt[k]) easeAnchored(bn[k], tgt[k]->anchoredPosition(), 2.0f, dt);
        for (std::size_t k = 3; k < 6; ++k)
            if (bn[k]) bn[k]->rotateZ(-100.0f * dt);
        bonusT += dt;
        if (bonusT > kBonusTime) {
            setActive(bonusGo, false);
            for (std::size_t k = 0; k < 3; ++k)
                if (bn[k]) bn[k]->setAnchoredPosition(kCoinHome);
            BonusOk();
            DinSom();
            bonusT = 0;
        }
    }

    if (xpShow != 0) {
        setActive(xpGo, true);
        if (xpNv[0] && xpShown_ != xpShow) {
            xpNv[0]->setText("Xp + " + std::to_string(xpShow));
            xpShown_ = xpShow;
        }
        xpT += dt;
        if (xpT < 1.0f) {
            easeAnchored(xpRect, kToastIn, 8.0f, dt);
        } else if (xpT > 1.0f && xpT < 1.5f) {
            easeAnchored(xpRect, kToastOut, 0.2f, dt);
        } else if (xpT > 1.5f && xpT < kToastTime) {
            easeAnchored(xpRect, kToastOut, 4.0f, dt);
            xpAdd = xpShow;
        }
        if (xpT > kToastTime) {
            // The amount is handed over as the toast ends too, so a long frame that jumps the last
            // half second of the toast cannot add a stale amount.
            xpAdd = xpShow;
            setActive(xpGo, false);
            xpShow = 0;
            xpT = 0;
            xpShown_ = 0;
            startSequence(XpOk());
        }
    }

    if (lvlup == 1) {
        setActive(lvlGo, true);
        if (lvlTxt && lvlT == 0) lvlTxt->setText(std::to_string(level));  // once per banner
        lvlT += dt;
        if (lvlT < 1.0f)
            easeAnchored(lvlRect, kBannerIn, 8.0f, dt);
        else if (lvlT > 3.0f && lvlT < kBannerTime)
            easeAnchored(lvlRect, kBannerOut, 4.0f, dt);
        if (lvlT > kBannerTime) {
            setActive(lvlGo, false);
            lvlT = 0;
            lvlup = 0;
        }
    }
}

void Menu::BonusOk() {
    xpShow += 10;
    xpT = 0;
    if (bonus == 1) {
        din += 10;
        bonus = 0;
        SaveDin();
    }
    if (bonus == 2) {
        din += 15;
        bonus = 0;
        SaveDin();
    }
    if (bonus == 3) {
        din += 25;
        bonus = 0;
        SaveDin();
    }
}

// Every paid bonus also gives the car one nitro charge.
void Menu::SaveDin() {
    Prefs::setFloat("din", din);
    Car::stockNitro += 1;
}

void Menu::ReporBonus() {
    for (std::size_t k = 0; k < 3; ++k)
        if (bn[k]) bn[k]->setAnchoredPosition(kCoinHome);
    if (fx[1] && fxTgt[0]) instantiate(fx[1], fxTgt[0]->position(), fxTgt[0]->rotation());
}

// At most one level per toast: experience beyond the threshold is not carried over. The amount is
// stored as it is added (and again with the labels), so no moment holds credited experience that the
// store lacks.
Sequence Menu::XpOk() {
    co_await wait(0.2f);
    xp = Mathf::AddSaturated(xp, xpAdd);
    xpAdd = 0;
    if (xp > xpNext) {
        level = Mathf::AddSaturated(level, 1);
        startSequence(LevelUp());  // its first step, the new threshold, runs at once
    }
    storeXp();
    co_await wait(0.2f);
    refreshXpLabels();
    storeXp();
}

void Menu::nextLevel() {
    xp = 0;
    xpNext = Mathf::AddSaturated(xpNext, kXpNextStep);
}

Sequence Menu::LevelUp() {
    nextLevel();
    storeXp();
    co_await wait(0.2f);
    refreshXpLabels();
    storeXp();
    lvlup = 1;
}

Sequence Menu::ResetLevel() {
    level = 0;
    xp = 0;
    xpNext = kFirstXpNext;
    co_await wait(0.2f);
    refreshXpLabels();
    storeXp();
}

void Menu::settleProgress() {
    if (bonus != 0) BonusOk();  // pays and stores the money, and its experience joins the toast
    // The toast's amount, or the amount it handed over that the experience step has not added yet.
    const int amount = xpShow != 0 ? xpShow : xpAdd;
    dropPending();
    if (amount == 0) return;
    xp = Mathf::AddSaturated(xp, amount);
    if (xp > xpNext) {
        level = Mathf::AddSaturated(level, 1);
        nextLevel();
    }
    storeXp();
}

void Menu::dropPending() {
    xpShow = 0;
    xpT = 0;
    xpAdd = 0;
    xpShown_ = 0;
    bonus = 0;
    bonusT = 0;
}
