#include "game/kite/ColPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/session/Menu.h"
#include "game/shared/CutPoints.h"
#include "game/shared/Names.h"

namespace {

// The tags that place the cut points: scenery, and every opponent's line.
bool placesCutPoints(const engine::Tag& t) {
    return t == Tags::Concreto || t == Tags::Cenario || t == Tags::Madeira || t == Tags::Finish ||
           bots::idFromTag(t) != 0;
}

int tailIndex(const ColPoint::Tail& tail, const engine::Collider& c) {
    for (int i = 0; i < 4; ++i)
        if (tail.col[i] == &c) return i;
    return -1;
}

}  // namespace

void ColPoint::CutPoint() { placeCutPoints(cutP, linT, transform().position(), pipT); }

void ColPoint::onTriggerEnter(engine::Collider& other) {
    if (placesCutPoints(other.gameObject().tag())) CutPoint();
    for (int id = 1; id <= 10; ++id) cityTailRule(id, other);
    duelTailRule(other);
}

void ColPoint::spark(const engine::Transform* at) {
    if (fx[0] && at) engine::instantiate(fx[0], at->position(), at->rotation());
}

void ColPoint::tangleStart(int code) {
    Eixo::embol = code;
    if (!pivoEmbol) return;
    // The tangle point hangs on this segment from now on and follows it.
    pivoEmbol->setPosition(transform().position());
    pivoEmbol->setParent(&transform(), true);
}

void ColPoint::cityTailRule(int id, const engine::Collider& c) {
    const Tail& tail = tails[id];
    const int i = tailIndex(tail, c);
    if (i < 0) return;
    // Sparks at tail points 2, 4, 6, 8 for colliders 0..3, unless a tangle holds.
    if (Eixo::embol == 0) spark(tail.rab[2 * (i + 1)]);
    const bool intact = tail.col[2] && tail.col[2]->enabled();
    if (Menu::clockS % 2 == 1 && intact) {
        if (Eixo::embol != 0) return;
        // The tail cut: the outer half of the tail tears off in pieces at points 5..10.
        spark(tail.rab[6]);
        spark(tail.rab[8]);
        if (fx[2])
            for (int k = 5; k <= 10; ++k)
                if (const engine::Transform* p = tail.rab[k]) engine::instantiate(fx[2], p->position(), p->rotation());
        bb(id).cut = 1;
        return;
    }
    if (Eixo::embol == 0 && bb(id).ativo == 1) tangleStart(id);
}

void ColPoint::duelTailRule(const engine::Collider& c) {
    const Tail& tail = tails[bots::kDuelId];
    const int i = tailIndex(tail, c);
    if (i < 0) return;
    // The duel opponent's tail is never cut: sparks at points 0..3, and a tangle whatever the second.
    if (Eixo::embol == 0) spark(tail.rab[i]);
    if (Eixo::embol == 0 && Proeixo::ativo == 1) tangleStart(bots::kDuelId);
}
