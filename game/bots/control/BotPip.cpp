#include "game/bots/control/BotPip.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tag.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/LineStrength.h"
#include "game/shared/Names.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

using slots::show;

}  // namespace

BotPip::BotPip(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "pip", buf);
}

int BotPip::solo() const { return bb(id_).solo; }

void BotPip::awake() {
    if (!s_->isDuel()) {
        show(part[1], false);
        Retomada();
        return;
    }
    // The duel opponent waits hidden for its first duel, its clone parked out of play, and keeps
    // its kite state from the last scene. Its landing state, though, belongs to this scene: a stale
    // "landed" would make a kite lost in this scene skip its fall.
    show(part[0], false);
    show(part[1], false);
    if (clone) clone->setPosition(s_->parkingSpot);
    bb(id_).solo = 0;
}

void BotPip::dock() {
    if (!fullDock || !eixoDock) return;
    engine::Transform& t = fullDock->transform();
    t.setParent(eixoDock, false);
    t.setLocalPosition(Vector3::zero());
    t.setLocalRotation(Quaternion::identity());
}

void BotPip::Retomada() {
    BotBlackboard& b = bb(id_);
    b.deda = 1;
    b.solo = 0;
    b.ativo = 1;
    // Every respawn starts the loose clock afresh, also one invoked from the scene: a stale time
    // would respawn the next cut kite at once instead of letting it fall.
    dedaTime = 0;
    show(part[0], true);
    dock();
    show(boxEx, true);
    const int k = engine::Random::range(1, 22);
    if (mat[0] && static_cast<std::size_t>(k) < tex.size()) mat[0]->setMainTexture(tex[static_cast<std::size_t>(k)]);
    if (s_->hpRelativeToPlayer)
        b.hp = strength::floored(engine::Random::range(Invent::hp + s_->hpLow, Invent::hp + s_->hpHighExclusive));
    else
        b.hp = engine::Random::range(s_->hpLow, s_->hpHighExclusive);
    if (s_->canBeCaught()) b.cut = 0;
    // A landed clone still on the ground stays there as a pick-up.
}

void BotPip::Solo1() {
    bb(id_).solo = 1;
    if (clone && orig) clone->setPositionAndRotation(orig->position(), orig->rotation());
    if (mat[1] && mat[0]) mat[1]->setMainTexture(mat[0]->mainTexture());
    show(part[0], false);
    show(part[1], true);
    if (bcol) bcol->setIsTrigger(false);
    if (rbody) {
        rbody->setUseGravity(true);
        rbody->setIsKinematic(false);
        rbody->setConstraints(engine::RigidbodyConstraints::None);
    }
    startSequence(PosSolo());
}

engine::Sequence BotPip::PosSolo() {
    co_await engine::wait(0.4f);
    dock();
    co_await engine::wait(2.0f);
    // The clone lies still as a pick-up.
    if (bcol) bcol->setIsTrigger(true);
    if (rbody) {
        rbody->setUseGravity(false);
        rbody->setIsKinematic(true);
        rbody->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
}

void BotPip::Aparada() {
    bb(id_).solo = 2;
    // The tail's caught clone shows the kite now.
    show(part[0], false);
    show(part[1], false);
    startSequence(PosAparo());
}

engine::Sequence BotPip::PosAparo() {
    co_await engine::wait(0.4f);
    dock();
}

void BotPip::respawnIfAllowed() {
    dedaTime = 0;
    // Bots 6, 8 and 10 come back only while the player flies; otherwise their clock restarts.
    if (!s_->kiteModeGated() || MovPlayer::movAct == 1) Retomada();
}

void BotPip::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    BotBlackboard& b = bb(id_);

    // The kite's animator runs while its renderer is seen (the visibility change, per step).
    const bool seen = kiteRend && kiteRend->isVisible();
    if (seen != seen_) {
        seen_ = seen;
        if (anim) anim->setEnabled(seen);
    }

    // 1. Pause.
    if (Menu::pause) {
        if (!s_->isDuel() && anim) anim->setEnabled(false);
        return;
    }

    // 2. Loose timers.
    if (b.deda == -1) {
        if (fullDock) fullDock->transform().setParent(nullptr, true);
        b.ativo = 0;
        show(boxEx, false);
        dedaTime += dt;
        if (dedaTime > 1) b.lastAct = 2;
        if (s_->isDuel() && dedaTime > 4.8f && Pipa::x1 == 1) {
            dedaTime = 0;
            Retomada();
        }
        if (dedaTime > 30 && b.solo != 0 && bcol && bcol->isTrigger()) {
            respawnIfAllowed();
        } else {
            if (dedaTime > 40 && b.solo != 0 && bcol) bcol->setIsTrigger(true);
            if (dedaTime > 90) respawnIfAllowed();
        }
    }

    // 3. Fall.
    if (b.ativo == 0 && b.deda != 1 && b.solo == 0 && fullDock && !fullDock->transform().parent()) fall(dt);

    // 4. A clone below the ground is put away out of play.
    if (clone && clone->position().y < s_->groundHeight) {
        clone->setPosition(s_->parkingSpot);
        show(part[1], false);
    }

    // 5. The marker.
    marker(dt);
}

void BotPip::fall(float dt) {
    BotBlackboard& b = bb(id_);
    if (pipVoad) {
        if (cai)
            pipVoad->setPosition(pipVoad->position() +
                                 (cai->position() - pipVoad->position()) * engine::Mathf::Clamp01(0.01f * dt));
        if (b.lastAct == 0) {
            pipVoad->rotate(Vector3{-20 * dt, 0, 0});
        } else if (b.lastAct == 1) {
            pipVoad->rotate(Vector3{100 * dt, 0, 0});
        } else if (b.lastAct == 2) {
            const BotTumble& t = s_->looseTumble;
            const Quaternion target = Quaternion::Euler(bots::publisherValue(t.x), bots::publisherValue(t.y),
                                                        bots::publisherValue(t.z));
            pipVoad->setRotation(Quaternion::Slerp(pipVoad->rotation(), target, t.rate * dt));
        }
        if (pipVoad->position().y <= s_->groundHeight) Solo1();
    }
    // Checked after the landing too: a kite caught in the very step it lands is both.
    if (s_->canBeCaught() && b.aparo == 1) Aparada();
}

void BotPip::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (!(g.tag() == Tags::Concreto || g.tag() == Tags::Cenario || g.nameTag() == Names::AuxInv)) return;
    BotBlackboard& b = bb(id_);
    if (b.ativo == 1) {
        // Still on its line: the control dives it away.
        b.action = 2;
        b.backDir = 0;
    } else if (b.ativo == 0 && b.solo == 0 && b.deda == -1) {
        // Only a loose kite lands on contact; an idle kite in hand (the duel opponent between duels)
        // must not drop a clone and vanish.
        Solo1();
    }
}

void BotPip::marker(float dt) {
    if (!hudImg) return;
    if (!(GamePlay::hud == 1 && Eixo::embol == 0)) {
        hudImg->setEnabled(false);
        return;
    }
    hudImg->setEnabled(true);
    const bool kiteShown = part[0] && part[0]->activeSelf();
    if (!(Eixo::ativo == 1 && kiteShown && CamPipa::ang != 2) || !alvo || !myT || !myCam) {
        hudImg->setColor(cor[0]);
        hudImg->setEnabled(false);
        return;
    }
    const Vector3 target = alvo->position();
    if (Vector3::Distance(myT->position(), target) > 100) {
        hudImg->setColor(cor[0]);
        hudImg->setEnabled(false);
        return;
    }
    const Vector3 v = myCam->worldToViewportPoint(target);
    camTela = v;
    alvoTela = v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    const Vector3 p = myCam->worldToScreenPoint(target + foraFoco);
    foraPos = p;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    dentroPos = Vector3{engine::Mathf::Clamp(p.x, bord.x, w - bord.x), engine::Mathf::Clamp(p.y, bord.y, h - bord.y), p.z};
    if (rectHud) rectHud->setPosition(fix ? Vector3{dentroPos.x, dentroPos.y, p.z} : Vector3{foraPos.x, foraPos.y, p.z});
    const int deda = bb(id_).deda;
    if (alvoTela)
        hudImg->setColor(engine::easeToward(hudImg->color(), cor[0], 4, dt));
    else if (deda == 1)
        hudImg->setColor(engine::easeToward(hudImg->color(), cor[1], 4, dt));
    else if (deda == -1)
        hudImg->setColor(engine::easeToward(hudImg->color(), cor[2], 4, dt));
}
