/*
 * Turns the player's trigger contacts into state and scene changes. Each contact runs through a
 * row of independent tests on the other object's name or tag, so one object may answer several. A
 * new area updates the shared statics at once and spreads the rest over AreaSteps, whose
 * generation number lets a later change overtake it. Effects that end or follow later, such as
 * hiding the saving text or copying the far clip, run as short sequences of their own.
 */
#include "game/session/Save.h"

#include <array>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/shared/Tr.h"
#include "game/world/Carros.h"

using engine::Collider;
using engine::GameObject;
using engine::Sequence;
using engine::Tag;
using engine::Transform;
using engine::Vector3;

namespace {

// The wind sector of each area, degrees of heading about the vertical: the open areas take any
// heading within 45 degrees of north, the harbour side blows from the west sector, the avenues
// stay within 40 degrees.
struct WindRange {
    float min, max;
};
// Entry 0 is a filler so that area n reads entry n: area 7 draws between -45 and -20.
constexpr std::array<WindRange, 13> kWind{{{0, 0},
                                           {-45, 45},
                                           {-45, 45},
                                           {-45, 45},
                                           {-45, 45},
                                           {1, 45},
                                           {1, 45},
                                           {-45, -20},
                                           {-45, -20},
                                           {-40, 40},
                                           {-45, -20},
                                           {-40, 40},
                                           {-45, 45}}};

// The zone names, interned once so a trigger entry compares integers only.
template <std::size_t N>
std::array<Tag, N + 1> numbered(const char* pattern) {
    // Slot 0 keeps a default Tag, so each name sits at its own number: "Ts%02d" puts Ts07 in slot
    // 7. The pattern must take exactly one int.
    std::array<Tag, N + 1> out{};
    for (std::size_t k = 1; k <= N; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, pattern, static_cast<int>(k));
        out[k] = Tag(name);
    }
    return out;
}
const std::array<Tag, 13> kTs = numbered<12>("Ts%02d");
const std::array<Tag, 5> kHorn = numbered<4>("Car%02dTrig");
const std::array<Tag, 5> kLmt = numbered<4>("LmtTrig%02d");
const Tag kBkScript{"BkScriptOn"};
const Tag kCarScript{"CarScriptOn"};
const Tag kProLoad{"ProLoad"};
struct FarClipZone {
    Tag name;
    float far;
};
const std::array<FarClipZone, 5> kFarClip{{{Tag("Fcp1024"), 1024},
                                           {Tag("Fcp800"), 800},
                                           {Tag("Fcp600"), 600},
                                           {Tag("Fcp512"), 512},
                                           {Tag("Fcp400"), 400}}};

// The number k of a name in a numbered list, 0 when it is none of them.
template <std::size_t N>
int indexIn(const std::array<Tag, N>& names, const Tag& name) {
    // N counts slot 0 too, 13 for twelve names. Starting at 1 leaves the default Tag out and frees
    // 0 to mean no match.
    for (std::size_t k = 1; k < N; ++k)
        if (names[k] == name) return static_cast<int>(k);
    return 0;
}

int areaOf(const Tag& name) {
    for (int n = 1; n <= 12; ++n)
        if (Names::area(n) == name) return n;
    return 0;
}

void placeAt(Transform* t, const Transform* spot, bool withRotation) {
    if (!t || !spot) return;
    if (withRotation)
        t->setPositionAndRotation(spot->position(), spot->rotation());
    else
        t->setPosition(spot->position());
}

}  // namespace

float Save::windMin(int area) { return area >= 1 && area <= 12 ? kWind[static_cast<std::size_t>(area)].min : 0; }
float Save::windMax(int area) { return area >= 1 && area <= 12 ? kWind[static_cast<std::size_t>(area)].max : 0; }

void Save::awake() {
    // The static outlives the component, so a 1 left by an earlier instance would otherwise carry
    // over.
    naAgua = 0;
    startSequence(Desliga());
}

Sequence Save::Desliga() {
    // The dressing room and the car run their own start-up in the first second, then rest until a
    // button or a zone wakes them.
    co_await engine::wait(1.0f);
    slots::enable(slots::at(mono, 1), false);
    slots::enable(slots::at(mono, 3), false);
}

void Save::onTriggerEnter(Collider& other) {
    const GameObject& g = other.gameObject();
    const Tag& name = g.nameTag();
    if (g.compareTag(Tags::Pipa)) moneySave();
    // Touching the current area's volume again draws no new wind and does not restart the signal.
    if (const int n = areaOf(name); n != 0 && n != playerArea) areaChange(n);
    if (const int k = indexIn(kTs, name)) slots::show(slots::at(transiGo, k), true);
    // The panel goes at once, but FechaRoupa switches its component off 0.2 s later, so the
    // component can still run with the panel hidden. While riding, none of this happens.
    if (g.compareTag(Tags::Finish) && !PlayerMode::riding(MovPlayer::movAct)) {
        caiu = 1;
        slots::show(slots::at(extraPack, 0), false);
        startSequence(FechaRoupa());
    }
    if (const int h = indexIn(kHorn, name)) Carros::horn = h;
    if (const int k = indexIn(kLmt, name)) mapLimit(k);
    if (name == kBkScript) slots::enable(slots::at(mono, 2), true);
    if (name == kCarScript) slots::enable(slots::at(mono, 3), true);
    if (name == kProLoad) x1Load = true;
    if (g.compareTag(Tags::Agua)) naAgua = 1;
    if (g.compareTag(Tags::Chao)) naAreia = 1;
    for (const FarClipZone& z : kFarClip)
        if (name == z.name) farClip(z.far);
}

void Save::onTriggerExit(Collider& other) {
    const GameObject& g = other.gameObject();
    const Tag& name = g.nameTag();
    if (const int k = indexIn(kTs, name)) slots::show(slots::at(transiGo, k), false);
    // The vehicle being ridden keeps running wherever it takes the player.
    if (name == kBkScript && MovPlayer::movAct != PlayerMode::Bike) slots::enable(slots::at(mono, 2), false);
    if (name == kCarScript && MovPlayer::movAct != PlayerMode::Car) slots::enable(slots::at(mono, 3), false);
    // During a duel the area stays live until the referee's closing lets it go.
    if (name == kProLoad && ProAi::x1 == 0) x1Load = false;
    if (g.compareTag(Tags::Agua)) naAgua = 0;
    if (g.compareTag(Tags::Chao)) naAreia = 0;
}

void Save::areaChange(int n) {
    // Both are written first because the steps below index by arena, and AreaSteps later by
    // playerArea.
    playerArea = n;
    arena = n;
    for (int k = 1; k <= 12; ++k) slots::show(slots::at(areaGo, k), k == n);
    Menu::vento = engine::Random::range(windMin(n), windMax(n));
    // In the other areas the shop interior stays where it was last put.
    if (n == 2 || n == 3) placeAt(slots::at(ljInt, 0), slots::at(ljInt, n), true);
    placeAt(slots::at(barraca, 0), slots::at(barraca, arena), true);
    // The increment comes before the call, so this run carries the current number and a run still
    // waiting finds a mismatch at its next check.
    startSequence(AreaSteps(++areaGen_));
}

// The waits add up to the signal's course: arena is n until 0.4 s, -1 until 0.6 s, then 0. If area
// 5 follows area 3 after 0.25 s, the first run has already placed the area 3 props, but at 0.4 s
// it sees the newer number and leaves, so arena stays 5 for its own full time.
Sequence Save::AreaSteps(int gen) {
    co_await engine::wait(0.1f);
    if (gen != areaGen_) co_return;
    if (MovPlayer::movAct != PlayerMode::Bike) placeAt(slots::at(bkResp, 0), slots::at(bkResp, playerArea), true);
    co_await engine::wait(0.1f);
    if (gen != areaGen_) co_return;
    placeAt(slots::at(localVento, 0), slots::at(localVento, playerArea), false);
    // The city overview (the pre-load tour, the chooser) creates nothing on the way.
    if (MovPlayer::movAct <= 9 && colPref)
        for (int k = 1; k <= 5; ++k)
            if (Transform* spot = slots::at(bot, k)) engine::instantiate(colPref, spot->position(), spot->rotation());
    co_await engine::wait(0.2f);
    if (gen != areaGen_) co_return;
    arena = -1;
    co_await engine::wait(0.2f);
    if (gen != areaGen_) co_return;
    arena = 0;
}

void Save::SaveStart() { moneySave(); }

void Save::Personaliza() {
    // The component may be resting after Desliga or FechaRoupa, so it is woken together with its
    // panel.
    slots::enable(slots::at(mono, 1), true);
    slots::show(slots::at(extraPack, 0), true);
}

void Save::moneySave() {
    slots::show(txt, true);
    engine::Prefs::setFloat("din", Menu::din);
    // A null from tr leaves the text as it was; the amount has already been handed to Prefs by
    // then.
    if (saveTxt)
        if (const char* t = tr(GamePlay::ling, "Salvando", "Saving", "Salvando")) saveTxt->setText(t);
    startSequence(HideSaving());
}

Sequence Save::HideSaving() {
    co_await engine::wait(0.4f);
    slots::show(txt, false);
}

Sequence Save::FechaRoupa() {
    co_await engine::wait(0.2f);
    slots::enable(slots::at(mono, 1), false);
}

void Save::mapLimit(int k) {
    lmt = k;
    if (fx && tgtFx) {
        // The anchored position is set again on the new object, since the position given to
        // instantiate need not mean the same point once the rectangle is laid out from its
        // anchors.
        const engine::Vector2 p = tgtFx->anchoredPosition();
        // Under the spot's own canvas: a pop-up made outside any canvas is never drawn.
        if (GameObject* pop = engine::instantiate(fx, Vector3{p.x, p.y, 0}, engine::Quaternion::Euler(0, 0, tgtFx->localRotationZ()),
                                                  tgtFx->transform().parent()))
            if (auto* rt = pop->getComponent<engine::ui::RectTransform>()) {
                rt->setAnchoredPosition(p);
                rt->setLocalRotationZ(tgtFx->localRotationZ());
            }
    }
    Transform* back = slots::at(lmtT, k);
    const int mode = MovPlayer::movAct;
    // LmtBack writes On after 0.1 s without checking the state, so this path is taken just when
    // the controls were on; otherwise it would end another controls-off state early. A second
    // contact within the 0.1 s does not move the player again.
    if (!PlayerMode::riding(mode) && Menu::movOff == ControlsOff::On) {
        Menu::movOff = ControlsOff::Cinematic;
        placeAt(slots::at(euT, 0), back, true);
        startSequence(LmtBack());
    }
    // Vehicles go back with no lock on the controls, and the vehicle's transform is moved, not
    // euT[0].
    if (mode == PlayerMode::Bike) placeAt(slots::at(euT, 1), back, true);
    if (mode == PlayerMode::Car) placeAt(slots::at(euT, 2), back, true);
}

Sequence Save::LmtBack() {
    co_await engine::wait(0.1f);
    Menu::movOff = ControlsOff::On;
}

void Save::farClip(float f) {
    if (fLook) fLook->setFarClipPlane(f);
    startSequence(FarClipCopy());
}

Sequence Save::FarClipCopy() {
    co_await engine::wait(0.4f);
    if (!fLook) co_return;
    // Reads the orbit camera's value at this moment, not the one from the call: after 1024 and
    // then 600 within 0.4 s, both pending runs copy 600.
    for (int k = 1; k <= 2; ++k)
        if (engine::CameraRig* c = slots::at(cam, k)) c->setFarClipPlane(fLook->farClipPlane());
}

void Save::describe(std::string& out) const {
    out += "[area=" + std::to_string(playerArea) + " arena=" + std::to_string(arena) + " lmt=" + std::to_string(lmt) + "]";
}
