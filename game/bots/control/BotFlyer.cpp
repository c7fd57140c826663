/*
 * Turns ground contacts into two timed sequences: a fall that switches the body off for 3.2 s and
 * can cost the bot its kite, and a chain of random re-colours. The flyer never touches the kite
 * itself; it writes to the bot's blackboard record, and BotPip acts on that in its own physics
 * step.
 */
#include "game/bots/control/BotFlyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "game/bots/BotBlackboard.h"
#include "game/shared/Names.h"
#include "game/vehicles/Bike.h"

BotFlyer::BotFlyer(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "bot", buf);
}

void BotFlyer::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    const engine::GameObject& g = *c.gameObject;
    // Every test that holds acts.
    if (g.nameTag() == Names::MyBike && Bike::acel > 4) startSequence(PosQueda());
    if (g.nameTag() == Names::MyCar) {
        startSequence(PosQueda());
        // offInst limits the effects to one set: further car contacts add none until PosQueda
        // clears it after its wait.
        if (s_->carHitEffects && !offInst && botCol) {
            const engine::Vector3 p = botCol->transform().position();
            const engine::Quaternion q = botCol->transform().rotation();
            for (const engine::Template& t : fx)
                if (t) engine::instantiate(t, p, q);
            offInst = true;
        }
    }
    const bool recolours = s_->recolourSkin || s_->recolourHair || s_->recolourClothes0 || s_->recolourClothes1;
    if (recolours && g.tag() == Tags::Bonus) startSequence(TrocaSkin());
}

engine::Sequence BotFlyer::PosQueda() {
    down_ = true;
    if (anim) anim->setInteger(kAct, 1);
    if (botCol) botCol->setEnabled(false);
    BotBlackboard& b = bb(id_);
    // Only a kite in hand is lost; a flyer whose kite is loose, landed or caught just falls.
    if (b.ativo == 1) {
        // BotPip takes -1 as loose: its next unpaused step unparents the kite, sets ativo to 0 and
        // runs the loose clock.
        b.deda = -1;
        b.cutLin = 1;
    }
    co_await engine::wait(3.2f);
    if (anim) anim->setInteger(kAct, 0);
    if (botCol) botCol->setEnabled(true);
    offInst = false;
    down_ = false;
}

void BotFlyer::recolour(const engine::MaterialRef& m, const std::vector<engine::Color>& table, int count) {
    // Entry 0 of each table is never drawn.
    const int k = engine::Random::range(1, count + 1);
    // The upper bound of range is exclusive, so a count of 6 draws 1 to 6. A draw past the end of
    // a shorter table leaves the colour unchanged.
    if (m && static_cast<std::size_t>(k) < table.size()) m->setColor(table[static_cast<std::size_t>(k)]);
}

engine::Sequence BotFlyer::TrocaSkin() {
    // The steps a bot does not have are skipped together with their pause.
    bool first = true;
    // False on the first call, true afterwards: a bot with only hair and clothes 0 changes its
    // hair at once and its clothes 0.2 s later.
    auto pause = [&first]() {
        const bool p = !first;
        first = false;
        return p;
    };
    if (s_->recolourSkin) {
        if (pause()) co_await engine::wait(0.2f);
        recolour(pele, corPele, 6);
    }
    if (s_->recolourHair) {
        if (pause()) co_await engine::wait(0.2f);
        recolour(cabe, corCabe, 4);
    }
    if (s_->recolourClothes0) {
        if (pause()) co_await engine::wait(0.2f);
        recolour(roupa[0], corRoupa, 12);
    }
    // A second draw from the same table, so the two clothes can differ.
    if (s_->recolourClothes1) {
        if (pause()) co_await engine::wait(0.2f);
        recolour(roupa[1], corRoupa, 12);
    }
}

void BotFlyer::InvStart() {
    if (!s_->hasInvStart()) return;
    for (engine::Component* c : botMono)
        if (c) c->setEnabled(true);
}
