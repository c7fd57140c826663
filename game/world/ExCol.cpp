#include "game/world/ExCol.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "game/kite/Pipa.h"

namespace {

std::array<engine::Tag, 31> proZoneNames() {
    std::array<engine::Tag, 31> out{};
    for (int n = 1; n <= 30; ++n) {
        if (n > 12 && n < 21) continue;
        char name[16];
        std::snprintf(name, sizeof name, "ProArea%02d", n);
        out[static_cast<std::size_t>(n)] = engine::Tag(name);
    }
    return out;
}
const std::array<engine::Tag, 31> kProZones = proZoneNames();

void recolour(const engine::MaterialRef& m, const std::vector<engine::Color>& table, int count) {
    if (!m || static_cast<int>(table.size()) <= count) return;
    m->setColor(table[static_cast<std::size_t>(engine::Random::range(1, count + 1))]);
}

}  // namespace

int ExCol::proZone(const engine::Tag& name) {
    if (name.empty()) return 0;
    for (std::size_t n = 1; n < kProZones.size(); ++n)
        if (kProZones[n] == name) return static_cast<int>(n);
    return 0;
}

void ExCol::onTriggerEnter(engine::Collider& other) {
    const int n = proZone(other.gameObject().nameTag());
    if (n == 0) return;
    proArea = n;
    if (Pipa::x1 == 0) startSequence(ProShow(n));
}

void ExCol::onTriggerExit(engine::Collider& other) {
    if (proZone(other.gameObject().nameTag()) != 0) startSequence(ProHide());
}

engine::Sequence ExCol::ProShow(int zone) {
    co_await engine::wait(0.1f);
    if (proRoot && zone >= 0 && static_cast<std::size_t>(zone) < proSpot.size() && proSpot[static_cast<std::size_t>(zone)])
        proRoot->setPosition(proSpot[static_cast<std::size_t>(zone)]->position());
    if (proShow) proShow->setActive(true);
    co_await engine::wait(0.1f);
    recolour(pele, corPele, 6);
    recolour(cabe, corCabe, 9);
    recolour(roupa[0], corRoupa, 12);
    recolour(roupa[1], corRoupa, 12);
}

engine::Sequence ExCol::ProHide() {
    co_await engine::wait(0.1f);
    if (Pipa::x1 == 0 && proShow) proShow->setActive(false);
}
