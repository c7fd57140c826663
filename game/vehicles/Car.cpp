/*
 * Turns the drive flags into the car's speed, yaw, body tilt, engine sound and camera width, one
 * physics step at a time. update packs the speed and the fall into movement; fixedUpdate moves the
 * body by it, then runs driving while the car is driven and parked otherwise. Entering and leaving
 * go through the player mode, which the sequences that move the driver test again after their
 * waits. Contacts take speed off and, when hard enough, set Invent::hitCrash before calling
 * CarSai, which then puts the driver out at once. The static speed and nitro are also what the
 * chase camera reads.
 */
#include "game/vehicles/Car.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

constexpr float kEnterHeight = 20.2f;  // the car must stand above this to be entered; below, the driver leaves

// Wheel spin (degrees per second) and engine pitch by speed; a speed on a bound changes nothing.
// A negative pitch stands for "a tenth of the speed".
struct EngineBand {
    float lo, hi;
    float spin, pitch;
};
// The bands do not overlap, so at most one applies. From 5 to 14 the pitch follows the speed, 10
// giving 1.0, and above 14 it stays at 1.5.
constexpr EngineBand kForward[] = {
    {0.1f, 0.2f, 25, 0.3f}, {0.2f, 0.5f, 68, 0.35f}, {0.5f, 1, 88, 0.4f}, {1, 2, 100, 0.45f}, {2, 3, 250, 0.5f},
    {3, 4, 400, 0.55f},     {4, 5, 500, 0.6f},       {5, 14, 800, -1},    {14, 1e30f, 800, 1.5f},
};
constexpr EngineBand kReverse[] = {
    {-0.2f, -0.1f, -25, 0.3f}, {-0.5f, -0.2f, -68, 0.35f}, {-1, -0.5f, -88, 0.4f},
    {-2, -1, -100, 0.45f},     {-3, -2, -200, 0.5f},       {-5, -3, -300, 0.55f},
};

bool isGround(const engine::GameObject& g) {
    return g.compareTag(Tags::Chao) || g.compareTag(Tags::Concreto) || g.compareTag(Tags::Madeira);
}

void spawn(const std::vector<engine::Template>& fx, int k, const engine::Transform* at) {
    if (at && k < static_cast<int>(fx.size()) && fx[static_cast<std::size_t>(k)])
        engine::instantiate(fx[static_cast<std::size_t>(k)], at->position(), at->rotation());
}

bool carMode() { return MovPlayer::movAct == PlayerMode::Car; }

}  // namespace

void Car::awake() {
    stockNitro = 8;
    // The statics outlive the scene; a new car starts at rest, with nothing held, burning or pending.
    acel = 0;
    nitro = 0;
    goAcel = goBack = goRight = goLeft = false;
    atropelou = 0;
    colCarOut = 0;
    if (auto* d = at(obj, 0)) driverHome_ = d->transform().localPosition();
    if (euT) playerScale_ = euT->localScale();
}

// air is 0 on the ground and -0.8 once airborne. A speed changed in a physics step reaches the
// body only after the next update has packed it.
void Car::update() { movement = Vector3{0, air, acel}; }

bool Car::mine() const { return drive::shows(img, sptCar); }
bool Car::press(int k, bool held) { return drive::handles(img, sptCar, btn, k, held); }

void Car::constraints(int set) {
    if (!rb || set < 0 || static_cast<std::size_t>(set) >= rbC.size()) return;
    if (rb->constraints() != rbC[static_cast<std::size_t>(set)]) rb->setConstraints(rbC[static_cast<std::size_t>(set)]);
}

void Car::moveCharacter(const Vector3& direction) {
    if (rb) drive::moveBody(*rb, direction, movementSpeed);
}

void Car::fovToward(float target, float rate, float dt) {
    if (camVeic) camVeic->setFieldOfView(easeToward(camVeic->fieldOfView(), target, rate, dt));
}

void Car::bodyToward(const Vector3& euler, float rate, float dt) {
    if (chassi) drive::easeLocalRotation(*chassi, euler, rate, dt);
}

// ---- drive buttons --------------------------------------------------------------------------

void Car::AcelOn() {
    if (!press(0, true)) return;
    // Pressed in the air, the button counts as held but the flag stays down; onTriggerEnter raises
    // it on landing. The other three buttons get no such second chance and must be pressed again.
    goAcel = grounded();
    goBack = false;
}
void Car::AcelOff() {
    if (!press(0, false)) return;
    goAcel = false;
}
void Car::BackOn() {
    if (!press(1, true)) return;
    goBack = grounded();
    // Back cancels a right turn but keeps a left one (the two wheels answer it differently).
    goAcel = goRight = false;
}
void Car::BackOff() {
    if (!press(1, false)) return;
    goBack = false;
}
void Car::RightOn() {
    if (!press(2, true)) return;
    goRight = grounded();
    goLeft = false;
}
void Car::RightOff() {
    if (!press(2, false)) return;
    goRight = false;
}
void Car::LeftOn() {
    if (!press(3, true)) return;
    goLeft = grounded();
    goRight = false;
}
void Car::LeftOff() {
    if (!press(3, false)) return;
    goLeft = false;
}

// Goes through the handlers, which act only while the buttons show the car's pictures, so buttons
// held for the bicycle are left alone.
void Car::releaseAll() {
    AcelOff();
    BackOff();
    RightOff();
    LeftOff();
}

// ---- enter and exit -------------------------------------------------------------------------

void Car::CarEntra() {
    if (Eixo::ativo != 0 || !carT || carT->position().y <= kEnterHeight) return;
    // The car runs wherever it was entered, script zone or not, and starts with nothing held (a flag
    // set while the bicycle held the shared buttons must not drive it off).
    setEnabled(true);
    goAcel = goBack = goRight = goLeft = false;
    MovPlayer::movAct = PlayerMode::Car;
    Menu::movOff = ControlsOff::Riding;
    MovPlayer::zoomX = 0;
    slots::enable(euAnim, false);
    if (fLook) fLook->setFieldOfView(40);
    if (camVeic && cull.size() > 1) camVeic->setCullingMask(cull[1]);
    // Undoes the drag of 10 that StabEuler sets when it sends the car back to outPos.
    if (rb) rb->setDrag(0);
    engine::Time::setTimeScale(1);
    // A mark left by an earlier crash would make the next CarSai leave as a crash, whatever the
    // speed.
    Invent::hitCrash = 0;
    outHits = 0;
    startSequence(PosEntra());
}

engine::Sequence Car::PosEntra() {
    co_await engine::wait(0.4f);
    // An exit within the wait keeps the driver at home.
    if (!carMode()) co_return;
    if (auto* d = at(obj, 0))
        if (auto* seat = at(obj, 2)) d->transform().setParent(&seat->transform(), true);
}

// There are three ways out. After a crash the driver leaves at once, at a crawl between -1.4 and
// 1.4 as well, and at anything faster, 10 or -3 for example, Diminuir slows the car first.
void Car::CarSai() {
    if (!carMode()) return;
    if (Invent::hitCrash == 1) {
        SaiuCar();
        if (vidro && texVidro) vidro->setMaterial(texVidro);
        return;
    }
    if (acel > -1.4f && acel < 1.4f) {
        SaiuCar();
        return;
    }
    startSequence(Diminuir());
}

// Sets diminui, which makes each physics step ease the speed to 0, and leaves 2 s later. A crash
// may have put the driver out during the wait, so the mode is tested again. parked clears diminui
// and shows obj[6].
engine::Sequence Car::Diminuir() {
    diminui = 1;
    slots::show(at(obj, 6), false);
    co_await engine::wait(2.0f);
    if (carMode()) SaiuCar();
}

// Common end of every exit. The mode goes to OnFoot, so fixedUpdate runs parked from then on, even
// in the same step when driving made the call.
void Car::SaiuCar() {
    engine::GameObject* d = at(obj, 0);
    if (d)
        if (auto* home = at(obj, 1)) {
            d->transform().setParent(&home->transform(), true);
            d->transform().setLocalPosition(driverHome_);
            d->transform().setLocalRotation(Quaternion::identity());
        }
    const int k = Invent::hitCrash == 1 ? 1 : 0;
    if (euT)
        if (engine::Transform* exit = at(sai, k)) {
            euT->setPositionAndRotation(exit->position(), exit->rotation());
            euT->setLocalScale(playerScale_);
        }
    slots::enable(cctr, true);
    slots::enable(euAnim, true);
    if (camVeic && !cull.empty()) camVeic->setCullingMask(cull[0]);
    MovPlayer::movAct = PlayerMode::OnFoot;
    Menu::movOff = ControlsOff::On;
    releaseAll();
}

// Spends one unit and refills gas to 1, also while a charge is already burning. Without stock
// nothing changes.
void Car::NitroOn() {
    if (stockNitro <= 0) return;
    if (barGas) barGas->setFillAmount(1);
    gas = 1;
    stockNitro -= 1;
    nitro = 1;
}

void Car::GasEx() {
    if (auto* engine = at(aud, 0)) engine->setPitch(engine->pitch() + 0.2f);
}

// ---- physics step ---------------------------------------------------------------------------

void Car::fixedUpdate() {
    if (Menu::pause) {
        releaseAll();
        slots::enable(at(aud, 0), false);
        constraints(2);
        return;
    }
    const float dt = engine::Time::deltaTime();
    moveCharacter(movement);
    drive::spin(at(rod, 0), rodaGiro, dt);
    drive::spin(at(rod, 1), rodaGiro, dt);
    drive::spin(at(baseR, 2), rodaGiro, dt);
    // rot is in degrees per step, not per second. The timer starts at 0.2 on leaving the ground,
    // so a driven car can still be turned for 0.3 s of air.
    if (carT && chaoCheck < 0.5f) carT->rotate(Vector3{0, rot, 0}, engine::Space::Self);
    if (carMode() && MovPlayer::hitTip == 0) driving(dt);
    // The forward bands start at 0.1 and the reverse ones need goBack, so below that no band would
    // stop the wheels. This also brings a negative speed, left by a bump or by reversing, back to
    // 0.
    if (!goBack && acel < 0.1f) {
        rodaGiro = 0;
        acel = easeToward(acel, 0, 2, dt);
    }
    bands(dt);
    if (diminui == 1) acel = smoothEaseToward(acel, 0, 4, dt);
    if (!carMode()) parked(dt);
}

void Car::bands(float dt) {
    engine::AudioSource* engineSrc = at(aud, 0);
    auto apply = [&](const EngineBand& b) {
        rodaGiro = b.spin;
        float pitch = b.pitch;
        if (pitch < 0) pitch = pitchAcel = acel * 0.1f;
        if (engineSrc) engineSrc->setPitch(smoothEaseToward(engineSrc->pitch(), pitch, 10, dt));
    };
    for (const EngineBand& b : kForward)
        if (acel > b.lo && acel < b.hi) apply(b);
    if (!goBack) return;
    for (const EngineBand& b : kReverse)
        if (acel > b.lo && acel < b.hi) apply(b);
}

void Car::driving(float dt) {
    // 1. The driver sits in.
    slots::enable(cctr, false);
    slots::enable(tpc, false);
    if (euT)
        if (engine::Transform* seat = at(points, 2)) euT->setPositionAndRotation(seat->position(), seat->rotation());
    if (engine::Transform* f = at(trigEx, 0); f && carT) f->setPositionAndRotation(carT->position(), carT->rotation());
    slots::show(at(obj, 7), true);
    slots::enable(enterCol, false);
    drive::spin(crashCol, 800, dt);
    // 2.
    const float d = carT ? carT->localEulerAngles().z : 0;
    engine::Transform* wheel = at(baseR, 0);
    const Vector3 wheelEuler = wheel ? wheel->localEulerAngles() : Vector3{};
    if (auto* other = at(baseR, 1); other && wheel) other->setLocalRotation(wheel->localRotation());
    if (quantNitro && shownNitro_ != stockNitro) {
        shownNitro_ = stockNitro;
        quantNitro->setText("X " + std::to_string(stockNitro));
    }
    // 3. Engine.
    if (engine::AudioSource* engineSrc = at(aud, 0)) {
        if (!engineSrc->enabled()) engineSrc->setEnabled(true);
        if (engineSrc->volume() < 0.62f) engineSrc->setVolume(smoothEaseToward(engineSrc->volume(), 0.64f, 2, dt));
    }
    // 4. Self-righting, hard when well over, gentle near level.
    if (carT) {
        const float yaw = carT->eulerAngles().y;
        if (d >= 8 && d < 352) drive::easeRotation(*carT, {0, yaw, 0}, 4, dt);
        if ((d > 0 && d < 8) || (d >= 352 && d < 360)) drive::easeRotation(*carT, {0, yaw, 0}, 0.4f, dt);
    }
    // 5. Side flag.
    if (d >= 45 && d < 315) deLado = 1;
    if ((d > 0 && d < 45) || (d >= 315 && d < 360)) deLado = 0;
    // 6 and 7.
    throttle(dt);
    gasBar(dt);
    // 8. Back: brake above 4, reverse below.
    if (goBack) {
        if (chassi) chassi->setLocalPosition(easeToward(chassi->localPosition(), Vector3{0, 0.1f, 0}, 2, dt));
        // Braking aims at 0 but hands over once the speed is down to 4, where the target becomes
        // -4; held on, the button takes the car through 0 into reverse.
        if (acel > 4) {
            xChassi = 1;
            acel = smoothEaseToward(acel, 0, 4, dt);
        } else {
            xChassi = 0.4f;
            acel = smoothEaseToward(acel, -4, 4, dt);
        }
    }
    // 9 and 10.
    steer(dt, wheelEuler);
    // 11. Coasting: a turning car loses speed faster the slower it goes.
    if (!goAcel && !goBack) {
        xChassi = 0;
        if (chassi) chassi->setLocalPosition(easeToward(chassi->localPosition(), Vector3{0, 0.1f, 0}, 2, dt));
        if (rot != 0) {
            if (acel > 1.4f) acel = smoothEaseToward(acel, 0, 1, dt);
            if (acel > 0.5f && acel < 1.4f) acel = smoothEaseToward(acel, 0, 5, dt);
            if (acel < 0.5f) acel = smoothEaseToward(acel, 0, 10, dt);
        } else {
            acel = smoothEaseToward(acel, 0, 0.4f, dt);
        }
    }
    // 12. Straight wheels.
    if (!goLeft && !goRight) {
        rot = smoothEaseToward(rot, 0, 8, dt);
        if (wheel) drive::easeLocalRotation(*wheel, {wheelEuler.x, 0, wheelEuler.z}, 2, dt);
        bodyToward({xChassi, 0, 0}, 2, dt);
    }
    // 13. Air timer: airborne 0.6 s after leaving the ground; on its side the driver gets out.
    if (chaoCheck > 0.1f) {
        chaoCheck += dt;
        if (chaoCheck > 0.8f) {
            air = -0.8f;
            // Cleared on every airborne step, so a button pressed in the air cannot drive the car;
            // landing restores a held accelerate.
            goAcel = goBack = goRight = goLeft = false;
            acel = smoothEaseToward(acel, 0, 0.4f, dt);
            slots::show(at(obj, 3), false);
            if (deLado == 1) SaiuCar();
        }
    }
    // 14.
    if (chaoCheck < 0.8f) {
        air = 0;
        slots::show(at(obj, 3), d <= 20 || d >= 340);
    }
    // 15.
    drive::takeButtons(img, sptCar);
    // 16. Fall guard.
    if (carT && carT->position().y < kEnterHeight)
        SaiuCar();
    else
        constraints(atropelou != 0 ? 1 : 0);
}

void Car::throttle(float dt) {
    if (!goAcel) return;
    // The nitro branch returns before the turning caps, so a boosted car heads for 30 even in a
    // bend.
    if (nitro != 0) {
        acel = smoothEaseToward(acel, 30, 2, dt);
        // 358 and 359 stand for -2 and -1 degrees, the opposite tilt to the 1 of braking.
        xChassi = 358;
        if (chassi) chassi->setLocalPosition(easeToward(chassi->localPosition(), Vector3{0, 0.2f, 0}, 2, dt));
        if (atropelou != 0)
            fovToward(60, 4, dt);
        else if (chaoCheck > 0.8f)
            fovToward(84, 4, dt);
        else
            fovToward(74, 8, dt);
        return;
    }
    fovToward(60, 2, dt);
    xChassi = 359;
    if (chassi) chassi->setLocalPosition(easeToward(chassi->localPosition(), Vector3{0, 0.1f, 0}, 2, dt));
    if (rot > -0.1f && rot < 0.1f) {
        acel = smoothEaseToward(acel, 20, 1.4f, dt);
        return;
    }
    // Turning: the speed settles at the cap of the band it is in.
    if (acel > 12) acel = smoothEaseToward(acel, 12, 0.8f, dt);
    if (acel > 10 && acel < 12) acel = smoothEaseToward(acel, 10, 1, dt);
    if (acel > 8 && acel < 10) acel = smoothEaseToward(acel, 8, 1.2f, dt);
    if (acel < 8) acel = smoothEaseToward(acel, 7.8f, 2, dt);
}

void Car::gasBar(float dt) {
    if (nitro == 1) {
        slots::show(at(nitroPack, 0), false);
        slots::show(at(nitroPack, 1), true);
        // gas is the real charge and falls only under throttle: from 1 it lasts 0.996 / 0.05,
        // about 20 s. Off the throttle only the bar falls, and it jumps back to gas when throttle
        // returns. A bar that runs out first, about 10 s from full, ends the nitro too.
        if (goAcel) {
            if (barGas && cor.size() > 1) {
                barGas->setColor(cor[1]);
                barGas->setFillAmount(gas);
            }
            if (gas > 0.004f) gas -= 0.05f * dt;
            if (gas <= 0.004f) {
                gas = 0;
                nitro = 0;
            }
        } else if (barGas) {
            barGas->setFillAmount(barGas->fillAmount() - 0.1f * dt);
            if (!cor.empty()) barGas->setColor(cor[0]);
            if (barGas->fillAmount() <= 0.004f) nitro = 0;
        }
    } else {
        slots::show(at(nitroPack, 0), true);
        slots::show(at(nitroPack, 1), false);
    }
}

// Sets yaw, wheels and body lean by speed band; left is negative and right mirrors it. At a crawl
// the yaw target is the speed itself, so 0.3 gives -0.3 to the left and a standing car does not
// turn. Lean angles of 359 and 356 are -1 and -4 degrees.
void Car::steer(float dt, const Vector3& w) {
    engine::Transform* wheel = at(baseR, 0);
    if (goLeft) {
        if (wheel) drive::easeLocalRotation(*wheel, {w.x, -35, w.z}, 2, dt);
        if (acel < 0.4f) {
            if (goBack) {
                // In reverse the yaw sign flips, as a car backing up with its wheels to the left
                // swings the other way.
                rot = easeToward(rot, 1, 1, dt);
                bodyToward({xChassi, 0, 359}, 1, dt);
            } else {
                rot = easeToward(rot, -acel, 1, dt);
                bodyToward({xChassi, 0, 0}, 2, dt);
            }
        }
        if (acel > 0.4f && acel < 2) {
            rot = easeToward(rot, -0.4f, 1, dt);
            bodyToward({xChassi, 0, 359}, 2, dt);
        }
        if (acel > 2) {
            rot = easeToward(rot, -1.4f, 2, dt);
            bodyToward({xChassi, 0, 356}, 2.4f, dt);
        }
    }
    if (goRight) {
        if (wheel) drive::easeLocalRotation(*wheel, {w.x, 35, w.z}, 2, dt);
        if (acel < 0.4f) {
            if (goBack) {
                rot = easeToward(rot, -1, 1, dt);
                bodyToward({xChassi, 0, 1}, 1, dt);
            } else {
                rot = easeToward(rot, acel, 1, dt);
                bodyToward({xChassi, 0, 0}, 2, dt);
            }
        }
        if (acel > 0.4f && acel < 2) {
            rot = easeToward(rot, 0.4f, 1, dt);
            bodyToward({xChassi, 0, 1}, 2, dt);
        }
        if (acel > 2) {
            rot = easeToward(rot, 1.4f, 2, dt);
            bodyToward({xChassi, 0, 4}, 2.4f, dt);
        }
    }
}

// Runs on every unpaused step the player is not in the car and puts back what driving changed, so
// SaiuCar does not have to reset sound, nitro, wheels or diminui itself.
void Car::parked(float dt) {
    acel = smoothEaseToward(acel, 0, 8, dt);
    rot = smoothEaseToward(rot, 0, 8, dt);
    air = 0;
    if (engine::Transform* wheel = at(baseR, 0)) {
        wheel->setLocalRotation(engine::slerpToward(wheel->localRotation(), Quaternion::identity(), 10, dt));
        if (auto* other = at(baseR, 1)) other->setLocalRotation(wheel->localRotation());
    }
    if (chassi) chassi->setLocalRotation(engine::slerpToward(chassi->localRotation(), Quaternion::identity(), 2, dt));
    slots::enable(enterCol, true);
    if (engine::AudioSource* engineSrc = at(aud, 0)) {
        engineSrc->setVolume(0);
        engineSrc->setPitch(0.4f);
        engineSrc->setEnabled(false);
    }
    nitro = 0;
    xChassi = 0;
    if (chassi) chassi->setLocalPosition(Vector3{});
    rodaGiro = 0;
    diminui = 0;
    slots::show(at(obj, 6), true);
    slots::show(at(obj, 7), false);
    slots::show(at(nitroPack, 0), false);
    slots::show(at(nitroPack, 1), false);
    // The bicycle's camera owns the field of view while it is ridden.
    if (camVeic && MovPlayer::movAct != PlayerMode::Bike) camVeic->setFieldOfView(60);
    deLado = 0;
    // While an ejection by a traffic car is pending, the set chosen by CrashOut must stay; without
    // the test this line would overwrite it on the next step.
    if (colCarOut != 1) constraints(chaoCheck == 0 ? 2 : 1);
    if (slots::shown(at(obj, 4)))
        if (auto* marker = at(obj, 5)) marker->transform().rotate(Vector3{0, 0, -4}, engine::Space::Self);
}

// ---- contacts -------------------------------------------------------------------------------

void Car::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    if (isGround(g)) {
        // Ground volumes may overlap. Passing from one to the next counts 1, 2, 1, and only a
        // count of 0 in onTriggerExit starts the air timer.
        ++grounds_;
        chaoCheck = 0;
        // A held accelerate button throttles again on landing, in the car only.
        if (carMode() && mine())
            if (auto* b = at(btn, 0); b && b->localScale().x == 0.9f) goAcel = true;
    }
    // 1. Scenery, the clone car and a shop zone.
    if ((g.compareTag(Tags::Cenario) || name == Names::MyCarClone || name == Names::AreaBuy) && !goBack) {
        // Backing up skips all of this. A hit at 1 leaves 0.6, one at 6 leaves 4, and one at 12
        // leaves 4 and throws the driver out.
        if (acel < 2) acel -= 0.4f;
        if (acel > 2 && acel < 10) {
            acel -= 2;
            spawn(fx, 1, crashCol);
            startSequence(HitCena());
        }
        if (acel > 10 && carMode()) {
            acel -= 8;
            spawn(fx, 0, crashCol);
            // The crash mark has to be set first: CarSai would otherwise slow the car for 2 s
            // through Diminuir instead of leaving at once.
            crashExit();
            CarSai();
        }
    }
    // 2. A hazard.
    if (g.compareTag(Tags::Finish)) {
        acel -= 2;
        spawn(fx, 1, crashCol);
    }
    // 3. A traffic car's front.
    if (name == Names::HitCarF) {
        acel -= 1;
        spawn(fx, 1, crashCol);
        startSequence(Atropelo());
        // The speed has already lost 1, so the driver is thrown out from above 9: 9.5 gives 8.5
        // and does, 8.8 gives 7.8 and does not.
        if (acel > 8 && carMode()) {
            // Set before the exit so that parked leaves the constraints alone from its first step
            // and CrashOut knows to bring the car back to outPos.
            colCarOut = 1;
            crashExit();
            CarSai();
            // The ejection returns the car itself; a traffic body may never touch the car.
            startSequence(CrashOut());
        }
    }
    // 4. Run over a bot flyer or a pedestrian.
    if ((g.compareTag(Tags::Bot) || name == Names::NpcTrig) && carMode()) {
        startSequence(Atropelo());
        if (!goBack) {
            if (acel < 2) acel -= 0.2f;
            if (acel > 2) acel -= 0.4f;
        }
        // Spawns one effect for several bodies touched together: the flag stays up until Atropelo
        // clears it 0.4 s later.
        if (!offInst) {
            spawn(fx, 1, crashCol);
            offInst = true;
        }
    }
}

void Car::crashExit() {
    Invent::hitCrash = 1;
    spawn(fx, 0, at(sai, 1));
    spawn(fx, 3, at(sai, 1));
}

void Car::onTriggerExit(engine::Collider& other) {
    if (!isGround(other.gameObject())) return;
    if (grounds_ > 0) --grounds_;
    if (grounds_ == 0) chaoCheck = 0.2f;
}

void Car::onCollisionEnter(const engine::Collision& c) {
    for (std::size_t k = 1; k < ai.size() && k <= 4; ++k)
        if (ai[k] && c.collider == ai[k]) {
            startSequence(CrashOut());
            return;
        }
}

// ---- sequences ------------------------------------------------------------------------------

void Car::playCrash() {
    engine::AudioSource* src = at(aud, 1);
    if (!src) return;
    src->setEnabled(true);
    if (src->enabled() && !src->isPlaying()) src->play();
}

engine::Sequence Car::CrashOut() {
    engine::AudioSource* src = at(aud, 1);
    slots::enable(src, true);
    // Counts contacts until a run ends or the car is entered; StabEuler sends the car to outPos
    // once there are more than 10.
    outHits += 1;
    if (!carMode()) {
        constraints(0);
        startSequence(StabEuler());
    }
    if (src && src->enabled() && !src->isPlaying()) src->play();
    co_await engine::wait(2.0f);
    if (src) {
        if (som.size() > 1) src->setClip(som[static_cast<std::size_t>(engine::Random::range(0, 2))]);
        src->stop();
        src->setEnabled(false);
    }
    if (!carMode()) startSequence(StabEuler());
    co_await engine::wait(4.8f);
    outHits = 0;
    if (colCarOut == 1) {
        colCarOut = 0;
        if (carT) carT->setPositionAndRotation(outPos, Quaternion::identity());
    }
}

// Sets the car upright at height 33.4, above the kEnterHeight that entering requires, with x, z
// and yaw kept. If more than 10 contacts have been counted after the wait, it goes to outPos and
// is held by drag until CarEntra.
engine::Sequence Car::StabEuler() {
    if (carT) {
        const Vector3 p = carT->position();
        carT->setPositionAndRotation(Vector3{p.x, 33.4f, p.z}, Quaternion::Euler(0, carT->eulerAngles().y, 0));
    }
    co_await engine::wait(0.4f);
    if (outHits > 10) {
        if (carT) carT->setPositionAndRotation(outPos, Quaternion::identity());
        if (rb) rb->setDrag(10);
        outHits = 0;
    }
}

// While atropelou is set, driving uses constraint set 1, throttle narrows the nitro view to 60 and
// the chase camera sits lower at speed.
engine::Sequence Car::Atropelo() {
    atropelou = 1;
    co_await engine::wait(0.4f);
    atropelou = 0;
    offInst = false;
}

engine::Sequence Car::HitCena() {
    playCrash();
    co_await engine::wait(2.0f);
    if (engine::AudioSource* src = at(aud, 1)) {
        if (som.size() > 1) src->setClip(som[static_cast<std::size_t>(engine::Random::range(0, 2))]);
        src->stop();
        src->setEnabled(false);
    }
}
