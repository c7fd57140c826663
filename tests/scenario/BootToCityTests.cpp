// A run as a player starts it: the boot screen skipped twice, the start screen's single player panel
// and start button, the city through its pre-load tour and start-location chooser; then back to the
// start screen through the pause menu and into the second map, again at game clock 0:00.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/TelaIni.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Optz.h"
#include "scenes/city/City.h"

namespace {

struct TourOff {
    ~TourOff() { scenes::setCityTour(false); }
};

bool shown(TestWorld& w, const char* name) {
    engine::GameObject* g = w.scene().findByName(name);
    return g && g->activeSelf();
}

}  // namespace

TEST(BootToCity, SkipTwiceStartTheMapThroughTheTourAndComeBack) {
    TestWorld w;
    TourOff off;
    ASSERT_TRUE(w.loadScene("Boot"));
    w.frames(2);
    w.press("@Hard::Pula");
    w.frames(1);
    w.press("@Hard::Pula");
    w.frames(1);
    ASSERT_EQ(w.scene().name(), "IniTela");

    w.seconds(1.1f);
    w.press("@TelaIni::Single");
    w.frames(1);
    w.press("@TelaIni::StartMap");
    w.seconds(0.25f);
    ASSERT_EQ(w.scene().name(), "DedaW01");
    EXPECT_EQ(Menu::clockS, 0);
    EXPECT_EQ(Menu::clockM, 0);
    auto* optz = w.scene().findComponent<Optz>();
    ASSERT_NE(optz, nullptr);
    EXPECT_TRUE(optz->tour) << "a map started from the start screen gets the pre-load tour";

    // The tour ends in the start-location chooser; its confirmation gives the player control.
    w.seconds(4);
    ASSERT_TRUE(shown(w, "LocalPanel"));
    w.press("LocalGo");
    w.steps(2);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Menu::movOff, 0);
    w.seconds(3);
    EXPECT_GE(Menu::clockS, 5) << "the clock ran in the city";

    // Back to the start screen through the pause menu, and into the second map at 0:00 again.
    w.press("@Menu::PauseOn");
    w.frames(1);
    w.press("@Menu::ConfirSair");
    w.frames(1);
    w.press("@Menu::SairTelaIni");
    w.frames(1);
    ASSERT_EQ(w.scene().name(), "IniTela");
    w.seconds(1.1f);
    w.press("@TelaIni::Single");
    w.frames(1);
    w.press("@TelaIni::MapVai");
    w.press("@TelaIni::StartMap");
    EXPECT_EQ(Menu::clockS, 0);
    w.seconds(0.25f);
    ASSERT_EQ(w.scene().name(), "DedaStage02");
    EXPECT_EQ(Menu::clockS, 0);
    EXPECT_EQ(Menu::clockM, 0);
}
