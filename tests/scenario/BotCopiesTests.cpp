// The city with copies of its bots, as the city benchmark builds it to measure how the frame grows
// with the bots in the air (scenes::setBotCopies).
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/line/BotLin.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Eixo.h"
#include "scenes/city/City.h"

namespace {

struct Copies {
    explicit Copies(int n) { scenes::setBotCopies(n); }
    ~Copies() { scenes::setBotCopies(0); }
};

}  // namespace

// Every copy is a whole bot (control, line, tail) on a rod of its own at its place on the coast, and
// it flies; the player's line and the tangle still know the ten originals, not their copies.
TEST(BotCopies, EveryCopyIsAWholeBotAndThePlayersLineKnowsTheOriginals) {
    constexpr int kCopies = 20;
    TestWorld w;
    {
        Copies copies(kCopies);
        ASSERT_TRUE(w.loadScene("DedaW01"));
    }
    engine::Scene& s = w.scene();
    const std::vector<BotEixo*> controls = s.findComponents<BotEixo>();
    const std::vector<BotLin*> lines = s.findComponents<BotLin>();
    const std::vector<BotRabi*> tails = s.findComponents<BotRabi>();
    ASSERT_EQ(controls.size(), 11u + kCopies);
    EXPECT_EQ(lines.size(), controls.size());
    EXPECT_EQ(tails.size(), controls.size());
    std::set<const engine::Transform*> rods, flyers;
    for (const BotLin* l : lines) rods.insert(l->eixoIni);
    for (const BotRabi* r : tails) flyers.insert(r->bot);
    EXPECT_EQ(rods.size(), controls.size()) << "each line on its own bot's rod";
    EXPECT_EQ(flyers.size(), controls.size()) << "each tail on its own bot";

    std::array<const BotEixo*, bots::kMaxId + 1> original{};
    for (const BotEixo* c : controls)
        if (!original[static_cast<std::size_t>(c->botId())]) original[static_cast<std::size_t>(c->botId())] = c;
    const Eixo* rod = s.findComponent<Eixo>();
    ASSERT_NE(rod, nullptr);
    const std::vector<ColPoint*> segments = s.findComponents<ColPoint>();
    ASSERT_FALSE(segments.empty());
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        const BotEixo& o = *original[static_cast<std::size_t>(id)];
        EXPECT_EQ(rod->eixoBot[static_cast<std::size_t>(id)], o.eixoA);
        const BotRabi* tail = nullptr;
        for (const BotRabi* r : tails)
            if (r->bot == o.bot) tail = r;
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(segments.front()->tails[static_cast<std::size_t>(id)].col[0], tail->colRabi[0]);
    }

    // Half a minute later each copy flies as its original does (they share its record): its own kite
    // high on its own line when the original's is up, down when the original's is not.
    w.seconds(30);
    int copiesUp = 0;
    for (std::size_t k = 11; k < controls.size(); ++k) {
        const BotEixo& c = *controls[k];
        SCOPED_TRACE(testing::Message() << "copy " << k - 11 << " of bot " << c.botId());
        EXPECT_GT(c.bot->position().z, 880) << "a copy stands on the coast";
        const bool up = bb(c.botId()).ativo == 1 && bb(c.botId()).deda == 1;
        EXPECT_EQ(c.eixoZ->position().y > 35, up) << c.eixoZ->position().y;
        copiesUp += up;
    }
    EXPECT_GT(copiesUp, kCopies / 3) << "the copies fly";
}
