/*
 * Timed sequences place the player character at the start locations and drive the chooser, while a
 * trigger callback answers clock contacts. locStart ties the chooser together: one index picks the
 * spot, the picture and the name. awake runs the tour and the chooser start side by side; they
 * exchange no signal and line up only because both count 3.6 s. Confirming or reopening the
 * chooser writes the player mode, which tick later reads to set pedestrians, traffic and bots.
 */
#include "game/session/Optz.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/world/ExCol.h"

using engine::Sequence;
using engine::Transform;
using engine::Vector3;

namespace {

void moveTo(Transform* who, const Transform* spot) {
    if (who && spot) who->setPosition(spot->position());
}

}  // namespace

void Optz::awake() {
    // Outside 1 to 12, the default 0 included, the stored area keeps its earlier value.
    if (!tour && directArea >= 1 && directArea <= 12) Save::playerArea = directArea;
    if (tour) {
        if (Menu::stageMap <= 1)
            startSequence(TourMap1());
        else if (Menu::stageMap == 2)
            startSequence(TourMap2());
    }
    startSequence(ChooserStart());
}

void Optz::start() {
    if (!tour) Escolhido();
}

// The tour's stops cross the area zones, so the last area entered is where the player starts.
Sequence Optz::TourMap1() {
    // Eleven waits of 0.3 s lie between the twelve stops and one more follows: 3.6 s, the moment
    // ChooserStart selects location 2. The list ends on 2 so that the character stands where the
    // picture and name say.
    static constexpr int kStops[] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2};
    bool first = true;
    for (int k : kStops) {
        if (!first) co_await engine::wait(0.3f);
        first = false;
        moveTo(eu, slots::at(local, k));
    }
    co_await engine::wait(0.3f);
    slots::show(hudLocal, true);
    slots::enable(trigAux, false);
    co_await engine::wait(0.3f);
    // Switched back on, the collider meets what it stands in again and reports it afresh.
    slots::enable(trigAux, true);
}

// Three waits of 1.2 s give the same 3.6 s as on map 1.
Sequence Optz::TourMap2() {
    moveTo(eu, slots::at(local, 1));
    co_await engine::wait(1.2f);
    moveTo(eu, slots::at(local, 2));
    co_await engine::wait(1.2f);
    moveTo(eu, slots::at(local, 1));
    co_await engine::wait(1.2f);
    Escolhido();
}

Sequence Optz::ChooserStart() {
    startSequence(NpcOff());
    co_await engine::wait(3.6f);
    locStart = 2;
    showLocation(2);
    startSequence(NpcOn());
}

void Optz::showLocation(int k) {
    if (imgLocal)
        if (const engine::ui::Sprite* s = slots::value(spt, k)) imgLocal->setSprite(*s);
    if (txt)
        if (const std::string* n = slots::value(nome, k)) txt->setText(*n);
}

void Optz::LocalVai() {
    // 12 wraps to 1, and the unset 0 also gives 1; LocalVem sends both 1 and 0 to 12.
    locStart = locStart >= 1 && locStart <= 11 ? locStart + 1 : 1;
    startSequence(LocalStep());
}

void Optz::LocalVem() {
    locStart = locStart >= 2 && locStart <= 12 ? locStart - 1 : 12;
    startSequence(LocalStep());
}

Sequence Optz::LocalStep() {
    co_await engine::wait(0.1f);
    // Read now, not at the press: quick presses all land on the last chosen location.
    if (Transform* spot = slots::at(local, locStart))
        if (eu) eu->setPositionAndRotation(spot->position(), spot->rotation());
    showLocation(locStart);
}

void Optz::Escolhido() {
    MovPlayer::movAct = PlayerMode::OnFoot;
    Menu::movOff = ControlsOff::On;
    slots::show(hudLocal, false);
}

void Optz::FastTravel() {
    MovPlayer::movAct = PlayerMode::CityOverview;
    Menu::movOff = ControlsOff::Cinematic;
    slots::show(hudLocal, true);
    // Before any area was entered there is no current location to show: start from the first.
    locStart = Save::playerArea >= 1 && Save::playerArea <= 12 ? Save::playerArea : 1;
    showLocation(locStart);
    if (cam) {
        Vector3 p = cam->localPosition();
        p.y = 100;
        cam->setLocalPosition(p);
    }
}

Sequence Optz::NpcOff() {
    co_await engine::wait(0.2f);
    slots::show(npcPed, false);
}

Sequence Optz::NpcOn() {
    slots::show(npcPed, true);
    // A short pulse of the stop volume through the pedestrians just switched on (Menu lowers it
    // again on its next frame).
    static constexpr float kSteps[][2] = {{0.4f, 28}, {0.4f, 0}, {1.0f, 28}, {1.0f, 0}};
    // Each row is a wait and then a height: the volume rises 0.4 s after the pedestrians appear,
    // drops at 0.8 s, rises at 1.8 s and ends down at 2.8 s.
    for (const auto& s : kSteps) {
        co_await engine::wait(s[0]);
        if (colStop) colStop->setPosition(Vector3{512, s[1], 512});
    }
}

void Optz::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().nameTag() == Names::ClockUni) tick();
}

void Optz::tick() {
    const int mode = MovPlayer::movAct;
    // The activeSelf test keeps a tick from starting a second pulse once the pedestrians are out.
    // Modes other than these two leave them as they are, whereas the traffic below runs in every
    // mode but Kite.
    if (mode == PlayerMode::OnFoot && npcPed && !npcPed->activeSelf()) startSequence(NpcOn());
    if (mode == PlayerMode::Kite && npcPed && npcPed->activeSelf()) startSequence(NpcOff());
    // A nonzero trCar leaves the traffic untouched, whatever the mode.
    if (ExCol::trCar == 0) {
        const bool traffic = mode != PlayerMode::Kite;
        slots::show(carros, traffic);
        slots::enable(carMono, traffic);
    }
    if (mode == PlayerMode::OnFoot) {
        standDown(6, pip06, bot06);
        standDown(8, pip08, bot08);
        standDown(10, pip10, bot10);
    }
}

// One mismatching flag, or a kite that is missing or active, leaves the parts as they are. This
// only switches parts off and never wakes a bot.
void Optz::standDown(int id, engine::GameObject* kite, const std::array<engine::Component*, 4>& parts) {
    const BotBlackboard& b = bb(id);
    if (b.ativo == 0 && b.aparo == 0 && b.solo == 1 && kite && !kite->activeSelf())
        for (engine::Component* c : parts) slots::enable(c, false);
}

void Optz::describe(std::string& out) const { out += "[locStart=" + std::to_string(locStart) + "]"; }
