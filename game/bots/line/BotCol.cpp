#include "game/bots/line/BotCol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Rabi.h"
#include "game/shared/CutPoints.h"
#include "game/shared/Names.h"

BotCol::BotCol(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "col", buf);
}

void BotCol::CutPoint() { placeCutPoints(cutP, linT, transform().position(), pipT); }

void BotCol::onTriggerEnter(engine::Collider& other) {
    // No pause, area or state test: a touch is recorded whenever the segment collider is out.
    const engine::Tag& tag = other.gameObject().tag();
    if (tag == Tags::Concreto || tag == Tags::Cenario) CutPoint();
    if (tag == Tags::MyLin) CutPoint();
    if (s_->isDuel()) return;
    const int m = bots::idFromTag(tag);
    if (bots::isCityBot(m) && m != id_) CutPoint();
    // The player's tail colliders, by identity; each matching index shortens once.
    for (int k = 6; k <= 18; k += 2)
        if (myRabi[static_cast<std::size_t>(k)] == &other) Corte();
}

void BotCol::Corte() {
    const int s = Rabi::sess;
    if (s < 6 || s > 18 || s % 2 != 0) return;
    Rabi::sess = s - 2;
    // Debris at the two cut points and at every point beyond them (which lie on the last point in
    // use), so a short tail leaves a heap.
    if (fx.empty() || !fx[0]) return;
    for (int k = s - 1; k <= 18; ++k)
        if (const engine::Transform* p = rabiPos[static_cast<std::size_t>(k)])
            engine::instantiate(fx[0], p->position(), p->rotation());
}
