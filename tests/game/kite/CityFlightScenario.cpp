#include <gtest/gtest.h>

#include "RodRig.h"
#include "QuietSky.h"
#include "TestWorld.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "engine/platform/Prefs.h"
#include "game/session/Menu.h"

// The road a player takes in the city: the kite button, the launch, ten seconds of letting out,
// then a dive to the right.
TEST(CityFlight, LetOutTenSecondsThenDiveRight) {
    TestWorld w;
    // A difficulty of 0 gives the bots no attack permissions, so no contest ends the flight whatever
    // the city's random draws. It is below every choice, so it is set once the gameplay page has
    // loaded the stored one (in the second frame).
    engine::Prefs::setInt("defGp", 1);
    engine::Prefs::setInt("dif", 2);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.frames(2);
    Menu::dif = 0;
    w.frames(28);
    sendCityBotsAway(w.scene());  // and no bot line crosses this one by chance
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    EXPECT_EQ(MovPlayer::movAct, 1);
    w.press("@Invent::InvReady");
    w.frames(2);
    EXPECT_EQ(Eixo::ativo, 1);

    w.down("@Eixo::vaiOn");
    w.seconds(10);
    w.up("@Eixo::vaiOff");
    w.frames(1);
    EXPECT_NEAR(Eixo::dist, 41, 0.2);  // 1 at rest plus 4 per second
    EXPECT_EQ(Eixo::distInt, 2);
    EXPECT_EQ(CamPipa::ang, 1);  // the fixed view a second after the launch

    w.down("DiveStick");
    w.drag("DiveStick", 80, 0);
    w.frames(1);
    EXPECT_TRUE(Eixo::desb);
    w.seconds(1.5f);
    engine::Transform* pivot = &w.scene().findByName("EixoIni")->transform();
    EXPECT_LT(angleGap(pivot->localEulerAngles().z, 270), 20) << pivot->localEulerAngles().z;
    EXPECT_GT(Eixo::dist, 41);  // a dive pays out line
    w.up("DiveStick");
    w.frames(1);
    EXPECT_FALSE(Eixo::desb);
}
