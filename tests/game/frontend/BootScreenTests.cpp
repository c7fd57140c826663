#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Hard.h"
#include "scenes/city/City.h"

using namespace engine;

namespace {

// The real boot scene on a device the test chooses. The boot and start screens switch the city's
// pre-load tour on; it goes back off so later tests load a city as the command line does.
struct Boot {
    TestWorld w;
    Hard* hard = nullptr;
    explicit Boot(int cores = 4, int mhz = 2000, int mb = 4000) {
        SystemInfo::inject(cores, mhz, mb);
        EXPECT_TRUE(w.loadScene("Boot"));
        hard = w.scene().findComponent<Hard>();
        EXPECT_NE(hard, nullptr);
    }
    ~Boot() {
        SystemInfo::reset();
        scenes::setCityTour(false);
    }
    std::string sceneName() { return w.scene().name(); }
    bool page(std::size_t k) const { return hard->tela[k]->activeSelf(); }
};

}  // namespace

// Each rating reads its own value against its own bounds: at and around every bound.
TEST(BootScreen, RatingsAtTheBoundsAndTheValuesAsPlainIntegers) {
    struct Case {
        int cores, mhz, mb;
        int expect[3];  // 0 low, 1 middle, 2 high
    };
    const Case cases[] = {
        {3, 1399, 2199, {0, 0, 0}}, {4, 1400, 2200, {1, 1, 1}}, {6, 1899, 3599, {1, 1, 1}},
        {7, 1900, 3600, {2, 2, 2}}, {7, 1399, 2200, {2, 0, 1}}, {0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Boot b(c.cores, c.mhz, c.mb);
        b.w.frames(1);
        SCOPED_TRACE(std::to_string(c.cores) + " " + std::to_string(c.mhz) + " " + std::to_string(c.mb));
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(b.hard->nota[k]->sprite(), b.hard->spt[static_cast<std::size_t>(c.expect[k])]) << k;
        EXPECT_EQ(b.hard->valor[0]->text(), std::to_string(c.cores));
        EXPECT_EQ(b.hard->valor[1]->text(), std::to_string(c.mhz));
        EXPECT_EQ(b.hard->valor[2]->text(), std::to_string(c.mb));
    }
}

// From 0 the second page shows after 12.5 s and the start screen loads after 25 s of game time, also
// when a city left the time scale slowed.
TEST(BootScreen, TwoPagesOverTwentyFiveSecondsThenTheStartScreen) {
    Time::setTimeScale(0.4f);
    Boot b;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    b.w.seconds(12.4f);
    EXPECT_TRUE(b.page(0));
    EXPECT_FALSE(b.page(1));
    EXPECT_NEAR(b.hard->loadBar->fillAmount(), 12.4f / 25, 0.002f);
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.page(0));
    EXPECT_TRUE(b.page(1));
    b.w.seconds(12.3f);
    EXPECT_EQ(b.sceneName(), "Boot");
    b.w.seconds(0.2f);
    EXPECT_EQ(b.sceneName(), "IniTela");
}

// Skip: from the first page to 0.51 (the second page at the next frame, the bar going on from there),
// from the second page out at the next frame. With the bar stopped only the skip leaves.
TEST(BootScreen, SkipTwiceAndTheStoppedBar) {
    for (bool barOn : {true, false}) {
        Boot b;
        SCOPED_TRACE(barOn);
        b.hard->loadBar->setEnabled(barOn);
        b.w.seconds(2);
        EXPECT_FALSE(b.page(1));
        b.w.press("@Hard::Pula");
        b.w.frames(1);
        EXPECT_TRUE(b.page(1));
        EXPECT_FALSE(b.page(0));
        EXPECT_NEAR(b.hard->progress(), barOn ? 0.51f + 0.04f / 60 : 0.51f, 1e-5f);
        if (!barOn) {
            b.w.seconds(30);
            EXPECT_EQ(b.sceneName(), "Boot") << "a stopped bar never leaves by itself";
        }
        b.w.press("@Hard::Pula");
        EXPECT_EQ(b.sceneName(), "Boot");
        b.w.frames(1);
        EXPECT_EQ(b.sceneName(), "IniTela");
    }
}

// Each language button sets the language and stores it; the marker, the two groups of the language
// and the texts follow at the next frame. A language out of range hides all six groups.
TEST(BootScreen, LanguageButtonsSetAndStoreTheLanguage) {
    struct Case {
        const char* button;
        int ling;
        const char* heading;
        const char* memory;
    };
    const Case cases[] = {
        {"LangEn", 1, "Basic analysis of your Mobile:", "Ram:"},
        {"LangEs", 2, "Análisis básico de tu Móvil:", "Memoria Ram:"},
        {"LangPt", 0, "Análise básica de seu Mobile:", "Memória Ram:"},
    };
    Boot b;
    b.w.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        b.w.press(c.button);
        EXPECT_EQ(GamePlay::ling, c.ling);
        EXPECT_EQ(Prefs::getInt("ling", -1), c.ling);
        b.w.frames(1);
        EXPECT_EQ(b.hard->txt[0]->text(), c.heading);
        EXPECT_EQ(b.hard->txt[3]->text(), c.memory);
        const auto k = static_cast<std::size_t>(c.ling);
        EXPECT_EQ(b.hard->set[9]->anchoredPosition(), b.hard->set[k]->anchoredPosition());
        for (std::size_t g = 0; g < 6; ++g) EXPECT_EQ(b.hard->packLing[g]->activeSelf(), g % 3 == k) << g;
    }
    GamePlay::ling = 3;
    b.w.frames(1);
    for (std::size_t g = 0; g < 6; ++g) EXPECT_FALSE(b.hard->packLing[g]->activeSelf()) << g;
    EXPECT_EQ(b.hard->txt[0]->text(), "Análise básica de seu Mobile:") << "no text for an unknown language";
}

// The choice made on the boot screen survives the gameplay page's first run on the start screen, on
// a first run (nothing stored) and on a later one (the page loads what the button stored).
TEST(BootScreen, LanguageChosenAtBootReachesTheStartScreen) {
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun);
        Boot b;
        if (!firstRun) {
            Prefs::setInt("defGp", 1);
            Prefs::setInt("ling", 0);
        }
        b.w.frames(1);
        b.w.press("LangEs");
        b.w.press("@Hard::Pula");
        b.w.frames(1);
        b.w.press("@Hard::Pula");
        b.w.frames(1);
        ASSERT_EQ(b.sceneName(), "IniTela");
        b.w.seconds(1.2f);
        EXPECT_EQ(GamePlay::ling, 2);
        EXPECT_EQ(Prefs::getInt("ling"), 2);
        GameObject* single = b.w.scene().findByName("SingleButtonLabel");
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->getComponent<ui::Text>()->text(), "Un jugador");
    }
}

TEST(BootScreen, AppliesTheStoredVolumeBeforeItsFirstSound) {
    // A player who muted on an earlier run, and one who never opened the sound page.
    for (const auto& [stored, expected] : {std::pair{0.0f, 0.0f}, std::pair{0.3f, 0.3f}, std::pair{-1.0f, 1.0f}}) {
        engine::AudioListener::setVolume(1);
        TestWorld w;
        if (stored >= 0) {
            Prefs::setInt("defSom", 1);
            Prefs::setFloat("volG", stored);
        }
        ASSERT_TRUE(w.loadScene("Boot"));
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), expected) << "stored " << stored;
        scenes::setCityTour(false);
    }
    engine::AudioListener::setVolume(1);
}
