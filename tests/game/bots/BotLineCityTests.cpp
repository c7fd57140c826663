// The bots' lines in the real city scenes: eleven lines wired to their bots' rods, kites and the
// player's tail, each on a material of its own; in flight they sag, and a cut line falls and fades
// for its 5 s while the kite goes loose.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/line/BotCol.h"
#include "game/bots/line/BotLin.h"
#include "game/kite/Rabi.h"

namespace {

struct CityLines {
    TestWorld w{3};
    std::array<BotLin*, 13> lin{};
    std::array<BotEixo*, 13> eixo{};
    explicit CityLines(const char* scene) {
        EXPECT_TRUE(w.loadScene(scene));
        for (BotLin* l : w.scene().findComponents<BotLin>()) lin[static_cast<std::size_t>(l->botId())] = l;
        for (BotEixo* e : w.scene().findComponents<BotEixo>()) eixo[static_cast<std::size_t>(e->botId())] = e;
    }
};

}  // namespace

TEST(BotLineCity, BothMapsWireElevenLines) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        CityLines c(map);
        EXPECT_EQ(c.w.scene().findComponents<BotLin>().size(), 11u);
        EXPECT_EQ(c.w.scene().findComponents<BotCol>().size(), 11u * 25u);
        const std::vector<Rabi*> tails = c.w.scene().findComponents<Rabi>();
        ASSERT_FALSE(tails.empty());
        const Rabi& tail = *tails.front();
        std::set<const engine::Material*> materials;
        for (int id : bots::kIds) {
            SCOPED_TRACE(id);
            const BotLin* l = c.lin[static_cast<std::size_t>(id)];
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->linT->parent()->parent(), c.eixo[static_cast<std::size_t>(id)]->baseLin);
            EXPECT_EQ(l->eixoIni, c.eixo[static_cast<std::size_t>(id)]->eixoA);
            EXPECT_EQ(l->eixoFim, c.eixo[static_cast<std::size_t>(id)]->eixoZ);
            ASSERT_TRUE(l->mat);
            materials.insert(l->mat.get());
            EXPECT_EQ(l->linR->material(), l->mat);
            EXPECT_EQ(l->linCutA->material(), l->mat);
            EXPECT_FALSE(l->linCutA->enabled());
            // The scene colour is the line colour, also for the bots that do not set it at start.
            EXPECT_EQ(l->mat->color(), l->corOri);
            for (int k = 0; k < 25; ++k) {
                const engine::GameObject& seg = l->col[static_cast<std::size_t>(k)]->gameObject();
                EXPECT_EQ(seg.tag(), bots::settings(id).tag);
                const BotCol* bc = seg.getComponent<BotCol>();
                ASSERT_NE(bc, nullptr);
                EXPECT_EQ(bc->botId(), id);
                EXPECT_EQ(bc->cutP, l->cutP);
                ASSERT_NE(seg.getComponent<engine::BoxCollider>(), nullptr);
                EXPECT_TRUE(seg.getComponent<engine::BoxCollider>()->isTrigger());
                // The city lines know the player's tail; the duel opponent's does not.
                const bool city = bots::isCityBot(id);
                EXPECT_EQ(bc->myRabi[6], city ? tail.rabiCol[6] : nullptr);
                EXPECT_EQ(bc->myRabi[18], city ? tail.rabiCol[18] : nullptr);
                EXPECT_EQ(bc->rabiPos[18], city ? tail.rab[18] : nullptr);
                EXPECT_EQ(bc->fx.empty(), !city);
            }
        }
        EXPECT_EQ(materials.size(), 11u);
    }
}

TEST(BotLineCity, LinesFlySagAndACutLineFallsForFiveSeconds) {
    CityLines c("DedaW01");
    c.w.seconds(6);
    for (int id = 1; id <= 10; ++id) {
        if (bb(id).ativo != 1) continue;
        SCOPED_TRACE(id);
        const BotLin& l = *c.lin[static_cast<std::size_t>(id)];
        EXPECT_TRUE(l.linR->enabled());
        EXPECT_TRUE(l.cols->activeSelf());
        if (bb(id).distLin > 10) {
            EXPECT_LT(l.col[10]->localPosition().y, -0.05f);
        }
        // The line reaches the kite.
        EXPECT_NEAR(l.linT->localScale().z, c.eixo[static_cast<std::size_t>(id)]->eixoZ->localPosition().z, 1.0f);
    }
    // The duel opponent's line rests while no duel runs.
    EXPECT_FALSE(c.lin[bots::kDuelId]->linR->enabled());
    EXPECT_FALSE(c.lin[bots::kDuelId]->cols->activeSelf());

    // Bot 1's line is lost: the kite goes loose, the line is hidden and its pieces fall for 5 s.
    int id = 0;
    for (int i = 1; i <= 10 && id == 0; ++i)
        if (bb(i).ativo == 1 && bb(i).cutLin == 0) id = i;
    ASSERT_NE(id, 0);
    BotLin& l = *c.lin[static_cast<std::size_t>(id)];
    l.Perdeu();
    c.w.seconds(0.5f);
    EXPECT_EQ(bb(id).ativo, 0);
    EXPECT_FALSE(l.linR->enabled());
    EXPECT_TRUE(l.linCutA->enabled());
    EXPECT_TRUE(l.linCutB->enabled());
    EXPECT_NE(l.mat->color(), l.corOri);
    c.w.seconds(5);
    EXPECT_EQ(bb(id).cutLin, 0);
    EXPECT_FALSE(l.linCutA->enabled());
    EXPECT_EQ(l.mat->color(), l.corOri);
}
