// The player's line in the real city scene: launched from the kite inventory, let out, and crossed
// by a bot's line of a set strength.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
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
        EXPECT_TRUE(w.loadScene("DedaW01"));
        Invent::hpSave = 100;  // the bought strength the launch restores
        w.seconds(1);
        launch();
        line = w.scene().findComponent<Linha>();
    }
    void launch() {
        w.press("KiteButton");
        w.seconds(0.5f);
        w.press("LaunchButton");
        w.seconds(0.5f);
        w.down("LetOut");
        w.seconds(5);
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
    // The next launch from the kite inventory flies a fresh line.
    Invent::open = true;
    f.w.seconds(0.2f);
    f.w.press("LaunchButton");
    f.w.seconds(0.2f);
    ASSERT_EQ(Eixo::ativo, 1);
    EXPECT_EQ(f.line->mat->color(), f.line->corOri->color());
    EXPECT_TRUE(f.line->linR->enabled());
}
