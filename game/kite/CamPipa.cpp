#include "game/kite/CamPipa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"

namespace {
using engine::Vector3;
using engine::Quaternion;

// The city overview: the rig base circles over this point at 30 degrees a second, looking down 45
// (a positive pitch looks down, as the look stick's limits read).
constexpr Vector3 kOverviewBase{300.0f, 60.0f, 260.0f};
constexpr float kOverviewTurn = 30.0f;
constexpr float kOverviewPitch = 45.0f;

constexpr CamPipa::Rule rule(float up, float aim, float fovOff, float fovZoom, float rate, float rateZoom) {
    return {up, aim, true, fovOff, fovZoom, rate, rateZoom};
}
constexpr CamPipa::Rule noFov(float up, float aim) { return {up, aim, false, 0, 0, 0, 0}; }
}  // namespace

// The longer the line the narrower the view and the slower the aim; the zoom narrows it further;
// pulling and diving lift the look point above the kite. The band-1 idle aim runs at 8 while the
// inventory is open (handled where the rule is applied).
const CamPipa::Band CamPipa::kBands[4] = {
    // band 1
    {rule(0, 2.0f, 42, 34, 2.0f, 2.0f), rule(0, 2.0f, 50, 34, 2.0f, 2.0f), rule(15, 0.8f, 52, 44, 2.0f, 2.0f),
     noFov(5, 0.1f)},
    // band 2
    {rule(0, 0.8f, 30, 20, 1.0f, 1.0f), rule(0, 2.0f, 42, 20, 2.0f, 1.0f), rule(20, 0.6f, 40, 34, 1.0f, 1.0f),
     rule(10, 0.2f, 42, 34, 2.0f, 2.0f)},
    // band 3
    {rule(0, 0.7f, 20, 14, 0.4f, 0.4f), rule(0, 2.0f, 30, 14, 0.8f, 0.4f), rule(30, 0.5f, 30, 24, 0.4f, 0.4f),
     rule(15, 0.3f, 32, 26, 0.4f, 0.4f)},
    // bands 4 and 5
    {rule(0, 0.6f, 10, 6, 0.4f, 0.4f), rule(0, 2.0f, 20, 6, 0.8f, 0.4f), rule(40, 0.3f, 20, 16, 0.4f, 0.4f),
     rule(20, 0.4f, 22, 18, 0.4f, 0.4f)},
};

void CamPipa::aimAt(const Vector3& point, float factor) {
    if (!camT) return;
    Vector3 d = point - camT->position();
    // Nothing to look at from on top of it: keep the aim.
    if (d.sqrMagnitude() < 1e-12f) return;
    camT->setRotation(Quaternion::Slerp(camT->rotation(), Quaternion::LookRotation(d), factor));
}

void CamPipa::fovToward(float target, float factor) {
    if (!cam) return;
    float f = cam->fieldOfView();
    cam->setFieldOfView(f + (target - f) * engine::Mathf::Clamp01(factor));
}

void CamPipa::fixedUpdate() {
    if (Menu::pause) return;
    const float dt = engine::Time::deltaTime();
    if (Eixo::ativo == 0)
        restStep(dt);
    else
        flightStep(dt);
}

void CamPipa::restStep(float dt) {
    if (Menu::movOff == ControlsOff::On && Pipa::deda == KiteState::Lost) {
        // The lost kite: turn slowly toward it as it falls and widen the view.
        if (tgT) {
            tgT->setLocalPosition(Vector3::zero());
            aimAt(tgT->position(), dt);
        }
        fovToward(60, 0.2f * dt);
    } else if (Menu::movOff == ControlsOff::Cinematic && MovPlayer::movAct == PlayerMode::CityOverview) {
        if (camB) {
            camB->setPosition(kOverviewBase);
            camB->rotate(Vector3::up(), kOverviewTurn * dt, engine::Space::Self);
        }
        if (camT) camT->setLocalRotation(Quaternion::Euler(kOverviewPitch, 0, 0));
    } else if (Menu::movOff == ControlsOff::Cinematic) {
        // Controls off: hover over the player's ragdoll and watch the view anchor.
        if (camB && ragD && eu) {
            Vector3 r = ragD->position();
            Vector3 goal{r.x, eu->position().y + 3.4f, r.z};
            camB->setPosition(engine::easeToward(camB->position(), goal, 4.0f, dt));
        }
        engine::Transform* look = nullptr;
        std::size_t slot = Pipa::x1 == 1 ? 2 : 0;
        if (slot < angTgt.size()) look = angTgt[slot];
        if (look) aimAt(look->position(), 4.0f * dt);
        engine::GameObject* overlay = exTela.empty() ? nullptr : exTela[0];
        if (engine::Time::timeScale() < 1.0f) {
            fovToward(50, 2.0f * dt);
            if (overlay) overlay->setActive(true);
            if (posP && posP->enabled() && MovPlayer::hitTip >= 1) posP->setLutStrength(0.8f);
        } else {
            if (posP) posP->setLutStrength(0.2f);
            fovToward(70, 2.0f * dt);
            if (overlay) overlay->setActive(false);
        }
    }
    // Riding (controls flag 2) or walking with a docked kite: the kite camera is left alone.
}

void CamPipa::applyRule(const Rule& r, engine::Transform* target, float aimRate, float dt) {
    if (target) aimAt(target->position(), aimRate * dt);
    if (r.fov) {
        const bool zoom = MovPlayer::zoomX == 1;
        fovToward(zoom ? r.fovZoom : r.fovOff, (zoom ? r.fovRateZoom : r.fovRate) * dt);
    }
}

void CamPipa::flightStep(float dt) {
    if (ang == 1 && camT && angTgt.size() > 1 && angTgt[1]) camT->setPosition(angTgt[1]->position());

    if (ang != 2) {
        if (!foco) {
            fovToward(MovPlayer::zoomX == 1 ? 40.0f : 60.0f, 2.0f * dt);
        } else if (Eixo::distInt >= 1) {
            const Band& b = kBands[Eixo::distInt >= 4 ? 3 : Eixo::distInt - 1];
            if (!Eixo::puxa && !Eixo::desb) {
                if (Eixo::embol != 0) {
                    applyRule(b.tangled, tgT2, b.tangled.aimRate, dt);
                } else {
                    if (tgT) tgT->setLocalPosition(Vector3::zero());
                    float aim = (Eixo::distInt == 1 && Invent::open) ? 8.0f : b.idle.aimRate;
                    applyRule(b.idle, tgT, aim, dt);
                }
            }
            if (Eixo::puxa) {
                if (tgT) tgT->setLocalPosition({0, b.pull.lookUp, 0});
                applyRule(b.pull, tgT, b.pull.aimRate, dt);
            }
            if (Eixo::desb) {
                if (tgT) tgT->setLocalPosition({0, b.dive.lookUp, 0});
                applyRule(b.dive, tgT, b.dive.aimRate, dt);
            }
        }
        // Band 0 (a line shorter than 0.5) has no rule: aim and view stay as they are.
    }

    if (ang == 1) {
        if (camB && angTgt.size() > 1 && angTgt[1]) camB->setPosition(angTgt[1]->position());
        if (!foco) downLmt = 30.0f;
    } else {
        downLmt = 45.0f;
    }
    if (Invent::open) foco = true;
}

void CamPipa::lateUpdate() {
    if (MovPlayer::movAct != PlayerMode::Kite || ang == 2) return;
    if (!joy || !mouseH || !mouseV) return;
    const float dt = engine::Time::deltaTime();
    const Vector3 knob = joy->localPosition();
    if (knob.x == 0.0f && knob.y == 0.0f) {
        // Released: the kite view swings back to face downwind.
        foco = true;
        mouseH->setLocalRotation(
            Quaternion::Slerp(mouseH->localRotation(), Quaternion::Euler(0, Menu::vento, 0), 4.0f * dt));
        return;
    }
    foco = false;
    dir = {knob.x, knob.y};
    mouseH->rotate(Vector3::up(), knob.x * sensi, engine::Space::Self);

    // The pitch is read back in [0, 360): [0, downLmt) looks down within the limit and (280, 360)
    // looks up within the limit; past either limit the pivot is pushed back. Exactly at a limit
    // nothing happens.
    const float p = mouseV->localEulerAngles().x;
    const float back = engine::Mathf::Clamp01(4.0f * dt);
    if ((p >= 0.0f && p < downLmt) || (p > 280.0f && p <= 360.0f)) {
        mouseV->setLocalRotation(Quaternion::Euler(p, 0, 0));
        mouseV->rotate(Vector3::right(), -knob.y * sensi, engine::Space::Self);
    } else if (p > downLmt && p < 180.0f) {
        mouseV->setLocalRotation(Quaternion::Slerp(mouseV->localRotation(), Quaternion::Euler(28, 0, 0), back));
    } else if (p > 180.0f && p < 280.0f) {
        mouseV->setLocalRotation(Quaternion::Slerp(mouseV->localRotation(), Quaternion::Euler(281, 0, 0), back));
    } else if (p < 0.0f) {
        mouseV->setLocalRotation(Quaternion::Slerp(mouseV->localRotation(), Quaternion::Euler(1, 0, 0), back));
    }
    if (sensiLvl == 0.0f) sensi = dt;
}
