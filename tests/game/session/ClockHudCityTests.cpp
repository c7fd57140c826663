#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

bool shown(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    return g && g->activeSelf();
}

}  // namespace

// The clock of the real city: a tick a second, the pause menu from its button, ticks going on while
// paused, the pages, and the resume.
TEST(ClockHudCity, ClockTicksAndThePauseMenuWorksInTheCity) {
    TestWorld w;
    Menu::dif = 4;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    EXPECT_EQ(Menu::stageMap, 1);
    w.seconds(5.2f);
    EXPECT_EQ(Menu::clockS, 5);
    EXPECT_EQ(Menu::clockM, 0);

    w.press("@Menu::PauseOn");
    w.frames(1);
    EXPECT_TRUE(Menu::pause);
    EXPECT_TRUE(shown(w, "PausePage1"));
    EXPECT_TRUE(shown(w, "PauseBackdrop"));
    EXPECT_TRUE(shown(w, "LanguagePack"));
    EXPECT_FLOAT_EQ(w.scene().findByName("ColStop")->transform().position().y, 28);
    w.seconds(2);
    EXPECT_EQ(Menu::clockS, 7) << "the clock runs while paused";
    w.press("@Menu::Options");
    w.frames(1);
    w.press("@Menu::Graficos");
    w.frames(1);
    EXPECT_TRUE(shown(w, "PausePage6"));
    EXPECT_FALSE(shown(w, "PauseBackdrop"));
    w.press("BackButton6");
    w.frames(1);
    EXPECT_TRUE(shown(w, "PausePage2"));
    w.press("BackButton2");
    w.frames(1);
    w.press("@Menu::Resume");
    w.frames(1);
    EXPECT_FALSE(Menu::pause);
    EXPECT_FALSE(shown(w, "PausePage1"));
    EXPECT_FLOAT_EQ(w.scene().findByName("ColStop")->transform().position().y, 0);
}

// The options bar slows the city on foot; the kite button closes it, and the game is back at speed.
TEST(ClockHudCity, OptionsBarSlowMotionEndsWithTheKiteButton) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    ASSERT_EQ(MovPlayer::movAct, 0);
    w.press("@Menu::BarOn");
    w.frames(1);
    EXPECT_TRUE(Menu::barOpt);
    EXPECT_TRUE(shown(w, "OptionsBar"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    EXPECT_FALSE(Menu::barOpt);
    EXPECT_FALSE(shown(w, "OptionsBar"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// A launched kite that is lost in the city drifts down, lands as the clone "MeuClone" on the ground
// at height 21 and freezes there, while the player is put back on foot.
TEST(ClockHudCity, LostKiteLandsAsAFrozenCloneOnTheCityGround) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    ASSERT_EQ(MovPlayer::movAct, 1);
    w.press("@Pipa::Retoma");
    w.frames(2);
    EXPECT_EQ(Pipa::deda, 1);
    EXPECT_TRUE(shown(w, "KiteModel"));
    EXPECT_FALSE(shown(w, "MeuClone"));
    w.down("@Eixo::vaiOn");
    w.seconds(8);
    w.up("@Eixo::vaiOff");
    const float high = w.scene().findByName("MyFullDock")->transform().position().y;
    EXPECT_GT(high, 35);

    Pipa::deda = -1;  // the line is cut
    w.seconds(4.2f);
    EXPECT_EQ(MovPlayer::movAct, 0) << "back on foot 4 s after the loss";
    w.seconds(12);
    GameObject* clone = w.scene().findByName("MeuClone");
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_FALSE(shown(w, "KiteModel"));
    EXPECT_GT(clone->transform().position().y, 21);
    EXPECT_LT(clone->transform().position().y, high);
    auto* body = clone->getComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic()) << "frozen as a pick-up";
}
