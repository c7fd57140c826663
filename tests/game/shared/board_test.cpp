#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/NamedValues.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/shared/Board.h"
#include "game/shared/Names.h"
#include "game/shared/Tr.h"
#include "scenes/Scenes.h"

// Every kind of member (int, float, bool) of several owners is reachable by name and reset.
TEST(Board, EveryMemberIsNamedAndResetToItsProgramStartValue) {
    scenes::registerAll();
    const char* names[] = {"MovPlayer::movAct", "MovPlayer::airTime", "MovPlayer::fadeMove", "Roupa::vejo",
                           "Eixo::dist", "Eixo::embol", "Eixo::desb", "Pipa::deda", "Rabi::sess", "CamPipa::foco",
                           "Menu::clockS", "Menu::vento", "Menu::pause", "Save::x1Load", "Invent::hpSave",
                           "Compra::open", "X1arena::final", "ProAi::x1", "Bike::acel", "Car::stockNitro", "Car::nitro", "Car::atropelou",
                           "Piso::map", "ExCol::proArea", "Carros::horn", "GamePlay::ling", "Grafico::efe",
                           "UiVirtJoyLook::fadeMode"};
    for (const char* n : names) {
        ASSERT_TRUE(engine::NamedValues::find(n)) << n;
        ASSERT_TRUE(engine::NamedValues::write(n, 3)) << n;
        EXPECT_NE(*engine::NamedValues::read(n), 0.0) << n;
    }
    resetBoard();
    for (const std::string& n : engine::NamedValues::names()) EXPECT_EQ(*engine::NamedValues::read(n), 0.0) << n;
}

// Statics live for the whole run: loading the other map keeps what the first scene left.
TEST(Board, ValuesSurviveSceneLoads) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    Save::playerArea = 7;
    Save::arena = -1;
    Menu::din = 12.5f;
    Invent::hpSave = 140;
    // A scene that does not reload progress from the store (a city start does, on purpose).
    engine::SceneManager::registerScene("BoardTestEmpty", [](engine::Scene& s) { s.create("Empty"); });
    ASSERT_TRUE(w.loadScene("BoardTestEmpty"));
    w.frames(3);
    EXPECT_EQ(Save::playerArea, 7);
    EXPECT_EQ(Save::arena, -1);
    EXPECT_FLOAT_EQ(Menu::din, 12.5f);
    EXPECT_EQ(Invent::hpSave, 140);
    // Before the gameplay settings page has run once the difficulty is 0.
    EXPECT_EQ(Menu::dif, 0);
}

TEST(Tr, PicksTheTextOfTheLanguageAndNothingForOtherValues) {
    struct Case {
        int ling;
        const char* want;
    } cases[] = {{0, "Sim"}, {1, "Yes"}, {2, "Si"}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        const char* got = tr(c.ling, "Sim", "Yes", "Si");
        if (!c.want)
            EXPECT_EQ(got, nullptr) << c.ling;
        else
            EXPECT_STREQ(got, c.want) << c.ling;
    }
}

TEST(Names, NumberedTagsAndNames) {
    EXPECT_EQ(Tags::botLine(1), engine::Tag("B01"));
    EXPECT_EQ(Tags::botLine(10), engine::Tag("B10"));
    EXPECT_TRUE(Tags::botLine(0).empty());
    EXPECT_TRUE(Tags::botLine(12).empty());  // the duel opponent's line is "Pro"
    EXPECT_EQ(Names::area(12), engine::Tag("A12"));
    EXPECT_TRUE(Names::area(13).empty());
}
