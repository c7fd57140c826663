#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/bots/BotRoster.h"

namespace engine {
class Collider;
}

// One segment trigger of the player's line (one instance per segment; its contact point is its own
// position). When its segment touches scenery or a bot's line it places the cut points of the
// player's line at the contact, so that a cut animation starts from where the line was. When it
// touches one of a city bot's four tail colliders it throws sparks and, by the parity of the clock
// second, cuts the outer half of that tail (odd seconds, tail intact) or tangles the tail with the
// player's line; the duel opponent's tail always tangles. Who wins a line contact is Linha's call.
class ColPoint : public engine::Behaviour {
public:
    // The tail of one opponent as this segment sees it: the four tail colliders (recognised by
    // identity, they carry no line tag) and the tail points that sparks and debris appear at
    // (points 0..10 of a city bot's tail, 0..3 of the duel opponent's).
    struct Tail {
        std::array<engine::Collider*, 4> col{};
        std::array<engine::Transform*, 11> rab{};
    };

    // Scene references (every segment gets the same ones).
    engine::Transform* linT = nullptr;  // the line root at the hand
    engine::Transform* pipT = nullptr;  // the player's kite
    std::array<engine::Transform*, 12> cutP{};  // the line's cut points; [0..9] are placed here
    std::array<engine::Template, 3> fx{};        // [0] a spark, [2] a piece of torn tail
    // The opponents' tails by bot id: 1..10 the city bots, 12 the duel opponent.
    std::array<Tail, bots::kMaxId + 1> tails{};
    engine::Transform* pivoEmbol = nullptr;  // the tangle point, moved to and hung on this segment

    // Places the cut points: the hand, this segment (as the end of the hand piece and the start of
    // the kite piece) and the kite, with midpoints between them.
    void CutPoint();

    void onTriggerEnter(engine::Collider& other) override;

private:
    void cityTailRule(int id, const engine::Collider& c);
    void duelTailRule(const engine::Collider& c);
    void spark(const engine::Transform* at);
    void tangleStart(int code);
};
