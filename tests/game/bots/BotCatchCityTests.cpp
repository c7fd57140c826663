// The bot tails and caught clones in the real city scenes: every bot's tail is wired with the player's
// line segments knowing its colliders, the tails fly behind the kites, and a scripted run cuts a bot's
// line, catches the loose kite on the player's line, reels it in and picks it up.
#include <gtest/gtest.h>

#include <array>

#include "QuietSky.h"
#include "TestWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotFlyer.h"
#include "game/bots/control/BotPip.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using engine::Vector3;

namespace {

struct CityTails {
    TestWorld w{5};
    std::array<BotRabi*, 13> rabi{};
    std::array<BotPip*, 13> pip{};
    // Without attacks (a difficulty of 0 gives no attack permissions) the bots leave the player's
    // line alone. It is below every choice, so it is set once the gameplay page has loaded the
    // stored one (in the second frame).
    explicit CityTails(const char* scene = "DedaW01", bool attacks = true) {
        if (!attacks) {
            engine::Prefs::setInt("defGp", 1);
            engine::Prefs::setInt("dif", 2);
        }
        EXPECT_TRUE(w.loadScene(scene));
        if (!attacks) {
            w.frames(2);
            EXPECT_EQ(Menu::dif, 2) << "the stored difficulty is loaded";
            Menu::dif = 0;
        }
        for (BotRabi* r : w.scene().findComponents<BotRabi>()) rabi[static_cast<std::size_t>(r->botId())] = r;
        for (BotPip* p : w.scene().findComponents<BotPip>()) pip[static_cast<std::size_t>(p->botId())] = p;
    }
    template <class T>
    T* one() {
        auto v = w.scene().findComponents<T>();
        return v.empty() ? nullptr : v.front();
    }
    void flyPlayerKite(float letOutSeconds) {
        w.seconds(0.5f);
        w.press("@MovPlayer::InventOn");
        w.seconds(0.5f);
        w.press("@MovPlayer::PipOn");
        w.seconds(1.0f);
        w.down("@Eixo::vaiOn");
        w.seconds(letOutSeconds);
        w.up("@Eixo::vaiOn");
    }
};

}  // namespace

TEST(BotCatchCity, BothMapsWireElevenTailsAndTenCaughtClones) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        CityTails c(map);
        const auto segments = c.w.scene().findComponents<ColPoint>();
        ASSERT_FALSE(segments.empty());
        for (int id : bots::kIds) {
            BotRabi* r = c.rabi[static_cast<std::size_t>(id)];
            ASSERT_NE(r, nullptr) << map << " " << id;
            EXPECT_EQ(r->pipOri, c.pip[static_cast<std::size_t>(id)]->part[0]) << id;
            EXPECT_EQ(r->pivoEmbol, segments.front()->pivoEmbol) << id;
            for (int k = 0; k < BotRabi::kPoints; ++k) ASSERT_NE(r->rab[k], nullptr) << id << " " << k;
            // Every segment of the player's line knows this tail by its colliders and points.
            for (ColPoint* cp : segments) {
                const ColPoint::Tail& t = cp->tails[static_cast<std::size_t>(id)];
                for (auto* col : t.col) ASSERT_NE(col, nullptr) << id;
                EXPECT_EQ(t.rab[5], r->rab[5]);
            }
            if (id == bots::kDuelId) continue;
            EXPECT_EQ(r->colRabi[2], segments.front()->tails[static_cast<std::size_t>(id)].col[2]);
            engine::GameObject* ap = c.w.scene().findByName(bots::settings(id).caughtClone);
            ASSERT_NE(ap, nullptr) << id;
            EXPECT_EQ(&ap->transform(), r->apCol);
            EXPECT_NE(ap->getComponent<engine::Collider>(), nullptr);
            for (int k = 1; k < BotRabi::kLinePoints; ++k) ASSERT_NE(r->bc[k], nullptr) << id << " " << k;
            EXPECT_EQ(r->mat[0], c.pip[static_cast<std::size_t>(id)]->mat[0]);
        }
        for (BotFlyer* f : c.w.scene().findComponents<BotFlyer>()) {
            if (bots::settings(f->botId()).hasInvStart()) {
                EXPECT_EQ(f->botMono[3], c.rabi[static_cast<std::size_t>(f->botId())]);
            }
        }

        // The kites fly with their tails behind them; the opponent's tail waits below the ground.
        c.w.seconds(3);
        for (int id = 1; id <= 10; ++id) {
            BotRabi* r = c.rabi[static_cast<std::size_t>(id)];
            if (!r->pipOri->activeSelf()) continue;  // a gated bot standing down
            EXPECT_LT(Vector3::Distance(r->rab[10]->position(), r->rab[0]->position()), 8.0f) << map << " " << id;
            EXPECT_GT(r->rab[10]->position().y, 21.0f) << id;
            EXPECT_FALSE(r->cloneAparo->activeSelf());
        }
        EXPECT_LT(c.rabi[12]->rab[1]->position().y, 0.0f);
    }
}

TEST(BotCatchCity, ACutBotKiteIsCaughtOnThePlayersLineReeledInAndPickedUp) {
    CityTails c("DedaW01", false);
    c.flyPlayerKite(6);
    ASSERT_EQ(Eixo::ativo, 1);
    Menu* menu = c.one<Menu>();
    Linha* linha = c.one<Linha>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(linha, nullptr);
    const int id = 3;
    BotRabi& r = *c.rabi[id];
    BotPip& p = *c.pip[id];
    // Experience credited plus pending (a fresh store: far from the first level-up).
    auto xpTotal = [menu] { return menu->xpNow() + Menu::xpShow; };

    // The player's line cuts the bot's line; its kite comes loose and falls.
    linha->byeBot(id);
    const int xp0 = xpTotal();  // the win pays too
    ASSERT_EQ(bb(id).deda, -1);
    c.w.steps(30);  // past the win's own wear on the player's line
    ASSERT_EQ(p.fullDock->transform().parent(), nullptr);
    Invent::hp = 80;  // a line with strength to spare (this launch skipped the inventory's restore)
    const int hp0 = Invent::hp;

    // Carry the falling kite to the player's line so that its tail crosses it near the hand: a clone
    // caught far out rides in with the shortening line rather than sliding along it.
    engine::Transform& dock = p.fullDock->transform();
    engine::Transform* through = linha->col[6];
    int n = 0;
    while (bb(id).aparo != 1 && n++ < 600) {
        dock.setPosition(dock.position() + (through->position() - r.fim[3]->position()));
        c.w.steps(1);

    }
    ASSERT_EQ(bb(id).aparo, 1) << "caught";
    EXPECT_GE(r.tgt, 1);
    EXPECT_EQ(Invent::hp, hp0 - 8);
    EXPECT_EQ(xpTotal(), xp0 + 10);
    c.w.steps(5);
    EXPECT_TRUE(r.cloneAparo->activeSelf());
    EXPECT_FALSE(p.part[0]->activeSelf()) << "the kite body hands the kite over to the clone";
    EXPECT_EQ(bb(id).solo, 2);

    // Reeling in slides the clone down the line to the player, who collects it.
    c.w.down("@Eixo::vemOn");
    n = 0;
    int lowest = r.tgt;
    while (bb(id).aparo == 1 && n++ < 60 * 20) {
        c.w.frames(1);
        lowest = std::min(lowest, r.tgt);
    }
    if (bb(id).aparo == 0) c.w.up("@Eixo::vemOn");
    EXPECT_EQ(lowest, 0);
    ASSERT_EQ(bb(id).aparo, 0) << "picked up";
    EXPECT_EQ(xpTotal(), xp0 + 15);
    EXPECT_EQ(Invent::hp, hp0 - 8);
    c.w.steps(2);
    EXPECT_FALSE(r.cloneAparo->activeSelf());
    c.w.seconds(4);
    EXPECT_EQ(Menu::xpShow, 0);
    EXPECT_EQ(menu->xpNow(), xp0 + 15);
}

TEST(BotCatchCity, AStaleHangDropsAtTheRespawnSoTheNextLooseKiteFallsFree) {
    CityTails c("DedaW01", false);
    sendCityBotsAway(c.w.scene(), 5);  // only this bot's kite comes near the line
    c.flyPlayerKite(6);
    Linha* linha = c.one<Linha>();
    ASSERT_NE(linha, nullptr);
    const int id = 5;
    BotRabi& r = *c.rabi[id];
    BotPip& p = *c.pip[id];
    linha->byeBot(id);
    c.w.steps(3);
    engine::Transform& dock = p.fullDock->transform();
    int n = 0;
    while (bb(id).aparo != 1 && n++ < 600) {
        dock.setPosition(dock.position() + (linha->col[6]->position() - r.fim[3]->position()));
        c.w.steps(1);
    }
    ASSERT_EQ(bb(id).aparo, 1);

    // The clone is left hanging until the bot's kite respawns; the respawn drops it.
    n = 0;
    while (bb(id).deda == -1 && n++ < 60 * 95) c.w.frames(1);
    ASSERT_EQ(bb(id).deda, 1) << "respawned";
    c.w.steps(1);
    EXPECT_EQ(bb(id).aparo, -1);

    // The next loss of the new kite is a loose kite like any other: it falls in sight, not caught.
    c.w.seconds(2);
    linha->byeBot(id);
    c.w.steps(3);
    EXPECT_EQ(bb(id).solo, 0);
    EXPECT_TRUE(p.part[0]->activeSelf());
    c.w.seconds(1);
    EXPECT_NE(bb(id).aparo, 1);
    EXPECT_NE(bb(id).solo, 2) << "not taken for caught";
}
