#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Som.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

std::string textOf(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    auto* t = g ? g->getComponent<ui::Text>() : nullptr;
    return t ? std::string(t->text()) : std::string("<none>");
}

template <class T>
T* one(TestWorld& w) {
    for (auto& o : w.scene().objects())
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
}

}  // namespace

// The first city scene of a first run: the three pages take their defaults and store them while the
// menu holds them on after the scene start, so the bots get a difficulty before the clock's first
// draw; then Menu lets them go.
TEST(SettingsCity, FirstCitySceneSetsTheDefaultsAndStoresThePages) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    EXPECT_EQ(Menu::dif, 0);
    w.seconds(0.4f);
    EXPECT_EQ(Menu::dif, 3) << "set before the first clock tick draws the permissions";
    w.seconds(0.6f);
    EXPECT_EQ(Menu::dif, 3);
    EXPECT_EQ(GamePlay::hud, 1);
    EXPECT_FLOAT_EQ(UiVirtJoyLook::sensi, 35);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    for (const char* flag : {"defGp", "defCtr", "defSom"}) EXPECT_EQ(Prefs::getInt(flag), 1) << flag;
    EXPECT_EQ(Prefs::getInt("dif"), 3);
    EXPECT_EQ(Prefs::getInt("peds"), 2);
    EXPECT_FLOAT_EQ(Prefs::getFloat("sensiV"), 35);
    EXPECT_FLOAT_EQ(Prefs::getFloat("volG"), 1);
    w.seconds(0.5f);
    GamePlay* gp = one<GamePlay>(w);
    ASSERT_NE(gp, nullptr);
    EXPECT_FALSE(gp->enabled()) << "off again once the hold after the scene start is over";
    EXPECT_FALSE(one<Controle>(w)->enabled());
    EXPECT_FALSE(one<Som>(w)->enabled());
}

// Through the pause menu: the gameplay page's buttons change the shown value, the pause page's
// difficulty readout copies it, and a later scene loads what was stored.
TEST(SettingsCity, GameplayPageButtonsThroughThePauseMenu) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);
    w.press("@Menu::PauseOn");
    w.frames(1);
    w.press("@Menu::Options");
    w.frames(1);
    w.press("@Menu::GameP");
    w.frames(1);
    EXPECT_EQ(textOf(w, "DifficultyCaption"), "Dificuldade");
    EXPECT_EQ(textOf(w, "DifficultyValue"), "Normal");
    w.press("DifMais");
    w.frames(1);
    EXPECT_EQ(Menu::dif, 4);
    EXPECT_EQ(textOf(w, "DifficultyValue"), "Difícil");
    w.press("HudPipa");
    w.press("PedMenos");
    w.frames(1);
    EXPECT_EQ(textOf(w, "KiteIndicatorValue"), "Desligado");
    EXPECT_EQ(textOf(w, "PedestriansValue"), "25 %");
    w.press("BackButton3");
    w.frames(1);
    w.press("BackButton2");
    w.frames(1);
    EXPECT_EQ(textOf(w, "PauseDifficulty"), "Difícil");

    // The sound page from the same menu.
    w.press("@Menu::Options");
    w.frames(1);
    w.press("@Menu::Som");
    w.frames(1);
    w.press("VolMenos");
    w.frames(1);
    EXPECT_EQ(textOf(w, "VolumeValue"), "0.9");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
    w.press("BackButton5");
    w.frames(1);
    w.press("BackButton2");
    w.frames(1);
    w.press("@Menu::Resume");
    w.frames(1);

    // The next scene loads the stored choices (the instance values too).
    Menu::dif = 0;
    GamePlay::hud = 1;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(0.5f);
    EXPECT_EQ(Menu::dif, 4);
    EXPECT_EQ(GamePlay::hud, 0);
    EXPECT_EQ(one<GamePlay>(w)->peds, 1);
    EXPECT_NEAR(one<Som>(w)->volG, 0.9f, 1e-6f);
}

// The options bar, opened on foot, slows the game and holds the quick options: the language flags
// and the master volume, whose page component Menu keeps on while the bar is open.
TEST(SettingsCity, TheOptionsBarHoldsTheLanguageAndTheVolume) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(3);
    MovPlayer::movAct = 0;
    Menu::movOff = 0;
    w.press("@Menu::BarOn");
    w.seconds(1.5f);
    ASSERT_TRUE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    for (const char* n : {"BarFlagPt", "BarFlagEn", "BarFlagEs", "BarVolMenos", "BarVolMais", "BarVolume"})
        EXPECT_TRUE(w.scene().findByName(n)->activeInHierarchy()) << n;
    EXPECT_TRUE(one<Som>(w)->enabled()) << "held on with the bar, well past the hold after the scene start";
    w.press("BarVolMenos");
    w.press("BarVolMenos");
    w.frames(1);
    EXPECT_NEAR(AudioListener::volume(), 0.8f, 1e-4f);
    EXPECT_NEAR(w.scene().findByName("BarVolume")->getComponent<ui::Image>()->fillAmount(), 0.8f, 1e-4f);
    w.press("BarFlagEn");
    w.frames(1);
    EXPECT_EQ(GamePlay::ling, 1);
    w.press("@Menu::BarOn");
    w.frames(1);
    EXPECT_FALSE(w.scene().findByName("OptionsBar")->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
