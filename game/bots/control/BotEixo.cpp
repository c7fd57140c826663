#include "game/bots/control/BotEixo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/RodKernel.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

using engine::Quaternion;
using engine::Vector3;

BotEixo::BotEixo(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "eixo", buf);
}

void BotEixo::awake() {
    // The duel opponent's control is switched on by the duel challenge; a city bot holds its kite
    // from the moment its scene starts.
    if (!s_->isDuel()) bb(id_).ativo = 1;
    angCol_ = 1;
    if (eixoA) eixoA->setRotation(Quaternion::Euler(340, 0, 0));
    // The gated bots start with their kite almost at the hand.
    if (s_->kiteModeGated() && eixoZ) eixoZ->setLocalPosition(Vector3{0, 0, 2});
}

void BotEixo::setAnim(int pipAct, int act) {
    if (botAnim) botAnim->setInteger(kPipAct, pipAct);
    if (pipAnim) pipAnim->setInteger(kAct, act);
}

void BotEixo::fixedUpdate() {
    if (!eixoA || !eixoZ) return;
    const float dt = engine::Time::deltaTime();
    BotBlackboard& b = bb(id_);
    const bool duel = s_->isDuel();

    // 1. Pause: the city flyers freeze their animation; the opponent's animator is the duel's business.
    if (Menu::pause) {
        if (!duel && botAnim) botAnim->setEnabled(false);
        return;
    }

    // 2. Off-screen flyers animate only while their kite does, and cast no shadows.
    const bool visible = botRend && botRend->isVisible();
    if (botAnim) botAnim->setEnabled(visible || (pipAnim && pipAnim->enabled()));
    if (!duel)
        for (engine::Renderer* r : sombra)
            if (r) r->setShadowCasting(visible);

    // 3. Area relocation, every step of the area-change signal whatever the control state.
    if (!duel && Save::arena >= 1) {
        const auto a = static_cast<std::size_t>(Save::arena);
        if (bot && a < arenaTgt.size() && arenaTgt[a])
            bot->setPositionAndRotation(arenaTgt[a]->position(), arenaTgt[a]->rotation());
        eixoA->setRotation(Quaternion::Euler(340, Menu::vento, 0));
        if (s_->enablesGatedBots())
            for (engine::Component* c : {bot06, bot08, bot10})
                if (c) c->setEnabled(true);
    }

    // 4-5. Rest pose while the bot has no kite in hand.
    if (b.ativo == 0) {
        restPose();
        if (duel) trailFade(dt);
    }
    if (b.ativo != 1) return;

    // 6. Bots 6, 8 and 10 fly only in kite mode.
    if (s_->kiteModeGated() && !standDownGate(dt)) return;

    // 7. The player's line is tangled on this kite: reel it in instead of flying.
    if (Eixo::embol == id_) {
        tangleReelIn(dt);
        return;
    }

    // 8. Sensing.
    sense(dt);

    // 9. Hand: the reel is put away while pulling or diving.
    const bool pullOrDive = b.action == 1 || b.action == 2;
    b.lastAct = pullOrDive ? 1 : 0;
    if (carrGo) carrGo->setActive(!pullOrDive);
    if (carrT) {
        engine::Transform* hand = carrMao[(b.action == 4 || b.action == 5) ? 0 : 1];
        if (hand) carrT->setPositionAndRotation(hand->position(), hand->rotation());
    }

    // 10. Right after the player's kite escaped a tangle, a bot kite near the knot pulls away.
    if (Eixo::escape == 1 && embP && Vector3::Distance(eixoZ->position(), embP->position()) < 8) b.action = 1;

    // 11. The attack test.
    ataque_ = Eixo::dist > s_->attackThreshold && b.distLin > 15 && distAtack_ < 50 && Eixo::escape == 0 &&
              b.decide >= 2;

    // 12. Without an attack the re-roll timer runs and the wind heading is followed (a plain blend,
    // no wrap at 360: the slerps that use it take the short way anyway).
    if (!ataque_) {
        randT_ += dt;
        const float s = engine::smoothStep01(engine::Mathf::Clamp01(dt));
        ventY_ = ventY_ * (1 - s) + Menu::vento * s;
        if (randT_ >= 2.5f) {
            randT_ = 0;
            if (b.action == 1)
                b.action = 3;
            else
                ActPack01();
        }
        if (duel) trailFade(dt);
    } else {
        // 13. Attack moves.
        attackMoves(dt);
    }

    // 14. Stabiliser, 15. safety rules, 16. the action itself.
    stabiliser(dt);
    safetyRules();
    actionMoves(dt);
}

void BotEixo::restPose() {
    BotBlackboard& b = bb(id_);
    eixoA->setRotation(Quaternion::Euler(340, s_->isDuel() ? 0.0f : Menu::vento, 0));
    eixoZ->setLocalPosition(Vector3{0, 0, 1});
    b.action = 0;
    setAnim(0, 0);
    if (carrGo) carrGo->setActive(false);
}

bool BotEixo::standDownGate(float dt) {
    BotBlackboard& b = bb(id_);
    if (MovPlayer::movAct == 0) {
        // On foot the gated bot reels its kite in and stands down once it is at the hand.
        b.action = 5;
        rod::lengthen(*eixoZ, -4, dt);
        estab_ = 1;
        setAnim(2, 1);
        if (carrGir) carrGir->rotate(Vector3{0, 220 * dt, 0});
        if (rod::length(*eixoZ) < 1) {
            b.solo = 1;
            if (pipOri) pipOri->setActive(false);
            b.ativo = 0;
        }
    }
    // In a vehicle, the respawn wait or the city overview the kite is left where it is.
    return MovPlayer::movAct == 1;
}

void BotEixo::tangleReelIn(float dt) {
    BotBlackboard& b = bb(id_);
    b.action = 0;
    rod::lengthen(*eixoZ, -2.2f, dt);
    setAnim(4, 2);
    if (carrGo) carrGo->setActive(false);
    b.distLin = rod::length(*eixoZ);
    if (baseLin && dedo[2]) baseLin->setPosition(dedo[2]->position());
    turnFlyer(dt);
    // Once the kite is at the hand the tangle lets go.
    if (b.distLin < 10) {
        Eixo::embol = 0;
        Eixo::escape = 0;
    }
}

void BotEixo::turnFlyer(float dt) {
    if (!bot) return;
    // A turn about the vertical only: the look rotation with its x and z parts dropped.
    Quaternion look = Quaternion::LookRotation(eixoZ->position() - bot->position(), Vector3::up());
    look.x = 0;
    look.z = 0;
    bot->setRotation(Quaternion::Slerp(bot->rotation(), look.normalized(), 4 * dt));
}

void BotEixo::sense(float dt) {
    BotBlackboard& b = bb(id_);
    const Vector3 kite = eixoZ->position();
    if (guiaDir) guiaDir->setPosition(kite);
    b.distLin = rod::length(*eixoZ);
    const Vector3 e = eixoA->localEulerAngles();
    rotX_ = e.x;
    rotY_ = e.y;
    rotZ_ = e.z;
    if (seta && euPip) {
        // The arrow turns about the world's z only; with world forward as up its look rotation
        // keeps a meaningful roll toward the player's kite.
        Quaternion look = Quaternion::LookRotation(euPip->position() - seta->position(), Vector3::forward());
        look.x = 0;
        look.y = 0;
        seta->setRotation(Quaternion::Slerp(seta->rotation(), look.normalized(), 4 * dt));
    }
    turnFlyer(dt);
    distAtack_ = euPip ? Vector3::Distance(kite, euPip->position()) : 1e9f;
}

void BotEixo::attackMoves(float dt) {
    BotBlackboard& b = bb(id_);
    linJard_ = euPip ? Vector3::Distance(eixoA->position(), euPip->position()) : 0;
    const Vector3 lineTo{0, 0, linJard_};
    const Vector3 aim{rotX_, rotY_, b.tgtDir};
    if (distAtack_ > 25 && distAtack_ < 50) {
        // Far: let the line out toward the player's kite and dive at it.
        eixoZ->setLocalPosition(engine::easeToward(eixoZ->localPosition(), lineTo, 0.4f, dt));
        rod::slerpToward(*eixoA, aim, 4 * dt);
        b.action = 2;
        if (s_->isDuel()) trailFade(dt);
    } else if (distAtack_ > 0 && distAtack_ < 25) {
        // Close: pull across it.
        eixoZ->setLocalPosition(engine::easeToward(eixoZ->localPosition(), lineTo, 0.2f, dt));
        rod::slerpToward(*eixoA, aim, 4 * dt);
        b.action = 1;
        if (s_->isDuel()) {
            if (b.super >= 3 && trilho)
                trilho->setEnabled(true);
            else
                trailFade(dt);
        }
    }
    // At exactly 25 neither move runs and the action stays.
}

void BotEixo::safetyRules() {
    BotBlackboard& b = bb(id_);
    // Each later rule overrides the earlier ones.
    if (rotX_ > 340 && rotX_ < 360) {  // too low: dive up
        b.action = 2;
        b.backDir = 0;
    }
    if (rotX_ > 260 && rotX_ < 290) {  // near the zenith: dive back down
        b.action = 2;
        b.backDir = 180;
    }
    if (rotY_ > 80 && rotY_ < 180) {  // turned off the wind to one side
        b.action = 2;
        b.backDir = 90;
    }
    if (rotY_ > 180 && rotY_ < 280) {  // and to the other
        b.action = 2;
        b.backDir = 270;
    }
    if (b.distLin < 15) {  // too short a line
        b.action = 2;
        b.backDir = 0;
    }
    if (b.distLin > 145) b.action = 5;  // too long: reel in
}

void BotEixo::ActPack01() {
    BotBlackboard& b = bb(id_);
    const float d = b.distLin;
    auto pick = [](const std::vector<int>& list, int keep) {
        return list.empty() ? keep : list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
    };
    if (d < 15) {
        b.action = 2;
    } else if (d > 15 && d < 50) {
        b.action = pick(actVai, b.action);
        b.backDir = engine::Random::range(0.0f, 360.0f);
    } else if (d > 50 && d < 100) {
        b.action = engine::Random::range(0, 3);
        b.backDir = engine::Random::range(0.0f, 360.0f);
    } else if (d > 100 && d < 145) {
        b.action = pick(actVem, b.action);
        b.backDir = engine::Random::range(0.0f, 360.0f);
    }
    // Exactly 15, 50 or 100, and 145 or more, leave everything as it is.
}

void BotEixo::ActPack02() {
    if (!s_->hasActPack02()) return;
    bb(id_).action = engine::Random::range(2, 4);
}

void BotEixo::trailFade(float dt) {
    if (!trilho || !trilho->enabled()) return;
    trilho->setTime(trilho->time() - dt);
    if (trilho->time() < 0.1f) {
        trilho->setEnabled(false);
        trilho->setTime(4);
    }
}
