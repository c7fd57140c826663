// The bots in the real city scene: they keep their kites up, attack a flying player kite when their
// permission allows, and a cut bot kite falls, lands as a pick-up and respawns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/bots/control/BotFlyer.h"
#include "game/bots/control/BotGuia.h"
#include "game/bots/control/BotPip.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/ProAi.h"
#include "game/session/Menu.h"

namespace {

struct City {
    TestWorld w{7};
    std::array<BotEixo*, 13> eixo{};
    std::array<BotPip*, 13> pip{};

    explicit City(const char* scene = "DedaW01") {
        EXPECT_TRUE(w.loadScene(scene));
        for (BotEixo* e : w.scene().findComponents<BotEixo>()) eixo[static_cast<std::size_t>(e->botId())] = e;
        for (BotPip* p : w.scene().findComponents<BotPip>()) pip[static_cast<std::size_t>(p->botId())] = p;
    }
    // The player launches the kite and lets the line out for a while.
    void flyPlayerKite(float letOutSeconds) {
        w.seconds(0.5f);
        w.press("@MovPlayer::InventOn");
        w.seconds(0.5f);
        w.press("@MovPlayer::PipOn");  // the launch button
        w.seconds(1.0f);
        w.down("@Eixo::vaiOn");
        w.seconds(letOutSeconds);
        w.up("@Eixo::vaiOn");
    }
    float kiteHeight(int id) const { return pip[static_cast<std::size_t>(id)]->part[0]->transform().position().y; }
};

TEST(BotKiteCity, BothMapsWireElevenControlsAndTenFlyersInTheAir) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        City c(map);
        for (int id : bots::kIds) {
            ASSERT_NE(c.eixo[static_cast<std::size_t>(id)], nullptr) << map << " " << id;
            ASSERT_NE(c.pip[static_cast<std::size_t>(id)], nullptr) << map << " " << id;
        }
        EXPECT_EQ(c.w.scene().findComponents<BotGuia>().size(), 11u);
        EXPECT_EQ(c.w.scene().findComponents<BotFlyer>().size(), 10u);
        for (int k = 0; k < 8; ++k) EXPECT_NE(c.w.scene().findByName(std::to_string(45 * k) + "_G"), nullptr);
        c.w.seconds(1);
        for (int id = 1; id <= 10; ++id) {
            EXPECT_EQ(bb(id).deda, 1) << map << " " << id;
            EXPECT_NE(c.w.scene().findByName(bots::settings(id).landedClone), nullptr);
        }
        EXPECT_FALSE(c.pip[12]->part[0]->activeSelf());  // the duel opponent waits for a duel
    }
}

TEST(BotKiteCity, BotsKeepTheirKitesUpAndAttackAFlyingPlayerKite) {
    City c;
    Menu::dif = 6;  // permissions drawn in [0, 6): attacks allowed two windows in three
    // The player's line outlasts every crossing, so its kite stays up for the bots to go for.
    Invent::hp = Invent::hpSave = 1000;
    c.flyPlayerKite(9);
    ASSERT_EQ(Eixo::ativo, 1);
    ASSERT_GT(Eixo::dist, 30.0f);
    std::array<int, 13> attackSteps{};
    std::array<int, 13> actionsSeen{};
    std::array<int, 13> lastAction{};
    for (int f = 0; f < 60 * 60; ++f) {
        c.w.frames(1);
        for (int id = 1; id <= 10; ++id) {
            if (c.eixo[static_cast<std::size_t>(id)]->ataque()) ++attackSteps[static_cast<std::size_t>(id)];
            if (bb(id).action != lastAction[static_cast<std::size_t>(id)]) ++actionsSeen[static_cast<std::size_t>(id)];
            lastAction[static_cast<std::size_t>(id)] = bb(id).action;
        }
    }
    int attackers = 0;
    for (int id = 1; id <= 10; ++id) {
        attackers += attackSteps[static_cast<std::size_t>(id)] > 0;
        EXPECT_GT(actionsSeen[static_cast<std::size_t>(id)], 5) << "bot " << id << " keeps re-rolling";
        if (bb(id).deda == 1 && bb(id).ativo == 1) {
            EXPECT_GT(c.kiteHeight(id), 21.0f) << "bot " << id;
            EXPECT_LT(bb(id).distLin, 150.0f) << "bot " << id;
        }
    }
    EXPECT_GE(attackers, 1);
}

TEST(BotKiteCity, ACutBotKiteFallsLandsAndRespawnsWithANewDesignAndStrength) {
    City c;
    c.w.seconds(1);
    const int id = 2;
    BotPip& p = *c.pip[id];
    // As the player's line cutting this bot's line does.
    bb(id).deda = -1;
    bb(id).cutLin = 1;
    int n = 0;
    while (bb(id).solo == 0 && n++ < 60 * 15) c.w.frames(1);
    ASSERT_EQ(bb(id).solo, 1) << "landed";
    EXPECT_EQ(bb(id).ativo, 0);
    EXPECT_FALSE(p.part[0]->activeSelf());
    c.w.seconds(3);
    // The clone rests on the ground as a frozen pick-up.
    EXPECT_TRUE(p.part[1]->activeSelf());
    EXPECT_GE(p.part[1]->transform().position().y, 21.0f);
    EXPECT_TRUE(p.bcol->isTrigger());
    const engine::Vector3 cloneAt = p.part[1]->transform().position();
    bb(id).hp = 0;
    p.mat[0]->setMainTexture("none");
    c.w.seconds(28);  // past 30 s loose
    EXPECT_EQ(bb(id).deda, 1);
    EXPECT_EQ(bb(id).ativo, 1);
    EXPECT_GE(bb(id).hp, 90);
    EXPECT_LT(bb(id).hp, 110);
    EXPECT_NE(p.mat[0]->mainTexture(), "none");
    EXPECT_NE(p.mat[0]->mainTexture(), "BotKite00");
    EXPECT_TRUE(p.part[0]->activeSelf());
    // The landed clone stays where it lay.
    EXPECT_EQ(p.part[1]->transform().position(), cloneAt);
    c.w.seconds(3);
    EXPECT_GT(c.kiteHeight(id), 21.0f);
}

// The scene events of the city: gated bots stood down on foot fly again when the player goes into kite
// mode, and the duel opponent's kite appears when a duel starts.
TEST(BotKiteCity, StoodDownBotsWakeInKiteModeAndTheOpponentsKiteComesWithADuel) {
    City c;
    c.w.seconds(0.5f);
    MovPlayer::movAct = 0;
    c.w.seconds(2);
    for (int id : {6, 8, 10}) {
        EXPECT_EQ(bb(id).ativo, 0) << id;
        EXPECT_EQ(bb(id).solo, 1) << id;
        EXPECT_FALSE(c.pip[static_cast<std::size_t>(id)]->part[0]->activeSelf());
    }
    EXPECT_EQ(bb(7).ativo, 1);  // the others fly on
    c.w.press("@MovPlayer::InventOn");
    c.w.seconds(0.2f);
    for (int id : {6, 8, 10}) {
        EXPECT_EQ(bb(id).ativo, 1) << id;
        EXPECT_EQ(bb(id).solo, 0) << id;
        EXPECT_TRUE(c.pip[static_cast<std::size_t>(id)]->part[0]->activeSelf());
    }

    EXPECT_FALSE(c.pip[12]->part[0]->activeSelf());
    ProAi::x1 = 1;
    c.w.seconds(0.2f);
    EXPECT_TRUE(c.pip[12]->part[0]->activeSelf());
    EXPECT_EQ(bb(12).deda, 1);
}

}  // namespace
