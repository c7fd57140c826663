#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/LocalAdService.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/AdsInitializer.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/InterstitialAdManager.h"
#include "game/session/Menu.h"

using namespace engine;
using K = AdRecord::Kind;

namespace {

std::string textOf(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    auto* t = g ? g->getComponent<ui::Text>() : nullptr;
    return t ? std::string(t->text()) : std::string("<none>");
}

bool active(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    return g && g->activeSelf();
}

// Frames until Menu's clock has ticked (at most two seconds).
void untilTick(TestWorld& w) {
    const int s = Menu::clockS;
    for (int i = 0; i < 130 && Menu::clockS == s; ++i) w.frames(1);
    ASSERT_NE(Menu::clockS, s) << "the clock ticks";
}

}  // namespace

// A city starts the service 8 s in with the key of the advertising settings, which no line names;
// the managers go with their scene and give their ads back, and the next city starts the service
// again while the published flag stays up.
TEST(AdsCity, EveryCityStartsTheServiceAndGivesItsAdsBack) {
    TestWorld w;
    LogCapture log;
    AdSettings::setAppKey(std::string("k-123-secret"));
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(7.8f);
    EXPECT_EQ(defaultAds().count(K::Init), 0);
    w.seconds(1);
    ASSERT_EQ(defaultAds().count(K::Init), 1);
    EXPECT_TRUE(defaultAds().records().front().keyGiven);
    EXPECT_TRUE(AdsInitializer::adsOn);

    // Straight to the moments of creation.
    Menu::clockM = 1;
    Menu::clockS = 11;
    untilTick(w);
    Menu::clockM = 0;
    Menu::clockS = 15;
    untilTick(w);
    ASSERT_EQ(defaultAds().count(K::CreateBanner), 1);
    ASSERT_EQ(defaultAds().count(K::CreateInterstitial), 1);
    ASSERT_TRUE(w.loadScene("DedaStage02"));
    EXPECT_EQ(defaultAds().count(K::DestroyBanner), 1);
    EXPECT_EQ(defaultAds().count(K::DestroyInterstitial), 1);
    EXPECT_TRUE(AdsInitializer::adsOn);
    w.seconds(8.5f);
    EXPECT_EQ(defaultAds().count(K::Init), 2) << "the second map has its own initialiser";
    for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("k-123-secret"), std::string::npos) << e.text;
}

// The managers tick after Menu within a step, so they read the second Menu has just counted: the ad
// is created in the very tick that makes the clock 0:16, not one tick later.
TEST(AdsCity, ManagersReadTheClockMenuHasJustAdvanced) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    AdsInitializer::adsOn = true;
    untilTick(w);
    Menu::clockM = 0;
    Menu::clockS = 15;
    for (int i = 0; i < 130 && Menu::clockS == 15; ++i) {
        w.frames(1);
        EXPECT_EQ(defaultAds().count(K::CreateInterstitial), Menu::clockS == 16 ? 1 : 0) << "frame " << i;
    }
    ASSERT_EQ(Menu::clockS, 16);
}

// The reward button of the HUD: offered at 2:30 with its label; a press before an ad is ready asks
// for one, the next press shows it and pays the bonus.
TEST(AdsCity, RewardButtonThroughTheClock) {
    TestWorld w;
    LogCapture log;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    AdsInitializer::adsOn = true;
    untilTick(w);
    Menu::clockM = 0;
    Menu::clockS = 15;
    untilTick(w);
    ASSERT_EQ(defaultAds().count(K::CreateInterstitial), 1);
    Menu::clockM = 2;
    Menu::clockS = 29;
    untilTick(w);
    EXPECT_TRUE(active(w, "RewardButton"));
    EXPECT_EQ(textOf(w, "RewardLabel"), GamePlay::ling == 1 ? "Advertising" : GamePlay::ling == 2 ? "Publicidad" : "Propaganda");
    w.press("RewardButton");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "O anúncio ainda não está pronto para ser exibido."));
    EXPECT_EQ(Menu::bonus, 0);
    w.seconds(0.6f);
    w.press("RewardButton");
    EXPECT_EQ(defaultAds().count(K::ShowInterstitial), 1);
    EXPECT_FALSE(active(w, "RewardButton"));
    EXPECT_EQ(Menu::bonus, 3);
}

// The scene's other two ways to an ad: every seventh return from the pause menu, and the ad chest's
// cash button, which pays at once.
TEST(AdsCity, ResumeCounterAndCashButton) {
    TestWorld w;
    LogCapture log;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);
    AdsInitializer::adsOn = true;
    for (int k = 1; k <= 7; ++k) {
        w.press("@Menu::PauseOn");
        w.frames(1);
        w.press("ResumeButton");
        w.seconds(0.5f);
        EXPECT_EQ(log.contains(LogLevel::Warning, "O anúncio ainda não está pronto"), k == 7) << "return " << k;
    }
    GameObject* cash = w.scene().findByName("CashButton");
    ASSERT_NE(cash, nullptr);
    EXPECT_FALSE(cash->activeSelf()) << "hidden until the player is at the chest";
    cash->setActive(true);
    const float din = Menu::din;
    w.press("CashButton");
    EXPECT_FLOAT_EQ(Menu::din, din + 1);
}

// The pause pages' texts: written in the scene's language, switched at once by a language button, the
// two scene texts kept.
TEST(AdsCity, PausePageTextsFollowTheLanguageButtons) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);
    ASSERT_EQ(GamePlay::ling, 0);
    EXPECT_EQ(textOf(w, "ResumeButtonText"), "Voltar ao game");
    EXPECT_EQ(textOf(w, "ExitConfirmTitle"), "Sair para tela inicial");
    EXPECT_EQ(textOf(w, "GraphicsButtonText"), "Gráficos");
    EXPECT_EQ(textOf(w, "BackButton6Text"), "Voltar");
    EXPECT_EQ(textOf(w, "PauseWinsCaption"), "Vitórias");
    EXPECT_EQ(textOf(w, "TutoHelpSpin"), "Rodar pós puxar\r\nLiga / desliga");
    w.press("@Menu::PauseOn");
    w.frames(1);
    struct Case {
        const char* button;
        const char* resume;
        const char* gameplay;
    };
    const Case cases[] = {{"LangEs", "Volver al juego", "Opciones de juego"},
                          {"LangEn", "Return to game", "GamePlay"},
                          {"LangPt", "Voltar ao game", "GamePlay"}};
    for (const Case& c : cases) {
        w.press(c.button);
        EXPECT_EQ(textOf(w, "ResumeButtonText"), c.resume) << c.button << ": at once";
        EXPECT_EQ(textOf(w, "GameplayButtonText"), c.gameplay) << c.button;
        w.seconds(0.3f);
        EXPECT_EQ(textOf(w, "ResumeButtonText"), c.resume) << c.button;
        EXPECT_EQ(textOf(w, "TutoHelpBadge"), "?");
        EXPECT_EQ(textOf(w, "TutoHelpKeys"), "W A S D");
    }
}
