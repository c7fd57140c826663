/*
 * Steps four cars each frame in a fixed order: carStep turns the car and stores its waypoint
 * distance in carDist, then wheelStep and soundStep read that value to choose steering, spin and
 * engine pitch. Forward movement has two homes, carStep while the player is on foot and
 * fixedUpdate while riding, so a car is not driven by both. Other code asks for a horn through the
 * static horn, which update hands to Bibi as a timed sequence. A pause stops both movement paths.
 */
#include "game/world/Carros.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Car.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kTurnRate = 0.8f;  // of the remaining heading a second
constexpr float kCreep = 0.2f;     // added on foot, whatever the band
constexpr float kNext = 4;         // the next waypoint is taken within this
constexpr float kFar = 10;         // beyond this the front wheels steer and the engine runs high
constexpr float kFallGuard = 20;   // below this height a car starts the loop again

// The heading of a look rotation from `from` to `to`: its turn about the vertical only.
Quaternion headingTo(const Vector3& from, const Vector3& to) {
    // x and z hold the tilt, so a waypoint above or below the car does not pitch it; the shortened
    // quaternion must return to unit length to be a rotation.
    Quaternion q = Quaternion::LookRotation(to - from, Vector3::up());
    q.x = 0;
    q.z = 0;
    return q.normalized();
}

bool seen(const engine::Renderer* r) { return r && r->isVisible(); }

}  // namespace

// The strict comparisons leave 0 at exactly 4 and 10; with the player on foot, kCreep still
// carries the car past these. An unmeasured carDist of 0 gives 10.
float Carros::bandSpeed(float d) {
    if (d > 10) return 12;
    if (d > 4 && d < 10) return 11;
    if (d < 4) return 10;
    return 0;
}

void Carros::awake() {
    // A request left over from the last city scene belongs to that scene's cars.
    horn = 0;
}

void Carros::onDisable() {
    // The traffic is switched off with its group: a horn still sounding stops with its car, so it
    // cannot hold the car's engine on (the engine step counts an enabled horn as in range) when the
    // group comes back.
    for (int n = 1; n <= kCars; ++n) slots::enable(hornBz[static_cast<std::size_t>(n)], false);
}

void Carros::update() {
    const float dt = engine::Time::deltaTime();
    if (Menu::pause) {
        for (int n = 1; n <= kCars; ++n) slots::enable(aud[static_cast<std::size_t>(n)], false);
        return;
    }
    const bool onFoot = !PlayerMode::riding(MovPlayer::movAct);
    for (int n = 1; n <= kCars; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (carGo[i] && carGo[i]->activeInHierarchy()) carStep(n, dt, onFoot);
        wheelStep(n, dt);
        soundStep(n, dt);
        if (horn == n) startSequence(Bibi(n));
    }
    // This value stays, since wheelStep sets a spin only while colCarOut is 0: the wheels barely
    // turn, at 1 degree a second.
    if (Car::colCarOut == 1)
        for (int n = 1; n <= kCars; ++n) giraRoda[static_cast<std::size_t>(n)] = 1;
}

void Carros::carStep(int n, float dt, bool onFoot) {
    const auto i = static_cast<std::size_t>(n);
    engine::Transform* t = carT[i];
    const engine::Transform* wp = slots::at(wpA, curr[i]);
    if (!t || !wp) return;
    if (engine::Transform* h = trig[i]) h->setPositionAndRotation(t->position(), t->rotation());
    t->setRotation(engine::slerpToward(t->rotation(), headingTo(t->position(), wp->position()), kTurnRate, dt));
    const float d = Vector3::Distance(t->position(), wp->position());
    carDist[i] = d;
    if (onFoot && Car::colCarOut == 0) t->translate(Vector3{0, 0, (bandSpeed(d) + kCreep) * dt});
    // wayPointTotal is the last index, not a count: with 20, waypoint 20 is followed by 0, so wpA
    // needs 21 entries.
    if (d < kNext) curr[i] = curr[i] >= wayPointTotal ? 0 : curr[i] + 1;
    if (t->position().y < kFallGuard) {
        if (const engine::Transform* first = slots::at(wpA, 0)) t->setPosition(first->position());
        curr[i] = 1;
    }
}

void Carros::wheelStep(int n, float dt) {
    const auto i = static_cast<std::size_t>(n);
    auto& w = roda[i];
    engine::Transform* pivot = w[1];
    engine::Transform* second = w[2];
    if (!pivot) return;
    // Out of sight the steering is reset, not frozen, so a car coming back into view starts its 2
    // second curve afresh.
    if (!seen(carVejo[i])) {
        pivot->setLocalRotation(Quaternion::identity());
        if (second) second->setRotation(pivot->rotation());
        tmCurve[i] = 0;
        return;
    }
    const engine::Transform* wp = slots::at(wpA, curr[i]);
    const engine::Transform* aim = w[static_cast<std::size_t>(aimWheel[i] == 2 ? 2 : 1)];
    const Quaternion look = wp && aim ? headingTo(aim->position(), wp->position()) : pivot->rotation();
    // Spins at the rate left by the previous frame, as giraRoda is set further down; the second
    // wheel likewise copies the pivot before it turns.
    for (engine::Transform* r : rodaRot[i])
        if (r) r->rotate(Vector3{giraRoda[i] * dt, 0, 0}, engine::Space::Self);
    if (second) second->setRotation(pivot->rotation());
    const float d = carDist[i];
    engine::Transform* ahead = w[3];
    engine::Transform* body = w[4];
    // The wheels steer at the waypoint for 2 seconds, then swing back to the straight-ahead
    // reference. The timer runs on until the car is within 10, so one approach gets one curve.
    if (d > kFar && Car::colCarOut == 0) {
        tmCurve[i] += dt;
        if (tmCurve[i] < 2) {
            pivot->setRotation(engine::slerpToward(pivot->rotation(), look, 1, dt));
            giraRoda[i] = 450;
            // Angles run from 0 to 360, so 352 means 8 degrees the other way. A heading of 20
            // leans the body toward 3, one of 340 toward 357, which is -3; within 8 of straight no
            // new lean is applied.
            const float heading = pivot->localEulerAngles().y;
            if (body && heading > 8 && heading < 180)
                body->setLocalRotation(engine::slerpToward(body->localRotation(), Quaternion::Euler(0, 0, 3), 2, dt));
            if (body && heading > 180 && heading < 352)
                body->setLocalRotation(engine::slerpToward(body->localRotation(), Quaternion::Euler(0, 0, 357), 2, dt));
        } else if (tmCurve[i] > 2) {
            if (ahead) pivot->setRotation(engine::slerpToward(pivot->rotation(), ahead->rotation(), 1.4f, dt));
            giraRoda[i] = 600;
            if (body) body->setLocalRotation(engine::slerpToward(body->localRotation(), Quaternion::identity(), 1, dt));
        }
    }
    if (d < kFar && Car::colCarOut == 0) {
        if (ahead) pivot->setRotation(engine::slerpToward(pivot->rotation(), ahead->rotation(), 1, dt));
        if (body) body->setLocalRotation(engine::slerpToward(body->localRotation(), Quaternion::identity(), 1, dt));
        tmCurve[i] = 0;
        giraRoda[i] = 550;
    }
}

void Carros::soundStep(int n, float dt) {
    const auto i = static_cast<std::size_t>(n);
    engine::AudioSource* src = aud[i];
    if (!src) return;
    if (seen(somDist[i]) || (hornBz[i] && hornBz[i]->enabled())) {
        src->setEnabled(true);
        src->setVolume(engine::easeToward(src->volume(), 0.5f, 2, dt));
        if (carDist[i] > kFar) src->setPitch(engine::easeToward(src->pitch(), 0.8f, 1, dt));
        if (carDist[i] < kFar) src->setPitch(engine::easeToward(src->pitch(), 0.6f, 2, dt));
    } else if (src->enabled()) {
        // The target lies below the 0.05 cutoff because an ease only nears its target: aiming at
        // 0.05 itself could leave the engine enabled.
        src->setVolume(engine::easeToward(src->volume(), 0.04f, 1, dt));
        if (src->volume() < 0.05f) src->setEnabled(false);
    }
}

void Carros::fixedUpdate() {
    if (Menu::pause || !PlayerMode::riding(MovPlayer::movAct)) return;
    const float h = engine::Time::deltaTime();
    for (int n = 1; n <= kCars; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (carT[i]) carT[i]->translate(Vector3{0, 0, bandSpeed(carDist[i]) * h});
    }
}

engine::Sequence Carros::Bibi(int n) {
    // Cleared before the wait, even without a source, so later frames do not start this request
    // again.
    horn = 0;
    engine::AudioSource* src = hornBz[static_cast<std::size_t>(n)];
    if (src) {
        src->setEnabled(true);
        if (!src->isPlaying() && bz.size() > 1) {
            // The upper bound is excluded: 10 entries give 1 to 9, and entry 0 is not picked,
            // hence the size check.
            src->setClip(bz[static_cast<std::size_t>(engine::Random::range(1, static_cast<int>(bz.size())))]);
            src->play();
        }
    }
    co_await engine::wait(2.5f);
    slots::enable(src, false);
}

void Carros::describe(std::string& out) const {
    out += "[curr=";
    for (int n = 1; n <= kCars; ++n) out += (n > 1 ? "," : "") + std::to_string(curr[static_cast<std::size_t>(n)]);
    out += " horn=" + std::to_string(horn) + "]";
}
