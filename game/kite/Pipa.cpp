#include "game/kite/Pipa.h"

#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Slots.h"
#include "game/shared/LineStrength.h"
#include "game/shared/Names.h"

using namespace engine;

namespace {

// Below this height a falling kite lands, and a landed clone has gone through the ground.
constexpr float kGround = 21.0f;
// Where a clone that fell through the ground is put away (the bots' clones park beside it).
const Vector3 kParking{560, 34, 106.2f};

using slots::show;
using slots::shown;

// Bridle height of the standard model by its slider value. The bands are open: a value exactly on a
// band edge keeps the bridle where it is (returns false).
bool bridleHeight(float v, float& y) {
    if (v < 20) return y = 0.10f, true;
    if (v > 20 && v < 30) return y = 0.11f, true;
    if (v > 30 && v < 40) return y = 0.12f, true;
    if (v > 40 && v < 50) return y = 0.13f, true;
    if (v > 50 && v < 60) return y = 0.14f, true;
    if (v > 60 && v < 70) return y = 0.15f, true;
    if (v > 70 && v < 80) return y = 0.16f, true;
    if (v > 80 && v < 90) return y = 0.18f, true;
    if (v > 90) return y = 0.19f, true;
    return false;
}

}  // namespace

void Pipa::awake() {
    // No kite is shown before the first launch.
    show(part[0], false);
    show(part[1], false);
}

bool Pipa::detached() const { return fullDock && !fullDock->transform().parent(); }

void Pipa::dockOnRod() {
    if (!fullDock || !eixoDock) return;
    Transform& t = fullDock->transform();
    t.setParent(eixoDock, false);
    t.setLocalPosition(Vector3::zero());
    t.setLocalRotation(Quaternion::identity());
}

void Pipa::fixedUpdate() {
    if (Menu::pause) return;
    const float dt = Time::deltaTime();

    // 1. Lost: off the rod, the view behind the player, and back on foot after 4 s or at the first
    //    move input.
    if (deda == -1) {
        if (fullDock && fullDock->transform().parent()) fullDock->transform().setParent(nullptr, true);
        Eixo::ativo = 0;
        CamPipa::ang = 0;
        MovPlayer::zoomX = 0;
        dedaTime += dt;
        if (dedaTime > 1) Eixo::lastAct = 2;
        const bool moving = inp && (inp->move.x != 0 || inp->move.y != 0);
        if (dedaTime > 4 || moving) {
            MovPlayer::movAct = 0;
            dedaTime = 0;
        }
    }

    // 2. On foot the kite is docked, whatever happened before.
    if (MovPlayer::movAct == 0) deda = 0;

    // 3. Fall: a detached, airborne kite drifts toward its fall target and tumbles until it lands.
    //    It keeps falling after the state went back to 0, so no kite is left hanging in the air.
    if (Eixo::ativo == 0 && deda != 1 && solo == 0 && detached() && pipVoad) {
        if (cai) {
            const Vector3 p = pipVoad->position();
            pipVoad->setPosition(p + (cai->position() - p) * Mathf::Clamp01(0.008f * dt));
        }
        switch (Eixo::lastAct) {
            case 0: pipVoad->rotate(Vector3{-20.0f * dt, 0, 0}, Space::Self); break;
            case 1: pipVoad->rotate(Vector3{100.0f * dt, 0, 0}, Space::Self); break;
            case 2:
                pipVoad->setRotation(Quaternion::Slerp(
                    pipVoad->rotation(), Quaternion::Euler(Menu::rand45g, Menu::rand360g, Menu::rand90g), 0.6f * dt));
                break;
            default: break;
        }
        if (pipVoad->position().y <= kGround) Solo1();
    }

    // 4. A clone that fell through the ground is put away.
    if (clone && clone->position().y < kGround) {
        clone->setPosition(kParking);
        show(part[1], false);
    }

    // 5. The duel component runs only during a duel; -1 (just closed) leaves it as it is.
    if (mono) {
        if (x1 == 1 && !mono->enabled()) mono->setEnabled(true);
        if (x1 == 0 && mono->enabled()) mono->setEnabled(false);
    }

    // 6. Flex, bridle point and titan model.
    flexAndBridle(dt);
}

void Pipa::flexAndBridle(float dt) {
    const bool pulling = Eixo::puxa;
    if (shown(pipRaia[0])) {
        if (shown(pipRaia[1])) {
            prSpeed = easeToward(prSpeed, pulling ? 80.0f : 20.0f, 4.0f, dt);
            if (pipaSkin) pipaSkin->setBlendShapeWeight(0, prSpeed);
            if (vPipaSkin) vPipaSkin->setBlendShapeWeight(0, prSpeed);
            float y;
            if (Invent::open && cabreUp && sli[0] && bridleHeight(sli[0]->value(), y)) cabreUp->setLocalPosition({0, y, 0.25f});
        }
        if (shown(pipRaia[2])) {
            prSpeed = easeToward(prSpeed, pulling ? 88.0f : 20.0f, 4.0f, dt);
            if (raiaSkin) raiaSkin->setBlendShapeWeight(0, prSpeed);
            if (vRaiaSkin) vRaiaSkin->setBlendShapeWeight(0, prSpeed);
            if (Invent::open && cabreUp && sli[1])
                cabreUp->setLocalPosition({0, sli[1]->value() < 32 ? 0.095f : 0.01f, 0.25f});
        }
        if (Invent::open && shown(titanGo)) show(titanGo, false);
        return;
    }
    if (Invent::open) {
        if (cabreUp) cabreUp->setLocalPosition({0, 0.095f, 0.25f});
        show(titanGo, titan == 1);
    }
    if (shown(titanGo)) {
        if (pulling)
            prSpeed = easeToward(prSpeed, 88.0f, 4.0f, dt);
        else
            prSpeed = easeToward(prSpeed, Menu::clockS % 2 != 0 ? 20.0f : 4.0f, 2.0f, dt);
        if (skinTitan) skinTitan->setBlendShapeWeight(0, prSpeed);
    }
}

void Pipa::Solo1() {
    solo = 1;
    if (clone && orig) {
        // The clone starts where the kite body is, but never below the ground guard: a kite that
        // drifted down to the landing height would otherwise be parked away in the very step it lands.
        Vector3 p = orig->position();
        float lift = 0.05f;
        if (bcol) lift += 0.5f * bcol->size().y * clone->lossyScale().y;
        if (p.y < kGround + lift) p.y = kGround + lift;
        clone->setPositionAndRotation(p, orig->rotation());
    }
    if (mat[0] && mat[1]) mat[1]->setMainTexture(mat[0]->mainTexture());
    show(part[0], false);
    Rabi::onOff = 0;
    // A solid dynamic body that falls and comes to rest on the ground.
    if (bcol) bcol->setIsTrigger(false);
    if (rbody) {
        rbody->setUseGravity(true);
        rbody->setIsKinematic(false);
        rbody->setConstraints(RigidbodyConstraints::None);
        rbody->setVelocity(Vector3::zero());
        rbody->setAngularVelocity(Vector3::zero());
    }
    if (pipCol) pipCol->setEnabled(false);
    startSequence(PosSolo());
    if (MovPlayer::hitTip == 0) show(part[1], true);
}

Sequence Pipa::PosSolo() {
    co_await wait(0.4f);
    dockOnRod();
    co_await wait(2.0f);
    // Frozen where it lies: a still pick-up.
    if (bcol) bcol->setIsTrigger(true);
    if (rbody) {
        rbody->setUseGravity(false);
        rbody->setIsKinematic(true);
        rbody->setConstraints(RigidbodyConstraints::FreezeAll);
    }
}

void Pipa::onTriggerEnter(Collider& other) {
    const GameObject& go = other.gameObject();
    const Tag& tag = go.tag();
    if (tag == Tags::Concreto || tag == Tags::Madeira || tag == Tags::Cenario) {
        if (Eixo::ativo == 1) {
            hit = true;
            if (fx[0] && orig) instantiate(fx[0], orig->position(), orig->rotation());
            startSequence(PosHit());
            Invent::hp = strength::worn(Invent::hp, 20);
        } else if (Eixo::ativo == 0 && detached()) {
            Solo1();
        }
    }
    if (go.nameTag() == Names::AuxInv && Eixo::ativo == 0 && detached()) Solo1();
}

Sequence Pipa::PosHit() {
    co_await wait(0.4f);
    hit = false;
}

void Pipa::Retoma() {
    if (Compra::open) return;
    deda = 1;
    solo = 0;
    show(part[0], true);
    dockOnRod();
    if (pipCol) pipCol->setEnabled(true);
    Rabi::onOff = Invent::rabiOpt ? 1 : 0;
}

void Pipa::HpX1() {
    if (x1 == 1 && ProAi::x1 == 1 && Menu::clockS % 2 == 0) startSequence(ProUp());
}

Sequence Pipa::ProUp() {
    co_await wait(0.3f);
    // An integer from hp - 8 to hp + 3, both included, with the strength of this moment.
    Prolin::hp = strength::floored(Random::range(Invent::hp - 8, Invent::hp + 4));
}

void Pipa::onBecameVisible() {
    if (anim) anim->setEnabled(true);
}

void Pipa::onBecameInvisible() {
    if (anim) anim->setEnabled(false);
}
