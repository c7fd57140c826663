// The player's line in the real city scene: launched from the kite inventory, let out, and crossed
// by a bot's line of a set strength.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotPip.h"
#include "game/bots/line/BotLin.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/ColPoint.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

namespace {

struct CityFlight {
    TestWorld w;
    Linha* line = nullptr;

    CityFlight() {
        // A difficulty of 0 gives the bots no attack permissions: they leave the player's line to
        // what each test does with it. It is below every choice, so it is set once the gameplay page
        // has loaded the stored one (in the second frame).
        engine::Prefs::setInt("defGp", 1);
        engine::Prefs::setInt("dif", 2);
        EXPECT_TRUE(w.loadScene("DedaW01"));
        w.frames(2);
        EXPECT_EQ(Menu::dif, 2) << "the stored difficulty is loaded";
        Menu::dif = 0;
        Invent::hpSave = 100;  // the bought strength the launch restores
        w.seconds(2);
        // The start-location chooser confirms the start: on foot, controls on.
        MovPlayer::movAct = 0;
        Menu::movOff = 0;
        w.seconds(0.5f);
        launch();
        line = w.scene().findComponent<Linha>();
    }
    void launch(float letOut = 5) {
        w.press("@MovPlayer::InventOn");
        w.seconds(0.5f);
        w.press("@Invent::InvReady");
        w.seconds(0.5f);
        w.down("LetOut");
        w.seconds(letOut);
        w.up("LetOut");
        w.seconds(0.5f);
    }
    // A bot's line (a thin box tagged as bot `id`'s segments) laid across the middle of the player's.
    engine::GameObject& crossWith(int id) {
        auto& o = w.create("CrossingLine");
        o.setTag(bots::tagOf(id));
        o.transform().setPosition(line->col[12]->position());
        o.transform().setRotation(line->col[12]->rotation());
        o.addComponent<engine::BoxCollider>().setSize({6, 0.3f, 0.3f});
        w.awake();
        w.steps(1);
        return o;
    }
};

}  // namespace

TEST(LineCity, CrossingAWeakerBotLineCutsIt) {
    CityFlight f;
    ASSERT_NE(f.line, nullptr);
    ASSERT_EQ(Eixo::ativo, 1);
    ASSERT_GT(Eixo::dist, 15);
    ASSERT_TRUE(f.line->linR->enabled());
    EXPECT_EQ(f.line->linHptxt->text(), "100%");
    B03lin::hp = 40;
    B03pip::deda = 1;
    f.crossWith(3);
    EXPECT_GE(f.line->wins(), 1);
    EXPECT_EQ(f.line->losses(), 0);
    EXPECT_EQ(B03pip::deda, -1);
    EXPECT_EQ(B03lin::cutLin, 1);
    EXPECT_EQ(Menu::xpShow, 10 * f.line->wins());
    EXPECT_EQ(Pipa::deda, 1);
    f.w.seconds(0.5f);
    EXPECT_LT(Invent::hp, 100) << "the winner's line wears";
    EXPECT_GE(Invent::hp, 92);
}

// A crossing that touches three segments of the player's line at once counts three wins, as the line
// judges every touching segment: it pays 30 experience, and the line wears once (the wear window),
// so the experience follows the wins and the wear follows the crossing.
TEST(LineCity, ACrossingOfThreeSegmentsCountsThreeWinsPaysThirtyAndWearsOnce) {
    CityFlight f;
    ASSERT_NE(f.line, nullptr);
    B05lin::hp = 10;
    B05pip::deda = 1;
    const int xp0 = Menu::xpShow;
    const int hp0 = Invent::hp;
    // A bot line lying along the player's over segments 11 to 13 (each segment is 1/24 of the line).
    auto& o = f.w.create("AlongLine");
    o.setTag(bots::tagOf(5));
    o.transform().setPosition(f.line->col[12]->position());
    o.transform().setRotation(f.line->col[12]->rotation());
    o.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 2.2f * Eixo::dist / 24});
    f.w.awake();
    f.w.steps(1);
    EXPECT_EQ(f.line->wins(), 3);
    EXPECT_EQ(Menu::xpShow - xp0, 30);
    o.setActive(false);
    f.w.seconds(1.0f);
    const int worn = hp0 - Invent::hp;
    EXPECT_GE(worn, 1);
    EXPECT_LE(worn, 8) << "one wear of 1..8 for the three wins";
}

TEST(LineCity, CrossingAStrongerBotLineCutsThePlayersAndTheNextLaunchFliesAFreshLine) {
    CityFlight f;
    ASSERT_NE(f.line, nullptr);
    for (int id = 1; id <= 10; ++id) bb(id).hp = 100;
    B07lin::hp = 150;
    auto& crossing = f.crossWith(7);
    EXPECT_GE(f.line->losses(), 1);
    const int losses = f.line->losses();
    EXPECT_EQ(Pipa::deda, -1);
    EXPECT_TRUE(f.line->cutRunning());
    crossing.setActive(false);
    f.w.seconds(0.5f);
    EXPECT_EQ(Invent::hp, 100);
    EXPECT_EQ(B01lin::hp, 100 - 4 * losses);
    f.w.seconds(6);
    EXPECT_FALSE(f.line->cutRunning());
    EXPECT_EQ(f.line->mat->color().a, 0) << "the cut line faded out";
    // The lost kite comes down (how soon depends on its tumble, a few seconds) and the player is on
    // foot; the next launch from the kite inventory flies a fresh line.
    ASSERT_EQ(MovPlayer::movAct, 0);
    for (int i = 0; i < 50 && !engine::Script::findTarget(f.w.scene(), "@MovPlayer::InventOn"); ++i) f.w.seconds(0.2f);
    f.launch();
    ASSERT_EQ(Eixo::ativo, 1);
    EXPECT_EQ(f.line->mat->color(), f.line->corOri->color());
    EXPECT_TRUE(f.line->linR->enabled());
}

TEST(LineCity, ATailCaughtOnTheLineIsWonByTappingTheBar) {
    CityFlight f;
    f.w.down("LetOut");  // higher up, where kites fight (a knot below 38 escapes)
    f.w.seconds(10);
    f.w.up("LetOut");
    f.w.seconds(0.5f);
    ASSERT_NE(f.line, nullptr);
    Eixo* eixo = f.w.scene().findComponent<Eixo>();
    ASSERT_NE(eixo, nullptr);
    // Bot 4's tail, already cut short so that any clock second tangles: four colliders, collider 0
    // on the player's line a little below its kite, where bot kites fight it, and 2 off. The tail
    // point there is the bot's side of the knot, as in the scene.
    B04eixo::ativo = 1;
    B04pip::deda = 1;
    B04rabi::cut = 1;
    ColPoint::Tail tail;
    for (int i = 0; i < 4; ++i) {
        auto& c = f.w.create("Bot4TailCol" + std::to_string(i));
        c.transform().setPosition(i == 0 ? f.line->col[20]->position() : engine::Vector3{0, -50, 0});
        auto& box = c.addComponent<engine::BoxCollider>();
        box.setEnabled(i != 2);
        tail.col[i] = &box;
        tail.rab[i] = &c.transform();
    }
    for (ColPoint* cp : f.w.scene().findComponents<ColPoint>()) cp->tails[4] = tail;
    eixo->air[4] = tail.rab[0];
    if (!eixo->eixoBot[4]) eixo->eixoBot[4] = &f.w.create("Bot4Pivot").transform();
    f.w.awake();
    f.w.steps(1);
    ASSERT_EQ(Eixo::embol, 4);
    f.w.seconds(0.4f);
    ASSERT_EQ(Eixo::embol, 4) << "knot at height " << eixo->embP[0]->position().y;
    engine::GameObject* panel = f.w.scene().findByName("TugPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_LT(eixo->barDuel->fillAmount(), 0.5f) << "the bar sinks on its own";
    for (int i = 0; i < 6 && eixo->barDuel->fillAmount() < 0.9f; ++i) f.w.press("TugTap");
    f.w.steps(1);
    EXPECT_EQ(f.line->wins(), 1);
    EXPECT_EQ(B04pip::deda, -1);
    EXPECT_EQ(B04lin::cutLin, 1);
    EXPECT_EQ(Eixo::embol, 0);
    f.w.steps(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(f.line->wins(), 1) << "one win per tangle";
}

// No line strength goes below an empty line, whatever takes it away: the player's after a scenery
// hit, a win's wear and a catch; a bot's after its own win and the player's losses; the duel
// opponent's when drawn from an empty player line and after the player's losses.
TEST(LineCity, EveryStrengthStopsAtAnEmptyLine) {
    CityFlight f;
    ASSERT_NE(f.line, nullptr);
    ASSERT_EQ(Eixo::ativo, 1);
    engine::Scene& s = f.w.scene();
    auto box = [&](const char* tag, const engine::Vector3& at, float size) -> engine::GameObject& {
        auto& o = f.w.create(std::string("Probe") + tag);
        o.setTag(engine::Tag(tag));
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({size, size, size});
        f.w.awake();
        return o;
    };
    struct Row {
        const char* what;
        std::function<void()> act;
        std::function<int()> strength;
    };
    engine::GameObject* kite = s.findByName("MyFullDock");
    ASSERT_NE(kite, nullptr);
    BotRabi* tail3 = nullptr;
    for (BotRabi* r : s.findComponents<BotRabi>()) if (r->botId() == 3) tail3 = r;
    BotPip* pro = nullptr;
    for (BotPip* p : s.findComponents<BotPip>()) if (p->botId() == 12) pro = p;
    BotLin* line3 = nullptr;
    for (BotLin* l : s.findComponents<BotLin>()) if (l->botId() == 3) line3 = l;
    ASSERT_TRUE(tail3 && pro && line3);
    int proLowest = 0;
    const Row rows[] = {
        {"the player's line hits scenery (20)", [&] {
             Invent::hp = 12;
             // A ledge at the kite's top edge, clear of the line.
             box("Concreto", kite->transform().position() + kite->transform().up() * 0.75f, 0.4f).setActive(true);
         }, [] { return Invent::hp; }},
        {"the player's line wins and wears (1..8)", [&] {
             Invent::hp = 1;
             B03lin::hp = 0;
             f.crossWith(3);
         }, [] { return Invent::hp; }},
        {"a caught kite costs the player's line 8", [&] {
             Invent::hp = 5;
             bb(3).deda = -1;
             bb(3).aparo = 0;
             tail3->PosAparo();
         }, [] { return Invent::hp; }},
        {"a bot line wins over another and wears (10)", [&] {
             bb(3).deda = 1;
             bb(3).ativo = 1;
             B03lin::hp = 5;
             B07lin::hp = 0;
             box("B07", line3->col[12]->position(), 0.6f);
         }, [] { return B03lin::hp; }},
        {"the duel opponent's strength drawn from an empty player line (-8..+7)", [&] {
             Invent::hp = 0;
             proLowest = 100;
             for (int k = 0; k < 20; ++k) {
                 pro->Retomada();
                 proLowest = std::min(proLowest, Prolin::hp);
             }
         }, [&] { return proLowest; }},
        {"the player's losses weaken every bot line (4) and the duel opponent's (1)", [&] {
             for (int id = 1; id <= 10; ++id) bb(id).hp = 3;
             Prolin::hp = 0;
             Pipa::x1 = 1;
             f.line->Perdeu();
         }, [] {
             int lowest = Prolin::hp;
             for (int id = 1; id <= 10; ++id) lowest = std::min(lowest, bb(id).hp);
             return lowest;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        f.w.seconds(0.6f);
        EXPECT_EQ(row.strength(), 0);
        EXPECT_EQ(f.line->linHptxt->text(), std::to_string(Invent::hp) + "%");
    }
    Pipa::x1 = 0;
}
