/*
 * Drives a pedestrian from trigger contacts and visibility changes, with no per-frame step.
 * NextWayP sends the agent and the marker box to point dest and moves dest on; touching that box
 * calls it again, which closes the walking loop. Walking speed is restored in Andar alone, which
 * checks inStop_ first, so arrivals, falls and reappearing all respect the stop volume. Timed
 * work, such as getting up, runs in sequences beside the callbacks.
 */
#include "game/world/Pedestre.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

namespace {

constexpr std::uint32_t kCloneV = engine::Animator::hash("CloneV");
constexpr std::uint32_t kAction = engine::Animator::hash("Action");

// The car knocks a pedestrian down above this speed; slower it passes through.
constexpr float kCarFall = 2.0f;
// The bicycle's front knocks one down above this speed.
constexpr float kBikeFall = 4.0f;
constexpr float kFallenSpeed = 0.2f;
constexpr float kFallTime = 3.2f;

// The same five areas for which Piso lays out a route.
bool routeArea(const engine::Tag& name) {
    for (int n : {1, 2, 3, 5, 6})
        if (name == Names::area(n)) return true;
    return false;
}

void recolour(const engine::MaterialRef& m, const std::vector<engine::Color>& table, int count) {
    // Entry 0 is never drawn, so a count of 6 needs at least 7 entries and draws 1..6. A shorter
    // table leaves the colour as it is.
    if (!m || static_cast<int>(table.size()) <= count) return;
    m->setColor(table[static_cast<std::size_t>(engine::Random::range(1, count + 1))]);
}

}  // namespace

void Pedestre::start() { NextWayP(); }

bool Pedestre::fallen() const { return anim && anim->getInteger(kAction) == 1; }

void Pedestre::NextWayP() {
    slots::enable(nav, true);
    // dest is the point to head for now and moves on at the end of the method: 31 gives 32, 32
    // gives 0. A value outside the array steers nothing.
    if (dest >= 0 && dest <= 32)
        if (engine::Transform* p = pedWp[static_cast<std::size_t>(dest)]) {
            if (colDest) colDest->setPosition(p->position());
            if (nav) nav->setDestination(p->position());
        }
    Andar();
    startSequence(AntiStop());
    dest = dest > 31 ? 0 : dest + 1;
}

void Pedestre::Andar() {
    // Inside the stop volume nothing sets the pedestrian walking: not the end of a fall, not its
    // animator coming back on in the pause view.
    if (inStop_) {
        if (anim) anim->setFloat(kCloneV, 0);
        if (nav) nav->setSpeed(0);
        return;
    }
    float speed = 0;
    switch (pedTip) {
        case 0:
        case 1: speed = walk01; break;
        case 2: speed = walk02; break;
        case 3: speed = walk03; break;
        // An unknown type keeps its present speed and animation.
        default: return;
    }
    if (nav) nav->setSpeed(speed);
    if (anim) {
        anim->setFloat(kCloneV, 0.5f);
        // Puts back the layer that knockDown switches off for the fall.
        if (pedTip == 2) anim->setLayerWeight(1, 1);
    }
}

engine::Sequence Pedestre::AntiStop() {
    co_await engine::wait(1.0f);
    // The arrival box is off from 1 s to 2 s after a new target is set, so nothing counts as
    // arrival in that second.
    slots::enable(colBox, false);
    co_await engine::wait(1.0f);
    slots::enable(colBox, true);
}

void Pedestre::knockDown() {
    ++falls_;
    if (anim) {
        anim->setInteger(kAction, 1);
        if (pedTip == 2) anim->setLayerWeight(1, 0);
    }
    startSequence(PosQueda());
}

engine::Sequence Pedestre::PosQueda() {
    // A fallen pedestrian still creeps along its path, except in the stop volume, where it must
    // not move at all.
    if (nav) nav->setSpeed(inStop_ ? 0 : kFallenSpeed);
    co_await engine::wait(kFallTime);
    if (anim) anim->setInteger(kAction, 0);
    Andar();
    // Only now can the car make run-over effects again.
    offInst = false;
}

// Changes one material at a time over 0.6 s. Types other than 2 keep hair and roupa[0] but go
// through the same waits.
engine::Sequence Pedestre::TrocaSkin() {
    recolour(pele, corPele, 6);
    co_await engine::wait(0.2f);
    if (pedTip == 2) recolour(cabe, corCabe, 4);
    co_await engine::wait(0.2f);
    if (pedTip == 2) recolour(roupa[0], corRoupa, 12);
    co_await engine::wait(0.2f);
    recolour(roupa[1], corRoupa, 12);
}

void Pedestre::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    // Compared by address, because only this pedestrian's own marker box means arrival.
    if (&other == colBox) NextWayP();
    if (g.tag() == Tags::Finish) {
        if (bodyCol) bodyCol->setIsTrigger(true);
        knockDown();
    }
    if (name == Names::MyCar && MovPlayer::movAct == PlayerMode::Car) {
        // Passable from the first touch, even below the fall speed, until onTriggerExit makes the
        // body solid again.
        if (bodyCol) bodyCol->setIsTrigger(true);
        if (Car::acel > kCarFall) {
            knockDown();
            // The car can enter again during one fall; offInst keeps that to one set of effects.
            if (!offInst) {
                if (pedT)
                    for (const engine::Template& t : fx)
                        if (t) engine::instantiate(t, pedT->position(), pedT->rotation());
                offInst = true;
            }
        }
    }
    if (name == Names::TrigFrente && Bike::acel > kBikeFall) knockDown();
    if (name == Names::ColStop) {
        inStop_ = true;
        if (anim) anim->setFloat(kCloneV, 0);
        if (nav) nav->setSpeed(0);
        slots::enable(opti, false);
    }
    if (routeArea(name) && Save::arena >= 1 && MovPlayer::movAct <= 9 && pedTip != 0) startSequence(TrocaSkin());
}

void Pedestre::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    if (name == Names::ColStop) {
        inStop_ = false;
        slots::enable(opti, true);
        // dest was already moved on, so the walk that was interrupted is dropped: stopped on the
        // way to 7, it leaves for 8.
        NextWayP();
    }
    if (name == Names::MyCar && bodyCol) bodyCol->setIsTrigger(false);
    if (g.tag() == Tags::Finish && bodyCol) bodyCol->setIsTrigger(false);
}

void Pedestre::onBecameVisible() {
    // The check keeps a repeated call from moving dest on while the animator is already running. A
    // real return to view does head for the next point.
    if (anim && !anim->enabled()) {
        anim->setEnabled(true);
        NextWayP();
    }
    if (pedTip == 2) slots::enable(headAnim, true);
}

void Pedestre::onBecameInvisible() {
    slots::enable(anim, false);
    if (pedTip == 2) slots::enable(headAnim, false);
}

void Pedestre::describe(std::string& out) const {
    out += "[pedTip=" + std::to_string(pedTip) + " dest=" + std::to_string(dest) + " fallen=" + std::to_string(fallen() ? 1 : 0) +
           " stop=" + std::to_string(inStop_ ? 1 : 0) + "]";
}
