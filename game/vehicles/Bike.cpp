/*
 * Runs a rideable bicycle from a set of hold flags and an eased speed, acel. The button handlers
 * set the flags; each fixedUpdate() moves the body, then runs riding() or parked() by
 * MovPlayer::movAct, which BikeEntra() and BikeSai() switch. riding() calls pedal(), steer(),
 * wheelie() and airTimer() in that order, so the airborne step can override what the ground steps
 * have just set. Trigger contacts count the ground volumes and handle crashes. A pause replaces
 * the whole physics step with pausedStep().
 */
#include "game/vehicles/Bike.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/CameraRig.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Drive.h"

using engine::Quaternion;
using engine::Vector3;
using engine::easeToward;
using engine::smoothEaseToward;
using slots::at;

namespace {

constexpr std::uint32_t kBkAct = engine::Animator::hash("BkAct");
constexpr std::uint32_t kPedala = engine::Animator::hash("Pedala");
constexpr std::uint32_t kPdv = engine::Animator::hash("Pdv");
constexpr std::uint32_t kPedalVelo = engine::Animator::hash("PedalVelo");
constexpr std::uint32_t kVelo = engine::Animator::hash("Velo");
constexpr std::uint32_t kBkDir = engine::Animator::hash("BkDir");
constexpr std::uint32_t kBkPeDir = engine::Animator::hash("BkPeDir");
constexpr std::uint32_t kGdDir = engine::Animator::hash("GdDir");
// Layer-3 states of the rider's animator.
constexpr std::uint32_t kStatePedala = engine::nameHash("Pedala");
constexpr std::uint32_t kStateTras = engine::nameHash("Tras");
constexpr std::uint32_t kStateParou = engine::nameHash("Parou");
constexpr int kRideLayer = 3;

// Pedal cadence by speed: the rider's pedalling speed and the pedals' speed.
struct PedalBand {
    float lo, hi, pedalVelo, velo;
};
// A speed of 4.5 gives the rider 1.5 and the pedals 0.6. Both bounds are open, so at exactly 4, or
// at 0 and below, no row applies and the animator values stay as they are.
constexpr PedalBand kPedalBands[] = {
    {0, 2, 0.5f, 0.2f}, {2, 4, 1, 0.4f}, {4, 5, 1.5f, 0.6f}, {5, 6, 2, 0.8f}, {6, 1e30f, 2.5f, 1},
};
// Wheel spin in degrees per second by speed (a speed on a bound spins nothing).
constexpr drive::Band kWheelBands[] = {
    {0.1f, 0.2f, 25}, {0.2f, 0.5f, 68}, {0.5f, 1, 88}, {1, 2, 100},
    {2, 3, 200},      {3, 4, 300},      {4, 5, 400},   {5, 1e30f, 500},
};

constexpr float kMountHeight = 21;  // the bicycle must stand above this to be mounted; below, the rider leaves
// A hit above this speed throws the rider. Pedalling eases acel toward 12 and a wheelie toward 8,
// so both can pass it.
constexpr float kThrowSpeed = 5.8f;

const Vector3 kSeatGround{0, -0.41f, 0.53f};
const Vector3 kSeatAir{0, -0.44f, 0.424f};
const Vector3 kCelinRide{-84, 180, 0};
const Vector3 kCelinRest{-73.17f, 180, 0};

bool isGround(const engine::GameObject& g) {
    return g.compareTag(Tags::Chao) || g.compareTag(Tags::Concreto) || g.compareTag(Tags::Madeira);
}

// A missing transform, a list too short or an empty template spawns nothing. k must be 0 or more.
void spawn(const std::vector<engine::Template>& fx, int k, const engine::Transform* at) {
    if (at && k < static_cast<int>(fx.size()) && fx[static_cast<std::size_t>(k)])
        engine::instantiate(fx[static_cast<std::size_t>(k)], at->position(), at->rotation());
}

}  // namespace

void Bike::awake() {
    angGrau = 45;
    // The statics outlive the scene; a new bicycle starts at rest with nothing held.
    acel = 0;
    goAcel = goBack = goRight = goLeft = goPeRight = goPeLeft = goGrau = false;
    chaoCheck = 0;
    // Both values are read before any mounting moves the rider or the player; homeRider() and
    // BikeSai() put them back afterwards.
    if (auto* r = at(obj, 0)) riderHome_ = r->transform().localPosition();
    if (euT) playerScale_ = euT->localScale();
}

// fixedUpdate() moves the body by this vector, so a change it makes to acel takes effect only
// after the next update().
void Bike::update() { movement = Vector3{0, 0, acel}; }

bool Bike::mine() const { return drive::shows(img, sptBike); }
// k is the button's slot: 0 Acel, 1 Back, 2 Right, 3 Left, 4 Grau. When this returns false the
// handler leaves its flags alone.
bool Bike::press(int k, bool held) { return drive::handles(img, sptBike, btn, k, held); }

bool Bike::layer3Is(std::uint32_t state) const {
    return euAnim && euAnim->currentState(kRideLayer).isName(state);
}

// Set 0 is for normal riding and parking, 1 for the tip guard and 2 for a pause. An index outside
// rbC changes nothing, and a set already in force is not written again.
void Bike::constraints(int set) {
    if (!rb || set < 0 || static_cast<std::size_t>(set) >= rbC.size()) return;
    if (rb->constraints() != rbC[static_cast<std::size_t>(set)]) rb->setConstraints(rbC[static_cast<std::size_t>(set)]);
}

void Bike::moveCharacter(const Vector3& direction) {
    if (rb) drive::moveBody(*rb, direction, movementSpeed);
}

// ---- drive buttons --------------------------------------------------------------------------

void Bike::AcelOn() {
    if (!press(0, true)) return;
    // A press in the air leaves the flag false, and landing does not set it later: the button has
    // to be pressed again. Acel, Back and Grau exclude one another, so each press clears the other
    // two.
    goAcel = grounded();
    goBack = goGrau = false;
}
void Bike::AcelOff() {
    if (!press(0, false)) return;
    goAcel = false;
}
void Bike::BackOn() {
    if (!press(1, true)) return;
    goBack = grounded();
    goAcel = goGrau = false;
}
void Bike::BackOff() {
    if (!press(1, false)) return;
    goBack = false;
}
void Bike::RightOn() {
    if (!press(2, true)) return;
    // On the ground a press sets goRight for steer(), in the air goPeRight for airTimer().
    goRight = grounded();
    goPeRight = !grounded();
    goLeft = false;
}
void Bike::RightOff() {
    if (!press(2, false)) return;
    // Both flags are cleared because the bicycle may have taken off or landed since the press.
    goRight = goPeRight = false;
}
void Bike::LeftOn() {
    if (!press(3, true)) return;
    goLeft = grounded();
    goPeLeft = !grounded();
    goRight = false;
}
void Bike::LeftOff() {
    if (!press(3, false)) return;
    goLeft = goPeLeft = false;
}
void Bike::GrauOn() {
    if (!press(4, true)) return;
    goGrau = grounded();
    goAcel = goBack = false;
}
void Bike::GrauOff() {
    if (!press(4, false)) return;
    goGrau = false;
}

// This goes through the Off handlers, so a flag whose press() call returns false keeps its value.
void Bike::releaseAll() {
    AcelOff();
    BackOff();
    RightOff();
    LeftOff();
    GrauOff();
}

// ---- mount and dismount ---------------------------------------------------------------------

void Bike::BikeEntra() {
    if (Eixo::ativo != 0 || !bkT || bkT->position().y <= kMountHeight) return;
    // A script zone may have switched this component off; the ridden bicycle must run wherever it is.
    setEnabled(true);
    MovPlayer::movAct = PlayerMode::Bike;
    Menu::movOff = ControlsOff::Riding;
    MovPlayer::zoomX = 0;
    if (fLook) fLook->setFieldOfView(40);
    if (aud) aud->setVolume(0.04f);
    if (rb) rb->setMass(1);
    engine::Time::setTimeScale(1);
    // The mode has to be set by now: PosEntra() checks it after its wait and leaves the rider
    // unseated if it is no longer Bike.
    startSequence(PosEntra());
}

engine::Sequence Bike::PosEntra() {
    co_await engine::wait(0.4f);
    // A dismount within the wait keeps the rider at home.
    if (MovPlayer::movAct != PlayerMode::Bike) co_return;
    if (auto* r = at(obj, 0))
        if (auto* seat = at(obj, 2)) r->transform().setParent(&seat->transform(), true);
}

// The rider goes back under its home parent and stands upright there (with the player, unless the
// hit-and-respawn sequence has it).
void Bike::homeRider(bool standPlayer) {
    engine::GameObject* r = at(obj, 0);
    engine::GameObject* home = at(obj, 1);
    if (r && home) {
        // riderHome_ was measured under the home parent, so the parent must be changed before the
        // local position is set.
        r->transform().setParent(&home->transform(), true);
        r->transform().setLocalPosition(riderHome_);
    }
    if (standPlayer && euT) euT->setRotation(Quaternion::Euler(0, euT->eulerAngles().y, 0));
    // Only the yaw is kept: Euler angles (12, 90, 30) become (0, 90, 0).
    if (r) r->transform().setRotation(Quaternion::Euler(0, r->transform().eulerAngles().y, 0));
}

void Bike::BikeSai() {
    // fixedUpdate() calls this on every unpaused step while the bicycle is below kMountHeight;
    // without the guard a parked one would keep shifting the player sideways.
    if (MovPlayer::movAct != PlayerMode::Bike) return;
    homeRider(true);
    const float dt = engine::Time::deltaTime();
    if (euT) {
        // homeRider() has just stood the player upright, so this sideways step is level. At a dt
        // of 0.02 it is 0.2 units.
        euT->translate(Vector3{10 * dt, 0, 0}, engine::Space::Self);
        euT->setLocalScale(playerScale_);
    }
    if (cctr) cctr->setEnabled(true);
    MovPlayer::movAct = PlayerMode::OnFoot;
    Menu::movOff = ControlsOff::On;
    if (euAnim) euAnim->setInteger(kBkAct, 0);
    releaseAll();
}

// ---- physics step ---------------------------------------------------------------------------

void Bike::pausedStep() {
    releaseAll();
    slots::enable(aud, false);
    constraints(2);
    // Pedala 1 is what pedal() uses for coasting and 3 for standing still, so a pause ends the
    // pedalling or reversing animation. Other states of the layer are left as they are.
    if (layer3Is(kStatePedala)) {
        if (euAnim) euAnim->setInteger(kPedala, 1);
        if (pdvAnim) pdvAnim->setInteger(kPdv, 0);
    } else if (layer3Is(kStateTras)) {
        if (euAnim) euAnim->setInteger(kPedala, 3);
    }
}

void Bike::fixedUpdate() {
    if (Menu::pause) {
        pausedStep();
        return;
    }
    const float dt = engine::Time::deltaTime();
    moveCharacter(movement);
    // rot is in degrees per physics step, not per second: at 50 steps a second, a rot of 2 turns
    // the bicycle 100 degrees in a second.
    if (bkT && grounded()) bkT->rotate(Vector3{0, rot, 0}, engine::Space::Self);
    // In Bike mode with hitTip other than 0, neither riding() nor parked() runs on this step.
    if (MovPlayer::movAct == PlayerMode::Bike && MovPlayer::hitTip == 0) riding(dt);
    if (MovPlayer::movAct != PlayerMode::Bike) parked(dt);
    // Thrown off while riding: the hit-and-respawn sequence owns the player, who stays on foot with
    // the rider at home until it ends. A player hit while walking or flying near the parked bicycle
    // keeps the mode the sequence gives.
    if (MovPlayer::hitTip == 2 && (MovPlayer::movAct == PlayerMode::Bike || thrown_)) {
        // The next line changes movAct, so on later steps it is thrown_ that keeps this block
        // running until hitTip leaves 2.
        thrown_ = true;
        MovPlayer::movAct = PlayerMode::OnFoot;
        homeRider(false);
        if (euAnim) euAnim->setInteger(kBkAct, 0);
    }
    if (MovPlayer::hitTip != 2) thrown_ = false;
    // This also takes a negative speed back to 0 once goBack is released, whether the bicycle is
    // ridden or parked.
    if (acel < 0.1f && !goBack) acel = easeToward(acel, 0, 2, dt);
    // The bands start at 0.1, so a reversing bicycle gets no spin here; pedal() turns its wheels
    // instead.
    if (const drive::Band* b = drive::band(kWheelBands, acel)) {
        drive::spin(at(rod, 0), b->value, dt);
        // During a wheelie this wheel is left to wheelie(), which spins it at a fixed 60.
        if (!goGrau) drive::spin(at(rod, 1), b->value, dt);
    }
    if (bkT && bkT->position().y < kMountHeight) BikeSai();
}

void Bike::riding(float dt) {
    // 1. The player rides along.
    if (euT && bkPoint) euT->setPositionAndRotation(bkPoint->position(), bkPoint->rotation());
    slots::enable(cctr, false);
    if (euAnim) {
        euAnim->setInteger(kBkAct, 1);
        euAnim->setLayerWeight(kRideLayer, 1);
    }
    slots::enable(at(colBk, 0), false);
    slots::enable(aud, true);
    drive::spin(at(rod, 2), 800, dt);
    if (trigEx && bkT) trigEx->setPositionAndRotation(bkT->position(), bkT->rotation());
    if (pdvAnim && !pdvAnim->enabled()) pdvAnim->setEnabled(true);
    if (guiAnim && !guiAnim->enabled()) guiAnim->setEnabled(true);
    const float crankRoll = pePos ? pePos->localEulerAngles().z : 0;
    // 2 to 4.
    pedal(dt, crankRoll);
    // 5 to 7.
    steer(dt);
    // 8.
    wheelie(dt);
    // 9. Tip guard.
    if (bkT) {
        // The angles are read as 0 to 360, so 332 stands for -28. A pitch from -28 to 27 is left
        // alone; one of 30 is eased back toward 0, keeping yaw and roll, under constraint set 1
        // until it is in range again.
        const Vector3 e = bkT->eulerAngles();
        if (e.x > 27 && e.x < 332) {
            constraints(1);
            drive::easeRotation(*bkT, {0, e.y, e.z}, 1, dt);
        } else {
            constraints(0);
        }
    }
    // 10.
    airTimer(dt);
    // 11. Ground pose.
    if (grounded()) {
        // These lines undo the airborne pose that airTimer() sets: the seat point, the rider's air
        // lean and the hidden objects.
        if (bkPoint) bkPoint->setLocalPosition(kSeatGround);
        if (euAnim) euAnim->setFloat(kBkPeDir, 0);
        slots::show(at(obj, 3), true);
        if (celin) celin->setLocalEulerAngles(kCelinRide);
        slots::show(at(obj, 4), !goGrau);
    }
    // 12.
    drive::takeButtons(img, sptBike);
}

// e is the crank's roll in degrees. Three blocks cover driving, coasting on the ground and
// reversing; the handlers keep their flags exclusive, so one block at most applies in a step. In
// the air with no flag held, the speed stays as it is here until airTimer() starts to lower it.
void Bike::pedal(float dt, float e) {
    if (goAcel || goGrau) {
        if (euAnim) euAnim->setInteger(kPedala, 2);
        if (pdvAnim) pdvAnim->setInteger(kPdv, 1);
        if (aud) aud->setMaxDistance(easeToward(aud->maxDistance(), 3, 8, dt));
        if (goAcel) {
            acel = smoothEaseToward(acel, 12, 2, dt);
            if (aud) {
                aud->setVolume(smoothEaseToward(aud->volume(), 0.24f, 2, dt));
                aud->setPitch(smoothEaseToward(aud->pitch(), 1, 8, dt));
            }
        }
        if (goGrau) {
            acel = smoothEaseToward(acel, 8, 4, dt);
            if (aud) {
                aud->setVolume(smoothEaseToward(aud->volume(), 0.18f, 2, dt));
                aud->setPitch(smoothEaseToward(aud->pitch(), 0.8f, 8, dt));
            }
        }
        for (const PedalBand& b : kPedalBands)
            if (acel > b.lo && acel < b.hi) {
                if (euAnim) euAnim->setFloat(kPedalVelo, b.pedalVelo, 1, dt);
                if (pdvAnim) pdvAnim->setFloat(kVelo, b.velo, 1, dt);
            }
        // The frame sways with the crank while the rider pedals straight.
        if (!goLeft && !goRight && bkT) {
            // A crank at 200 leans the frame toward -8, one at 300 or 45 toward 8. From 90 to 135
            // neither line applies and the lean stays as it is.
            if (e > 135 && e < 270) drive::leanToward(*bkT, -8, 1, dt);
            if ((e > 270 && e <= 360) || (e >= 0 && e < 90)) drive::leanToward(*bkT, 8, 1, dt);
        }
    }
    if (!goAcel && !goGrau && !goBack && grounded()) {
        acel = smoothEaseToward(acel, 0, 1, dt);
        if (euAnim) euAnim->setInteger(kPedala, 1);
        if (pdvAnim) pdvAnim->setInteger(kPdv, 0);
        if (aud) aud->setMaxDistance(easeToward(aud->maxDistance(), 22, 8, dt));
        // The 3 set below replaces the 1 set a few lines up within the same step, so a stopped
        // rider ends up with 3. Negative speeds count as stopped too.
        if (acel < 0.1f) {
            // Stopped: the bicycle leans on its stand.
            if (euAnim) euAnim->setInteger(kPedala, 3);
            if (bkT) drive::leanToward(*bkT, -10, 4, dt);
            if (aud) {
                aud->setVolume(easeToward(aud->volume(), 0, 6, dt));
                aud->setPitch(easeToward(aud->pitch(), 0.4f, 4, dt));
            }
        } else if (aud) {
            aud->setVolume(smoothEaseToward(aud->volume(), 0, 1.4f, dt));
            aud->setPitch(smoothEaseToward(aud->pitch(), 0.4f, 1.4f, dt));
        }
    }
    if (goBack) {
        // Holding back brakes first: from a speed of 5, acel has to fall through 0 and below -0.04
        // before the reversing animation and the backward wheel spin begin.
        acel = smoothEaseToward(acel, -1.4f, 4, dt);
        if (aud) aud->setMaxDistance(easeToward(aud->maxDistance(), 20, 8, dt));
        if (acel < -0.04f) {
            if (euAnim) euAnim->setInteger(kPedala, 4);
            drive::spin(at(rod, 0), -90, dt);
            drive::spin(at(rod, 1), -90, dt);
            if (aud) {
                aud->setVolume(easeToward(aud->volume(), 0, 6, dt));
                aud->setPitch(easeToward(aud->pitch(), 0.4f, 4, dt));
            }
        } else if (aud) {
            aud->setVolume(smoothEaseToward(aud->volume(), 0, 4, dt));
            aud->setPitch(smoothEaseToward(aud->pitch(), 0.4f, 4, dt));
        }
    }
}

void Bike::steer(float dt) {
    // In this state the lean is left to pedal(), which tilts the stopped bicycle to -10; steering
    // it here as well would pull the roll two ways.
    const bool stopped = layer3Is(kStateParou);
    if (goLeft) {
        if (euAnim) euAnim->setFloat(kBkDir, -1, 1, dt);
        if (guiAnim) guiAnim->setFloat(kGdDir, -1, 1, dt);
        // Below a speed of 2 the turn follows the speed, so a standing bicycle does not turn and a
        // reversing one turns the other way: at acel -1, left aims rot at 1. At 5 it aims at the
        // limit of -2. At exactly 2 rot holds.
        if (acel < 2) rot = easeToward(rot, -acel, 2, dt);
        if (acel > 2) rot = easeToward(rot, -2, 2, dt);
        if (!stopped && bkT) drive::leanToward(*bkT, 10, 2, dt);
    }
    if (goRight) {
        if (euAnim) euAnim->setFloat(kBkDir, 1, 1, dt);
        if (guiAnim) guiAnim->setFloat(kGdDir, 1, 1, dt);
        if (acel < 2) rot = easeToward(rot, acel, 2, dt);
        if (acel > 2) rot = easeToward(rot, 2, 2, dt);
        if (!stopped && bkT) drive::leanToward(*bkT, -10, 2, dt);
    }
    if (!goLeft && !goRight && grounded()) {
        rot = smoothEaseToward(rot, 0, 8, dt);
        if (euAnim) euAnim->setFloat(kBkDir, 0);
        if (guiAnim) guiAnim->setFloat(kGdDir, 0);
        // While goAcel is set pedal() sways the frame, so it is not straightened here.
        if (!stopped && !goAcel && bkT) drive::leanToward(*bkT, 0, 2, dt);
    }
}

void Bike::wheelie(float dt) {
    engine::Transform* frame = at(rod, 3);
    if (goGrau) {
        if (frame) drive::easeLocalRotation(*frame, {-angGrau, 0, 0}, 4, dt);
        drive::spin(at(rod, 1), 60, dt);
        // After each second of a wheelie a new angle from 28 to 45 is drawn, so the frame wavers.
        // The first wheelie after awake() aims at 45; later ones start from the last angle drawn.
        angRandT += dt;
        if (angRandT > 1) {
            angGrau = engine::Random::range(28.0f, 45.0f);
            angRandT = 0;
        }
    } else {
        if (frame) frame->setLocalRotation(engine::slerpToward(frame->localRotation(), Quaternion::identity(), 10, dt));
        angRandT = 0;
    }
}

void Bike::airTimer(float dt) {
    // chaoCheck is set to 0 on touching ground and to 0.2 on leaving the last ground volume. It
    // then grows by dt, so the airborne part below starts about 0.8 s after take-off and a shorter
    // hop keeps the ground handling. Only riding() advances it.
    if (chaoCheck <= 0.1f) return;
    chaoCheck += dt;
    if (chaoCheck <= 1) return;
    // Airborne: the ground flags drop (the air-steer flags stay), the rider crouches.
    goGrau = goAcel = goBack = goRight = goLeft = false;
    if (euAnim) {
        euAnim->setInteger(kBkAct, 2);
        euAnim->setInteger(kPedala, 5);
        euAnim->setFloat(kBkDir, 0);
    }
    if (pdvAnim) pdvAnim->setInteger(kPdv, 0);
    acel = smoothEaseToward(acel, 0, 0.4f, dt);
    if (bkPoint) bkPoint->setLocalPosition(kSeatAir);
    slots::show(at(obj, 3), false);
    slots::show(at(obj, 4), false);
    if (celin) celin->setLocalEulerAngles(kCelinRest);
    if (aud) {
        aud->setMaxDistance(easeToward(aud->maxDistance(), 20, 8, dt));
        aud->setVolume(smoothEaseToward(aud->volume(), 0, 4, dt));
        aud->setPitch(smoothEaseToward(aud->pitch(), 0.4f, 4, dt));
    }
    // Air steering leans and turns the handlebar; the little yaw it leaves in rot shows on landing.
    auto airSteer = [&](float s) {
        if (euAnim) euAnim->setFloat(kBkPeDir, s, 1, dt);
        if (guiAnim) guiAnim->setFloat(kGdDir, s, 1, dt);
        rot = easeToward(rot, 0.2f * s, 1, dt);
        if (bkT) drive::leanToward(*bkT, -8 * s, 2, dt);
    };
    if (goPeLeft) airSteer(-1);
    if (goPeRight) airSteer(1);
    if (!goPeLeft && !goPeRight) {
        if (euAnim) euAnim->setFloat(kBkPeDir, 0);
        if (guiAnim) guiAnim->setFloat(kGdDir, 0);
        rot = smoothEaseToward(rot, 0, 4, dt);
        if (bkT) drive::leanToward(*bkT, 0, 2, dt);
    }
}

// Runs on every unpaused step outside Bike mode, so what riding() changed is put back whichever
// way the ride ended.
void Bike::parked(float dt) {
    if (euAnim) {
        euAnim->setInteger(kBkAct, 0);
        euAnim->setLayerWeight(kRideLayer, 0);
        euAnim->setInteger(kPedala, 0);
        euAnim->setFloat(kBkDir, 0);
        euAnim->setFloat(kBkPeDir, 0);
    }
    if (pdvAnim) {
        pdvAnim->setInteger(kPdv, 0);
        pdvAnim->setEnabled(false);
    }
    if (guiAnim) {
        guiAnim->setFloat(kGdDir, 0);
        guiAnim->setEnabled(false);
    }
    // The body is still moved by acel after a dismount, so the bicycle rolls to a stop instead of
    // halting at once.
    acel = smoothEaseToward(acel, 0, 8, dt);
    rot = smoothEaseToward(rot, 0, 8, dt);
    if (bkT) drive::leanToward(*bkT, 0, 2, dt);
    if (auto* frame = at(rod, 3)) frame->setLocalRotation(engine::slerpToward(frame->localRotation(), Quaternion::identity(), 10, dt));
    if (celin) celin->setLocalEulerAngles(kCelinRest);
    slots::enable(at(colBk, 0), true);
    constraints(0);
    // BikeEntra() sets the mass to 1 for riding; 500 makes a parked bicycle hard to push away.
    if (rb && rb->mass() != 500) rb->setMass(500);
    if (aud) {
        aud->setVolume(0);
        aud->setPitch(0.4f);
        aud->setEnabled(false);
    }
    slots::show(at(obj, 7), true);
    slots::show(at(obj, 8), false);
    slots::show(at(obj, 9), false);
    // A button pressed while nobody rides is released on the next step, so it does not carry over
    // into a later ride.
    releaseAll();
    if (slots::shown(at(obj, 5)))
        if (auto* marker = at(obj, 6)) marker->transform().rotate(Vector3{0, 0, -4}, engine::Space::Self);
}

// ---- contacts -------------------------------------------------------------------------------

void Bike::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (isGround(g)) {
        ++grounds_;
        // Touching ground ends the air timer even after a long fall, so the next step runs without
        // the airborne part.
        chaoCheck = 0;
    }
    if (g.compareTag(Tags::Cenario)) crash(false);
    if (g.compareTag(Tags::Bot)) crash(true);
}

void Bike::onTriggerExit(engine::Collider& other) {
    if (!isGround(other.gameObject())) return;
    // Only the last ground volume left starts the air timer: crossing from one surface onto the next
    // is not a jump.
    if (grounds_ > 0) --grounds_;
    if (grounds_ == 0) chaoCheck = 0.2f;
}

// bot tells a Bot hit from a Cenario hit. The wheelie ends and the sound is cut in either case;
// throwing the rider and losing speed are then decided separately from acel.
void Bike::crash(bool bot) {
    GrauOff();
    if (aud) {
        aud->setVolume(0);
        aud->setPitch(0.4f);
    }
    // Only a ridden bicycle throws its rider; one rolling on after a dismount just stops.
    if (acel > kThrowSpeed && MovPlayer::movAct == PlayerMode::Bike && MovPlayer::hitTip == 0) {
        // BikeSai() comes first, as it stands the player upright and shifts it sideways; the push
        // forward, 0.4 units at a dt of 0.02, and the effects then start from that place.
        BikeSai();
        if (euT) {
            euT->translate(Vector3{0, 0, 20 * engine::Time::deltaTime()}, engine::Space::Self);
            spawn(fx, 1, euT);
            spawn(fx, 2, euT);
        }
        Invent::hitCrash = 1;
    }
    // A bicycle being backed up keeps its speed, so it can pull away from what it touched.
    if (goBack) return;
    if (!bot) {
        // Scenery stops the bicycle to a crawl: a speed of 3 becomes 0.2, and 5 becomes 0.2 with
        // an effect. The second test sees the new value, so a slow hit does not spawn the effect.
        if (acel < 4) acel = 0.2f;
        if (acel > 4) {
            acel = 0.2f;
            spawn(fx, 0, at(rod, 2));
        }
    } else if (acel > 4 && acel < kThrowSpeed) {
        // A Bot costs 1 only between 4 and kThrowSpeed: 5 becomes 4. Slower or faster hits leave
        // acel as it is.
        acel -= 1;
        spawn(fx, 0, at(rod, 2));
    }
}
