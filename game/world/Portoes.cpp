/*
 * Turns the name tags of colliders entering and leaving the trigger into sliding gates. The
 * trigger handlers set `ent`, and fixedUpdate reads it to choose each gate's target from the
 * slides() table. PotaoEtapas reads it as well, to place the sound. snapShut bypasses the gradual
 * slide and switches the audio source off; PotaoEtapas switches it on again at the next entrance
 * event.
 */
#include "game/world/Portoes.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/session/Menu.h"

namespace {

const engine::Tag kRespTrig{"RespTrig"};
const engine::Tag kGatesZone{"Gates"};

float& along(engine::Vector3& v, char axis) { return axis == 'x' ? v.x : v.z; }

}  // namespace

const std::array<Portoes::Slide, Portoes::kGates + 1>& Portoes::slides() {
    // Row 0 is a filler, so that a gate's number is its index. The pairs slide apart: gates 8 and
    // 9 go from 702.4 and 722.7 to 694 and 731, which widens their distance from 20.3 to 37.
    static const std::array<Slide, kGates + 1> table{{
        {'z', 0, 0, -1},
        {'z', 189.4f, 176, 1},
        {'z', 197.1f, 210, 2},
        {'z', 263.2f, 254, 3},
        {'z', 359.3f, 346, 4},
        {'x', 203.8f, 214, 5},
        {'z', 549.4f, 564, 6},
        {'z', 512.5f, 526, 7},
        {'z', 702.4f, 694, 8},
        {'z', 722.7f, 731, 8},
        {'z', 668.5f, 660, 10},
        {'z', 688.8f, 697, 10},
    }};
    return table;
}

int Portoes::entranceOf(const engine::Tag& name) {
    static const std::array<engine::Tag, 11> names{engine::Tag{""},      engine::Tag{"Ent01"}, engine::Tag{"Ent02"},
                                                   engine::Tag{"Ent03"}, engine::Tag{"Ent04"}, engine::Tag{"Ent05"},
                                                   engine::Tag{"Ent06"}, engine::Tag{"Ent07"}, engine::Tag{"Ent08"},
                                                   engine::Tag{""},      engine::Tag{"Ent10"}};
    for (int k = 1; k <= 10; ++k)
        if (k != 9 && name == names[static_cast<std::size_t>(k)]) return k;
    return 0;
}

void Portoes::fixedUpdate() {
    if (Menu::pause || Menu::stageMap > 1) return;
    // The step length serves as the Lerp fraction: with a 0.02 s step, gate 1 opening from 189.4
    // towards 176 first moves 0.268, then a little less each step.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    for (int g = 1; g <= kGates; ++g) {
        engine::Transform* gate = gt[static_cast<std::size_t>(g)];
        if (!gate) continue;
        const Slide& s = slides()[static_cast<std::size_t>(g)];
        const engine::Vector3 p = gate->position();
        engine::Vector3 target = p;
        along(target, s.axis) = ent == s.entrance ? s.open : s.closed;
        gate->setPosition(engine::Vector3::Lerp(p, target, t));
    }
}

void Portoes::snapShut() {
    for (int g = 1; g <= kGates; ++g) {
        engine::Transform* gate = gt[static_cast<std::size_t>(g)];
        if (!gate) continue;
        engine::Vector3 p = gate->position();
        along(p, slides()[static_cast<std::size_t>(g)].axis) = slides()[static_cast<std::size_t>(g)].closed;
        gate->setPosition(p);
    }
    if (aud) aud->setEnabled(false);
}

void Portoes::onTriggerEnter(engine::Collider& other) {
    const engine::Tag& name = other.gameObject().nameTag();
    if (const int e = entranceOf(name)) {
        ent = e;
        startSequence(PotaoEtapas());
    } else if (name == kRespTrig && Menu::stageMap <= 1) {
        snapShut();
    }
}

void Portoes::onTriggerExit(engine::Collider& other) {
    const engine::Tag& name = other.gameObject().nameTag();
    if (entranceOf(name)) {
        ent = 0;
        startSequence(PotaoEtapas());
    } else if (name == kGatesZone) {
        snapShut();
    }
}

engine::Sequence Portoes::PotaoEtapas() {
    if (aud) aud->setEnabled(true);
    // On an exit `ent` is already 0, so the sound stays where it was placed last. The entrance
    // number doubles as a gate index, so entrance 8 sounds at gate 8 of its pair.
    if (ent >= 1 && soundT)
        if (engine::Transform* gate = gt[static_cast<std::size_t>(ent)]) soundT->setPosition(gate->position());
    co_await engine::wait(0.2f);
    if (aud && som[0]) {
        aud->setClip(som[0]);
        aud->play();
    }
}

void Portoes::describe(std::string& out) const { out += "[ent=" + std::to_string(ent) + "]"; }
