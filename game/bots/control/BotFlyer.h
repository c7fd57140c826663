#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/bots/BotRoster.h"

namespace engine {
class BoxCollider;
}  // namespace engine

// The person on the ground who flies a city bot's kite (B01bot .. B10bot: one class, parameterised by
// bot id; the duel opponent has none). The player's bicycle at speed or car knocks it down, which
// loses a kite it is flying; a "Bonus" object re-colours bots 1 to 5; bots 6, 8 and 10 offer InvStart,
// which switches their kite components back on.
class BotFlyer : public engine::Behaviour {
public:
    explicit BotFlyer(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }

    // Scene references.
    engine::Animator* anim = nullptr;       // integer "Act": 1 knocked down, 0 standing
    engine::BoxCollider* botCol = nullptr;  // the body; off while the flyer lies on the ground
    engine::MaterialRef pele, cabe;         // skin and hair
    std::array<engine::MaterialRef, 2> roupa{};  // clothes
    std::vector<engine::Color> corPele;     // entries 1..6 are drawn
    std::vector<engine::Color> corCabe;     // entries 1..4
    std::vector<engine::Color> corRoupa;    // entries 1..12
    std::array<engine::Template, 2> fx{};   // the two car-hit effects (bots 1 to 8)
    std::array<engine::Component*, 4> botMono{};  // bots 6, 8, 10: the kite components InvStart wakes

    // The knock-down and the re-colour, started by contacts.
    engine::Sequence PosQueda();
    engine::Sequence TrocaSkin();
    // Bots 6, 8 and 10: switches botMono back on (scene events only; nothing for the other bots).
    void InvStart();

    bool knockedDown() const { return down_; }

    static constexpr std::uint32_t kAct = engine::Animator::hash("Act");

protected:
    void onCollisionEnter(const engine::Collision& c) override;

private:
    void recolour(const engine::MaterialRef& m, const std::vector<engine::Color>& table, int count);

    int id_;
    const BotSettings* s_;
    std::string name_;
    bool offInst = false;  // this knock-down's car-hit effects exist
    bool down_ = false;
};
