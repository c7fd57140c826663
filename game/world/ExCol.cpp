#include "game/world/ExCol.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"

namespace {

template <std::size_t N>
std::array<engine::Tag, N> numberedTags(const char* pattern, int first, int last, int skipFrom = 0, int skipTo = -1) {
    std::array<engine::Tag, N> out{};
    for (int n = first; n <= last; ++n) {
        if (n >= skipFrom && n <= skipTo) continue;
        char name[16];
        std::snprintf(name, sizeof name, pattern, n);
        out[static_cast<std::size_t>(n)] = engine::Tag(name);
    }
    return out;
}

// Zones 13..20 do not exist.
const std::array<engine::Tag, 31> kProZones = numberedTags<31>("ProArea%02d", 1, 30, 13, 20);
const std::array<engine::Tag, 9> kSea = numberedTags<9>("MarP%02d", 1, 8);
const std::array<engine::Tag, 5> kTrees = numberedTags<5>("Aa%02d", 1, 4);
const engine::Tag kShopFront{"LJPerto"};
const engine::Tag kOutOfSea{"MarFora"};
const engine::Tag kTrafficOff{"Tr01"};
const engine::Tag kCanal{"CanalOndas"};
const engine::Tag kTrigMovel{"TrigMovel"};

template <std::size_t N>
int indexOf(const std::array<engine::Tag, N>& names, const engine::Tag& name) {
    if (name.empty()) return 0;
    for (std::size_t n = 1; n < N; ++n)
        if (names[n] == name) return static_cast<int>(n);
    return 0;
}

// The pro spawn zones in the order the dispatch tests them: 1..12, then 21..30.
int proZoneOf(const engine::Tag& name) { return indexOf(kProZones, name); }

void recolour(const engine::MaterialRef& m, const std::vector<engine::Color>& table, int count) {
    if (!m || static_cast<int>(table.size()) <= count) return;
    m->setColor(table[static_cast<std::size_t>(engine::Random::range(1, count + 1))]);
}

}  // namespace

int ExCol::proZone(const engine::Tag& name) { return proZoneOf(name); }
int ExCol::seaStretch(const engine::Tag& name) { return indexOf(kSea, name); }
int ExCol::treeGroup(const engine::Tag& name) { return indexOf(kTrees, name); }

void ExCol::awake() {
    // A city left inside "Tr01" or beside the sea would otherwise start the next one with the
    // traffic switch locked away from the session start and the sea waves scrolling for no sea.
    trCar = 0;
    marPos = 0;
}

void ExCol::MarOn() {
    slots::show(marGo, true);
    slots::show(marTrig, true);
    engine::Transform* group = slots::at(marPack, 0);
    engine::Transform* place = slots::at(marPack, marPos);
    if (group && place) group->setPositionAndRotation(place->position(), place->rotation());
}

void ExCol::MarOff() {
    slots::show(marGo, false);
    slots::show(marTrig, false);
}

void ExCol::traffic(bool on) {
    trCar = on ? 0 : 1;
    slots::show(carros[0], on);
    slots::enable(carMono, on);
}

void ExCol::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    const engine::Tag& tag = g.tag();
    // The scenery bump: in kite mode every touch of scenery or paved ground restarts the lockout.
    if ((tag == Tags::Cenario || tag == Tags::Concreto) && MovPlayer::movAct == PlayerMode::Kite) MovPlayer::colEx = 0.2f;
    if (name.empty()) return;
    if (name == kShopFront) {
        slots::show(ljDeco[0], false);
        slots::show(ljDeco[1], true);
    }
    if (const int n = treeGroup(name)) slots::show(arv[static_cast<std::size_t>(n)], true);
    if (name == kOutOfSea) {
        marPos = 0;
        MarOff();
    }
    if (const int n = seaStretch(name)) {
        marPos = n;
        MarOn();
    }
    // After a duel the opponent's moving trigger passes here; the sequence ends at its first step
    // while the duel is still closing, so the entry shows nothing.
    if (name == kTrigMovel && Pipa::x1 == -1) startSequence(ProTroca());
    if (const int n = proZoneOf(name)) {
        proArea = n;
        startSequence(ProTroca());
    }
    if (name == kTrafficOff && MovPlayer::movAct != PlayerMode::CityOverview) traffic(false);
    if (name == kCanal) slots::show(canal, true);
}

void ExCol::onTriggerExit(engine::Collider& other) {
    const engine::Tag& name = other.gameObject().nameTag();
    if (name.empty()) return;
    if (name == kShopFront) {
        slots::show(ljDeco[0], true);
        slots::show(ljDeco[1], false);
    }
    if (const int n = treeGroup(name)) slots::show(arv[static_cast<std::size_t>(n)], false);
    if (proZoneOf(name) != 0) startSequence(ProOff());
    // Skipped in the city overview, unless the zone switched the traffic off: a player who entered
    // on foot and left during the overview (the chooser, a teleport) would leave it off for good.
    if (name == kTrafficOff && (MovPlayer::movAct != PlayerMode::CityOverview || trCar == 1)) traffic(true);
    if (name == kCanal) slots::show(canal, false);
}

engine::Sequence ExCol::ProTroca() {
    if (Pipa::x1 != 0) co_return;  // a duel runs or has just closed
    co_await engine::wait(0.1f);
    // The zone entered last when this step runs: a quick walk through two zones brings the
    // opponent to the second.
    engine::Transform* root = slots::at(proSpawn, 0);
    engine::Transform* spot = slots::at(proSpawn, proArea);
    if (root && spot) root->setPosition(spot->position());
    slots::show(botGo[0], true);
    co_await engine::wait(0.1f);
    recolour(skin[0], corPele, 6);
    recolour(skin[1], corCabe, 9);
    recolour(skin[2], corRoupa, 12);
    recolour(skin[3], corRoupa, 12);
}

engine::Sequence ExCol::ProOff() {
    co_await engine::wait(0.1f);
    if (Pipa::x1 == 0) slots::show(botGo[0], false);
}

void ExCol::describe(std::string& out) const {
    out += "[marPos=" + std::to_string(marPos) + " trCar=" + std::to_string(trCar) + " proArea=" + std::to_string(proArea) + "]";
}
