#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/bots/BotRoster.h"

namespace engine {
class Collider;
}

// One segment trigger of an opponent's line (B01col .. B10col, Procol: one class, parameterised by
// bot id; one instance on each segment collider of the line). It decides nothing about cutting: it
// records where the line was touched, so that the line's cut animation (BotLin) starts from there,
// and a city bot's line sweeping through the player's tail cuts the last two points off it.
//
// What places the cut points: scenery, the player's line and, for a city bot, another city bot's
// line. The duel opponent's segments never look at the city bots' lines nor at the player's tail.
class BotCol : public engine::Behaviour {
public:
    static constexpr int kTailPoints = 19;  // the player's tail points 0..18

    explicit BotCol(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }

    // Scene references (every segment of a line gets the same ones).
    engine::Transform* linT = nullptr;  // the line root at the hand
    engine::Transform* pipT = nullptr;  // the kite end of the line
    std::array<engine::Transform*, 12> cutP{};  // the line's cut points (the same as BotLin::cutP)
    // City bots only: the player's tail colliders at the indexes of their tail points (only 6, 8, ..,
    // 18 are compared), the tail points themselves, and [0] the debris template of a shortening.
    std::array<engine::Collider*, kTailPoints> myRabi{};
    std::array<engine::Transform*, kTailPoints> rabiPos{};
    std::vector<engine::Template> fx;

    // Places cut points 0..9: the hand, this segment (the end of the hand-side piece and the start of
    // the kite-side piece) and the kite, with the inner points between them.
    void CutPoint();

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    void Corte();

    int id_;
    const BotSettings* s_;
    std::string name_;
};
