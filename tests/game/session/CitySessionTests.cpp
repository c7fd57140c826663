#include <gtest/gtest.h>

#include "TestWorld.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Optz.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"
#include "scenes/city/City.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A city entered as a run of the game enters it: with the tour. Loading a city straight (as the
// other scenario tests do) starts on foot.
struct TourOn {
    TourOn() { scenes::setCityTour(true); }
    ~TourOn() { scenes::setCityTour(false); }
};

bool shown(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    EXPECT_TRUE(g) << name;
    return g && g->activeSelf();
}

// Moves the player a little each physics step toward a point, as a walk would, until it is there or
// `done` holds.
template <class Done>
void walkTo(TestWorld& w, GameObject& av, const Vector3& to, Done done, float speed = 6) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        Vector3 p = av.transform().position();
        Vector3 d{to.x - p.x, 0, to.z - p.z};
        if (d.magnitude() < 0.05f) return;
        av.transform().setPosition(p + d.normalized() * std::min(d.magnitude(), speed * 0.02f));
        w.steps(1);
    }
}

}  // namespace

// Map 1 as a player plays it: the tour through the start locations into the chooser at location 2,
// the choice of location 3, a walk into area 6 (the wind changes and the signal runs), a walk up to
// the duel opponent, the challenge accepted and the duel played to its end with scripted rounds.
TEST(CitySession, MapOneTourChooserWalkIntoAnAreaAndADuelToItsEnd) {
    TestWorld w;
    TourOn tour;  // after the world, which starts every test without the tour
    ASSERT_TRUE(w.loadScene("DedaW01"));
    GameObject* av = w.scene().findByName("Player");
    ASSERT_TRUE(av);
    w.seconds(1);
    EXPECT_EQ(MovPlayer::movAct, 11);
    EXPECT_EQ(Menu::movOff, 1);
    EXPECT_FALSE(shown(w, "LocalPanel"));
    w.seconds(2.75f);
    ASSERT_TRUE(shown(w, "LocalPanel"));
    EXPECT_EQ(Save::playerArea, 2) << "the tour ends in area 2";
    EXPECT_EQ(w.scene().findByName("LocalName")->getComponent<engine::ui::Text>()->text(), "Avenida Central");

    w.press("LocalNext");
    w.seconds(0.2f);
    w.press("LocalGo");
    w.steps(2);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_FALSE(shown(w, "LocalPanel"));
    EXPECT_EQ(Save::playerArea, 3);
    EXPECT_GE(Menu::vento, -45);
    EXPECT_LE(Menu::vento, 45);
    w.seconds(1);

    // North along the street across the border of area 3 into area 6.
    av->transform().setPosition({840, 21.05f, 250});
    w.steps(2);
    walkTo(w, *av, {840, 21.05f, 262}, [] { return Save::playerArea == 6; });
    EXPECT_EQ(Save::playerArea, 6);
    EXPECT_EQ(Save::arena, 6);
    EXPECT_GE(Menu::vento, 1);
    EXPECT_LE(Menu::vento, 45);
    EXPECT_TRUE(shown(w, "AreaSign06"));
    EXPECT_FALSE(shown(w, "AreaSign03"));
    w.seconds(0.45f);
    EXPECT_EQ(Save::arena, -1);
    w.seconds(0.2f);
    EXPECT_EQ(Save::arena, 0);

    // The duel opponent waits in area 2; its spawn zone shows it, its trigger offers the duel.
    EXPECT_FALSE(shown(w, "ProBot"));
    av->transform().setPosition({450, 21.05f, 60});
    w.steps(2);
    walkTo(w, *av, {450, 21.05f, 82}, [] { return false; });
    w.seconds(0.3f);
    EXPECT_EQ(ExCol::proArea, 1);
    EXPECT_TRUE(shown(w, "ProBot"));
    EXPECT_TRUE(Save::x1Load) << "the pre-load zone";
    ASSERT_TRUE(shown(w, "X1Dialog"));
    w.press("X1Accept");
    EXPECT_EQ(Pipa::x1, 1);
    X1arena* ref = w.scene().findComponent<X1arena>();
    ASSERT_TRUE(ref);
    for (int i = 0; i < 60 * 5 && ref->roundNow() < 1; ++i) w.frames(1);
    ASSERT_EQ(ref->roundNow(), 1);
    EXPECT_EQ(ProAi::x1, 1);
    EXPECT_LT(ref->distNow(), X1arena::kRadius) << "placed in the circle";
    const float money = Menu::din;
    // Each round, once its headlines are over, the player wins it (unless the opponent's kite was
    // already lost on its own); the duel ends at five.
    int pointsA = 0, pointsB = 0;
    for (int f = 0; f < 60 * 120 && X1arena::final == 0; ++f) {
        if (ref->roundNow() >= 1 && ref->timeRoundNow() == 0 && X1arena::x1win == 0) X1arena::x1win = 1;
        w.frames(1);
        pointsA = ref->pointsA();
        pointsB = ref->pointsB();
    }
    EXPECT_EQ(pointsA, 5);
    EXPECT_EQ(pointsB, 0);
    w.seconds(4);
    EXPECT_EQ(ProAi::x1, 0);
    w.seconds(3.5f);
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_FALSE(Save::x1Load);
    EXPECT_FLOAT_EQ(Menu::din, money + 25) << "the winner's bonus";
}

// Map 2: the tour confirms by itself at location 1, in area 1, without the chooser.
TEST(CitySession, MapTwoTourStartsAtLocationOne) {
    TestWorld w;
    TourOn tour;  // after the world, which starts every test without the tour
    ASSERT_TRUE(w.loadScene("DedaStage02"));
    bool chooser = false;
    for (int f = 0; f < 60 * 4; ++f) {
        w.frames(1);
        chooser |= shown(w, "LocalPanel");
    }
    EXPECT_FALSE(chooser);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_EQ(Save::playerArea, 1);
    GameObject* av = w.scene().findByName("Player");
    ASSERT_TRUE(av);
    const Vector3 at = av->transform().position(), loc = w.scene().findByName("StartLoc01")->transform().position();
    EXPECT_NEAR(at.x, loc.x, 0.2f);
    EXPECT_NEAR(at.z, loc.z, 0.2f);
}

// Walking up to a city bot's flyer on foot offers the duel against the opponent dressed as that bot;
// walking away withdraws it.
TEST(CitySession, WalkingUpToACityBotOffersItsDuel) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    GameObject* av = w.scene().findByName("Player");
    GameObject* bot = w.scene().findByName("B02Bot");
    ASSERT_TRUE(av && bot);
    w.seconds(1);
    ASSERT_EQ(MovPlayer::movAct, 0);
    const Vector3 b = bot->transform().position();
    walkTo(w, *av, {b.x - 0.5f, 21.05f, b.z}, [] { return Piso::botX1 != 0; });
    w.steps(1);
    EXPECT_EQ(Piso::botX1, 2);
    EXPECT_TRUE(Save::x1Load);
    EXPECT_TRUE(shown(w, "X1Dialog"));
    walkTo(w, *av, {b.x - 20, 21.05f, b.z}, [] { return false; });
    EXPECT_EQ(Piso::botX1, 0);
    EXPECT_FALSE(Save::x1Load);
    EXPECT_FALSE(shown(w, "X1Dialog"));
}

// The map limits of both cities send the player back inside, behind the bars for a moment.
TEST(CitySession, MapLimitsReturnThePlayerInBothMaps) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        GameObject* av = w.scene().findByName("Player");
        ASSERT_TRUE(av);
        w.seconds(1);
        av->transform().setPosition({512, 21.05f, 12});
        w.steps(2);
        walkTo(w, *av, {512, 21.05f, -3}, [] { return Menu::movOff == 1; });
        EXPECT_EQ(Menu::movOff, 1) << map;
        const Vector3 p = av->transform().position();
        EXPECT_NEAR(p.x, 512, 0.2f) << map;
        EXPECT_NEAR(p.z, 30, 0.2f) << map;
        w.seconds(0.15f);
        EXPECT_EQ(Menu::movOff, 0) << map;
    }
}

// Progress shown is progress kept: leaving a city by the exit button pays the bonus and adds the
// experience the HUD still shows, stored at once; a city torn down any other way drops them, and the
// next city never credits them behind the store's back.
TEST(CitySession, LeavingTheCityKeepsWhatTheHudShowedOrDropsIt) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);  // past the progress loading
    Menu* menu = w.scene().findComponent<Menu>();
    ASSERT_TRUE(menu);
    const float din0 = Menu::din;
    Menu::xpShow += 30;
    Menu::xpT = 0;
    Menu::bonus = 3;
    w.seconds(1.0f);  // the toast and the bonus panel are up
    w.press("@Menu::PauseOn");
    w.frames(1);
    w.press("@Menu::ConfirSair");
    w.frames(1);
    w.press("@Menu::SairTelaIni");
    w.frames(2);
    ASSERT_EQ(w.scene().name(), "IniTela");
    EXPECT_EQ(engine::Prefs::getInt("xp"), 40) << "the toast's 30 and the bonus's 10";
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("din"), din0 + 25);
    EXPECT_EQ(Menu::xpShow, 0);
    EXPECT_EQ(Menu::bonus, 0);

    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);
    menu = w.scene().findComponent<Menu>();
    EXPECT_EQ(menu->xpNow(), 40);
    // A gain still in the toast when the city goes away some other way is not kept anywhere.
    Menu::xpShow += 20;
    Menu::xpT = 0;
    w.seconds(1.9f);
    ASSERT_TRUE(w.loadScene("IniTela"));
    EXPECT_EQ(Menu::xpShow, 0);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(3);
    menu = w.scene().findComponent<Menu>();
    EXPECT_EQ(menu->xpNow(), 40);
    EXPECT_EQ(engine::Prefs::getInt("xp"), 40);
}
