#include "game/kite/Eixo.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kMaxLine = 180.0f;  // let out, the spin and the dive add length only below it
constexpr float kMinLine = 0.5f;    // every inward move stops here (the line must not pass the hand)
constexpr float kDeadZone = 25.0f;  // dive stick dead zone, knob units
const Vector2 kStickHome{-120, 20};

// Per-band tuning, bands 1..5 (band 0, a line below 0.5, has no entry: pull, spin and dive keep
// their last values there). Pull and spin pitch targets are turns per physics step; the rest are
// per second of scaled time.
struct Band {
    float pullPitch, spinPitch, spinRoll, divePitchRolled, divePitch, diveYaw;
};
constexpr Band kBands[6] = {
    {0, 0, 0, 0, 0, 0},
    {-0.6f, -0.2f, 320, -7.2f, -3.6f, 8},
    {-0.38f, -0.1f, 330, -6.8f, -3.4f, 5},
    {-0.26f, -0.07f, 340, -5.6f, -2.8f, 2.5f},
    {-0.15f, -0.05f, 350, -4.2f, -2.1f, 1.8f},
    {-0.1f, -0.04f, 360, -3.8f, -1.9f, 1.2f},
};

using slots::at;
using slots::show;
using slots::enable;
void scaleBtn(engine::ui::RectTransform* r, float s) {
    // Button scales keep a z of 0 on purpose: the UI maths is 2D.
    if (r) r->setLocalScale(Vector3{s, s, 0});
}

}  // namespace

void Eixo::awake() {
    ativo = 0;
    angCol = 1;
}

// ---- buttons ------------------------------------------------------------------------------------

void Eixo::vaiOn() {
    vai = true;
    desb = false;
    susp = false;
    scaleBtn(at(btn, 0), 0.9f);
}
void Eixo::vaiOff() {
    vai = false;
    scaleBtn(at(btn, 0), 1);
}
void Eixo::vemOn() {
    vem = true;
    desb = false;
    susp = false;
    scaleBtn(at(btn, 1), 0.9f);
}
void Eixo::vemOff() {
    vem = false;
    scaleBtn(at(btn, 1), 1);
}
void Eixo::puxaOn() {
    puxa = true;
    desb = false;
    susp = false;
    scaleBtn(at(btn, 2), 0.9f);
}
void Eixo::puxaOff() {
    puxa = false;
    scaleBtn(at(btn, 2), 1);
    if (rotPos == 0) posPuxa = true;  // the spin option turns a released pull into a spin
}

void Eixo::rodaOn() {
    rotPos = rotPos == 0 ? 1 : 0;
    if (auto* img = at(offBtn, 4)) {
        std::size_t k = rotPos == 0 ? 2 : 3;
        if (k < spt.size()) img->setSprite(spt[k]);
    }
}

void Eixo::Deslocar() {
    if (!anda) {
        anda = true;
        CamPipa::ang = 2;
        return;
    }
    anda = false;
    susp = false;
    if (euAnim) euAnim->setInteger(kPipAct, 1);
    CamPipa::ang = 0;
    scaleBtn(at(btn, 5), 1);
    startSequence(PosDesloc());
}

engine::Sequence Eixo::PosDesloc() {
    co_await engine::wait(1.0f);
    CamPipa::ang = 1;
}

void Eixo::RepoBtn() {
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u}) scaleBtn(at(btn, i), 1);
}

// ---- helpers ------------------------------------------------------------------------------------

void Eixo::slerpRod(float x, float y, float z, float f) {
    if (!eixoIni) return;
    eixoIni->setRotation(Quaternion::Slerp(eixoIni->rotation(), Quaternion::Euler(x, y, z), f));
}

void Eixo::turnRod(float x, float y, float z) {
    if (eixoIni) eixoIni->rotate(Vector3{x, y, z}, engine::Space::Self);
}

void Eixo::moveRodEnd(float dz) {
    if (!eixoFim) return;
    Vector3 p = eixoFim->localPosition();
    p.z += dz;
    eixoFim->setLocalPosition(p);
}

void Eixo::setActs(int pipAct, int act) {
    if (euAnim) euAnim->setInteger(kPipAct, pipAct);
    if (pipAnim) pipAnim->setInteger(kAct, act);
}

// "Clip k playing": assign k only if it is not the clip already (assigning stops the source), then
// play if not playing, so holding an action does not restart the sound every step.
void Eixo::playClip(std::size_t k) {
    if (!aud || k >= som.size() || !som[k]) return;
    if (aud->clip() != som[k]) aud->setClip(som[k]);
    if (!aud->isPlaying()) aud->play();
}

// ---- the physics step ---------------------------------------------------------------------------

void Eixo::fixedUpdate() {
    if (Menu::pause) return;
    const float dt = engine::Time::deltaTime();

    if (ativo == 0) restPose();
    if (ativo != 1) return;

    if (embol != 0) {
        tangleStep(dt);
        escapeTimer(dt);
        return;
    }

    flightSetUp();

    // Wind: a plain interpolation of the two headings (no wrap at 360), smooth-stepped by dt.
    const float c = engine::Mathf::Clamp01(dt);
    ventY = ventY + (Menu::vento - ventY) * (3 * c * c - 2 * c * c * c);

    if (eixoIni && eixoFim) dist = Vector3::Distance(eixoIni->position(), eixoFim->position());
    if (jardHud) jardHud->setLocalScale(Vector3{1, dist, jardHud->localScale().z});

    const bool pullOrDive = puxa || desb;
    if (pullOrDive) {
        show(carrGo, false);
        lastAct = 1;
        if (distInt <= 2 && aud) aud->setEnabled(true);
    } else {
        show(carrGo, true);
        lastAct = 0;
        if (aud) {
            aud->stop();
            aud->setVolume(engine::easeToward(aud->volume(), 0.0f, 2, dt));
            if (aud->volume() < 0.1f) aud->setEnabled(false);
        }
    }

    if (carrT) {
        engine::Transform* hand = at(carrMao, (vai || vem) ? 0 : 1);
        if (hand) carrT->setPositionAndRotation(hand->position(), hand->rotation());
    }
    if (!desb && baseLin)
        if (auto* f = at(dedo, 2)) baseLin->setPosition(f->position());

    // HUD.
    if (anda || Pipa::deda != 1 || Invent::open) {
        show(viewGo, false);
        show(desbGo, false);
        if (auto* img = at(offBtn, 7); img && spt.size() > 1) img->setSprite(spt[1]);
        if (joyDesb) joyDesb->setLocalPosition(Vector3{0, 0, 0});
        if (dist > 2)
            if (auto* b5 = at(btn, 5)) {
                Vector3 s = b5->localScale();
                float t = Menu::clockS % 2 == 0 ? 1.0f : 1.2f;
                b5->setLocalScale(Vector3{engine::easeToward(s.x, t, 2, dt), engine::easeToward(s.y, t, 2, dt), s.z});
            }
    } else {
        show(desbGo, true);
        if (auto* img = at(offBtn, 7); img && !spt.empty()) img->setSprite(spt[0]);
        show(viewGo, CamPipa::ang != 2);
    }

    if (!Pipa::hit) {
        flightCore(dt);
    } else {
        // Just hit scenery: no reel actions, the rod levels and sinks back toward the wind.
        vai = false;
        vem = false;
        posPuxa = false;
        slerpRod(rotX, rotY, 0, 8 * dt);
        slerpRod(340, ventY, 0, 0.4f * dt);
    }

    if (estab) {
        veloP = engine::easeToward(veloP, 0.0f, 1, dt);
        turnRod(veloP, 0, 0);
        if (lookRot) lookRot->setRotation(Quaternion::Euler(0, Menu::rand360g, 0));
        if ((rotZ > 345 && rotZ <= 360) || (rotZ >= 0 && rotZ < 15))
            slerpRod(325, ventY, Menu::rand180g, 0.04f * dt);  // a slow sway
        else
            slerpRod(rotX, rotY, 0, 0.4f * dt);  // levelling
        slerpRod(325, ventY, 0, (rotX > 340 && rotX < 360 ? 0.08f : 0.04f) * dt);
    }

    // Dive stick colours.
    auto* img0 = at(fadeJoy, 0);
    auto* img1 = at(fadeJoy, 1);
    if (img0 && img1 && cor.size() > 5) {
        if (fadeDesbic && img0->color() != cor[3]) {
            img0->setColor(engine::easeToward(img0->color(), cor[3], 2, dt));
            img1->setColor(engine::easeToward(img1->color(), cor[4], 2, dt));
        } else if (!puxa && !vem) {
            if (img0->color() != cor[2]) {
                img0->setColor(engine::easeToward(img0->color(), cor[2], 2, dt));
                img1->setColor(engine::easeToward(img1->color(), cor[2], 2, dt));
            }
        } else {
            img0->setColor(cor[5]);
            img1->setColor(cor[5]);
        }
    }

    // Walking with the kite, or the controls off: every action is dropped.
    if ((cctr && cctr->minMoveDistance() == 0) || Menu::movOff == 1) {
        vai = vem = puxa = desb = false;
        posPuxa = false;
        desbDir = 0;
        desbTime = 0;
    }

    // The escape flag of a tangle clears 0.2 s after the escape, tangled or not: the escape itself
    // ends the tangle, so from then on only the flight step is there to count the time.
    escapeTimer(dt);
}

void Eixo::restPose() {
    if (eixoIni) eixoIni->setRotation(Quaternion::Euler(340, Menu::vento, 0));
    if (eixoFim) eixoFim->setLocalPosition(Vector3{0, 0, 1});
    susp = vai = vem = puxa = desb = false;
    posPuxa = estab = false;
    fadeDesbic = false;
    desbDir = 0;
    desbTime = 0;
    offDesb = 0;
    embol = 0;
    if (box) box->setSize(Vector3{1, 1, 0.5f});
    dist = 1;
    distInt = 1;
    if (euAnim) {
        euAnim->setInteger(kPipAct, 0);
        euAnim->setInteger(kExY, 0);
    }
    if (pipAnim) pipAnim->setInteger(kAct, 0);
    if (joyDesb) joyDesb->setLocalPosition(Vector3{0, 0, 0});
    show(carrGo, false);
    show(viewGo, false);
    show(desbGo, false);
    show(desloc, false);
    if (aud) {
        aud->setVolume(0);
        aud->setEnabled(false);
    }
    if (anda) {
        scaleBtn(at(btn, 5), 1);
        anda = false;
    }
}

void Eixo::flightSetUp() {
    embolTime = 0;
    if (euAnim) euAnim->setInteger(kExY, 0);
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) enable(at(offBtn, i), true);
    show(at(embPack, 0), false);
    show(desloc, true);
    if (barDuel) barDuel->setFillAmount(0.5f);
    puxTras = false;
    if (eixoIni) {
        Vector3 e = eixoIni->localEulerAngles();  // each already in [0, 360)
        rotX = e.x;
        rotY = e.y;
        rotZ = e.z;
    }
}

void Eixo::flightCore(float dt) {
    // 1. Short line.
    if (dist < kMinLine) {
        distInt = 0;
        vem = false;
        if (box) box->setSize(engine::easeToward(box->size(), Vector3{1, 1, 1.2f}, 4, dt));
    }
    // 2. Band; a length of exactly 30, 60, 90 or 120 keeps the previous band.
    if (dist >= kMinLine && dist < 30) distInt = 1;
    else if (dist > 30 && dist < 60) distInt = 2;
    else if (dist > 60 && dist < 90) distInt = 3;
    else if (dist > 90 && dist < 120) distInt = 4;
    else if (dist > 120) distInt = 5;
    // 3. Readout colour.
    if (jardCor && cor.size() > 1) jardCor->setColor(dist > 179 ? cor[1] : cor[0]);
    // 4. Combat point.
    if (dist > 15) {
        if (rotComb) rotComb->setRotation(Quaternion::Euler(0, 0, Menu::randVar));
        if (tgtComb) tgtComb->setLocalPosition(Vector3{0, puxa ? 1.0f : 4.0f, 0});
    }

    const bool letOut = vai && dist < kMaxLine;
    const bool reelIn = vem && dist >= kMinLine;
    const bool diving = desb && !puxa && !vem;
    // 5. Let out.
    if (letOut) {
        moveRodEnd(4 * dt);
        posPuxa = false;
        estab = true;
        setActs(3, 1);
        if (carrGir) carrGir->rotate(Vector3::up(), -220 * dt);
    }
    // 6. Reel in.
    if (reelIn) {
        moveRodEnd(-4 * dt);
        posPuxa = false;
        estab = true;
        setActs(2, 1);
        if (carrGir) carrGir->rotate(Vector3::up(), 220 * dt);
    }
    // 7. Idle.
    if (!puxa && !posPuxa && !letOut && !reelIn && !diving) {
        estab = true;
        setActs(susp ? 8 : 1, 1);
    }
    const Band& band = kBands[distInt >= 1 && distInt <= 5 ? distInt : 0];
    const bool hasBand = distInt >= 1 && distInt <= 5;
    // 8. Pull. Like reeling in, it stops drawing the line in at the minimum length, so the kite can
    // never be pulled through the hand.
    if (puxa) {
        if (dist >= kMinLine) moveRodEnd(-4 * dt);
        turnRod(veloP, 0, 0);
        posPuxa = false;
        estab = false;
        setActs(4, 2);
        if (aud && aud->enabled()) {
            aud->setPitch(1.1f);
            aud->setVolume(engine::easeToward(aud->volume(), 0.5f, 1, dt));
            playClip(1);
        }
        if (hasBand) veloP = engine::easeToward(veloP, band.pullPitch, 2, dt);
        angCol = rotZ < 180 ? -1 : 1;
    }
    // 9. Spin after a pull.
    if (posPuxa) {
        slerpRod(rotX, ventY, rotZ, 0.08f * dt);
        tempPp += dt;
        estab = false;
        setActs(5, 1);
        if (dist < kMaxLine) moveRodEnd(1 * dt);
        if (hasBand) {
            veloP = engine::easeToward(veloP, band.spinPitch, 1, dt);
            giroZ = band.spinRoll * dt;
        }
        turnRod(veloP, 0, angCol == 1 ? -giroZ : giroZ);
        if (tempPp > 2 && ((rotZ > 0 && rotZ < 45) || (rotZ > 315 && rotZ < 360))) {
            posPuxa = false;
            tempPp = 0;
        }
    } else {
        tempPp = 0;
    }
    // 10. Dive, or the dive stick goes home.
    if (diving) {
        dive(dt);
    } else if (auto* base = at(btn, 3)) {
        Vector2 p = base->anchoredPosition();
        if (p.x != kStickHome.x && p.y != kStickHome.y) {
            offDesb += dt;
            if (offDesb > 2) {
                base->setAnchoredPosition(kStickHome);
                desbDir = 0;
                desbTime = 0;
                offDesb = 0;
            }
        }
    }
    // 11. Overhead recovery near the zenith.
    if (rotX > 260 && rotX < 290 && !diving) slerpRod(0, ventY, 0, 0.02f * dt);
}

void Eixo::dive(float dt) {
    desbTime += dt;
    posPuxa = false;
    estab = false;
    offDesb = 0;
    if (aud && aud->enabled()) {
        aud->setPitch(1.25f);
        aud->setVolume(engine::easeToward(aud->volume(), 0.8f, 2, dt));
        playClip(2);
    }
    if (dist < kMaxLine) moveRodEnd(2 * dt);

    // Two phases of 0.45 s each, alternating while the dive lasts.
    if (desbTime < 0.45f) {
        desbDir = 1;
        if (baseLin)
            if (auto* f = at(dedo, 1)) baseLin->setPosition(engine::easeToward(baseLin->position(), f->position(), 8, dt));
        setActs(6, 3);
    } else if (desbTime > 0.45f) {
        desbDir = 2;
        if (baseLin)
            if (auto* f = at(dedo, 2)) baseLin->setPosition(engine::easeToward(baseLin->position(), f->position(), 10, dt));
        setActs(7, 4);
        if (desbTime >= 0.9f) desbTime = 0;
    }

    Vector3 k = joyDesb ? joyDesb->localPosition() : Vector3{};
    const float x = k.x, y = k.y;
    const bool xIn = x > -kDeadZone && x < kDeadZone;
    const bool yIn = y > -kDeadZone && y < kDeadZone;
    const bool xOut = x > kDeadZone || x < -kDeadZone;
    const bool yOut = y > kDeadZone || y < -kDeadZone;
    if (xIn && yIn) desbControl = 0;
    if (xOut || yOut) desbControl = 1;

    if (!xOut && !yOut && desbControl == 0) {
        if (rotZ > 90 && rotZ < 270)
            slerpRod(rotX, rotY, 180, 0.8f * dt);
        else
            slerpRod(rotX, rotY, 0, 0.4f * dt);
    }
    if (desbControl == 1) {
        // The stick's eight directions set the roll: the kite dives toward its rolled local up.
        const float f = 2.8f * dt;
        if (y > kDeadZone && xIn) slerpRod(rotX, rotY, 0, f);
        if (y > kDeadZone && x < -kDeadZone) slerpRod(rotX, rotY, 45, f);
        if (x < -kDeadZone && yIn) slerpRod(rotX, rotY, 90, f);
        if (y < -kDeadZone && x < -kDeadZone) slerpRod(rotX, rotY, 135, f);
        if (y < -kDeadZone && xIn) slerpRod(rotX, rotY, 180, f);
        if (y < -kDeadZone && x > kDeadZone) slerpRod(rotX, rotY, 225, f);
        if (x > kDeadZone && yIn) slerpRod(rotX, rotY, 270, f);
        if (y > kDeadZone && x > kDeadZone) slerpRod(rotX, rotY, 315, f);
    }

    if (distInt >= 1 && distInt <= 5) {
        const Band& b = kBands[distInt];
        veloP = (rotZ >= 90 && rotZ <= 270 ? b.divePitchRolled : b.divePitch) * dt;
        if (desbDir == 1) turnRod(veloP, -b.diveYaw * dt, 0);
        else if (desbDir == 2) turnRod(veloP, b.diveYaw * dt, 0);
    }
}

// The tangle step, the escape timer and the tangle buttons are in EixoTangle.cpp.
