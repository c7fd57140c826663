#pragma once
#include <array>

#include "engine/core/Transform.h"

// Lays the ten cut points of a line (the player's or a bot's) around the spot where it was touched:
// points 0..4 from the hand to the spot, 5..9 from the spot to the kite. Strictly in this order and in
// place: each midpoint uses the far point as it stands at that moment, so one placing blends with the
// previous one and repeated placings at one spot straighten the pieces. Does nothing while any of the
// points or ends is missing.
inline void placeCutPoints(const std::array<engine::Transform*, 12>& cutP, const engine::Transform* hand,
                           const engine::Vector3& spot, const engine::Transform* kite) {
    if (!hand || !kite) return;
    for (int i = 0; i <= 9; ++i)
        if (!cutP[i]) return;
    auto mid = [](const engine::Transform* a, const engine::Transform* b) { return (a->position() + b->position()) * 0.5f; };
    cutP[0]->setPosition(hand->position());
    cutP[1]->setPosition(mid(cutP[0], cutP[2]));
    cutP[2]->setPosition(mid(cutP[0], cutP[4]));
    cutP[3]->setPosition(mid(cutP[2], cutP[4]));
    cutP[4]->setPosition(spot);
    cutP[5]->setPosition(spot);
    cutP[6]->setPosition(mid(cutP[5], cutP[7]));
    cutP[7]->setPosition(mid(cutP[5], cutP[9]));
    cutP[8]->setPosition(mid(cutP[7], cutP[9]));
    cutP[9]->setPosition(kite->position());
}
