// The living city in both real maps: the ad chest from the walk-in to its return, the map opened
// and closed with its buttons, footsteps and a landing on the city's ground, and the pedestrians
// walking by the density setting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/kite/MovPlayer.h"
#include "game/vehicles/Bike.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/world/Pedestre.h"
#include "game/shared/Names.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

const char* const kMaps[] = {"DedaW01", "DedaStage02"};

bool shown(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    return g && g->activeInHierarchy();
}

// Moves the player a little each physics step toward a point, as a walk would.
template <class Done>
void walkTo(TestWorld& w, GameObject& av, const Vector3& to, Done done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
        const Vector3 p = av.transform().position();
        const Vector3 d{to.x - p.x, 0, to.z - p.z};
        if (d.magnitude() < 0.05f) return;
        av.transform().setPosition(p + d.normalized() * std::min(d.magnitude(), 0.1f));
        w.steps(1);
    }
}

}  // namespace

// Walking up to the chest: it shows, opens (the lid turns and the cash button shows), the button pays
// 1 through the advertising reward and parks the chest, which comes back at the first area entry
// after the game clock's minute rolls over.
TEST(WorldCity, ChestOpensPaysParksAndReturnsAfterTheMinute) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        GameObject* av = w.scene().findByName("Player");
        GameObject* chest = w.scene().findByName("AdChest");
        Piso* piso = w.scene().findComponent<Piso>();
        ASSERT_TRUE(av && chest && piso);
        const int area = Save::playerArea;
        ASSERT_GE(area, 1);
        const Vector3 place = piso->adp[static_cast<std::size_t>(area)]->position();
        EXPECT_TRUE(chest->transform().position() == place);
        const Vector3 c = chest->transform().position();
        // Back along the street, away from the chest, then up to it.
        const Vector3 start = av->transform().position();
        Vector3 away = start - c;
        away.y = 0;
        away = start + away.normalized() * 25.0f;
        walkTo(w, *av, {away.x, start.y, away.z}, [] { return false; });
        EXPECT_FALSE(shown(w, "ChestDisplay"));
        walkTo(w, *av, {c.x, start.y, c.z}, [&] { return shown(w, "ChestDisplay"); });
        EXPECT_TRUE(shown(w, "ChestDisplay"));
        EXPECT_FALSE(shown(w, "CashButton"));
        const float closed = Quaternion::Angle(piso->bauTmp->localRotation(), Quaternion::Euler(0, -90, 180));
        walkTo(w, *av, {c.x, av->transform().position().y, c.z}, [] { return false; });
        ASSERT_EQ(Menu::bau, 1);
        EXPECT_TRUE(shown(w, "CashButton"));
        w.seconds(1);
        EXPECT_LT(Quaternion::Angle(piso->bauTmp->localRotation(), Quaternion::Euler(0, -90, 180)), closed - 30) << "the lid turns open";
        EXPECT_TRUE(shown(w, "ChestGlow"));

        const float money = Menu::din;
        w.press("CashButton");
        EXPECT_FLOAT_EQ(Menu::din, money + 1);
        EXPECT_TRUE(chest->transform().position() == Vector3(0, 0, 256));
        EXPECT_FALSE(shown(w, "CashButton"));
        w.seconds(0.5f);
        EXPECT_EQ(Menu::bau, -1);
        EXPECT_FALSE(shown(w, "ChestGlow"));

        // The next area entries in the same minute leave it parked; after the rollover it is back at
        // the next one.
        GameObject* other = w.scene().findByName(area == 1 ? "A02" : "A01");
        GameObject* home = w.scene().findByName(Names::area(area).str().c_str());
        ASSERT_TRUE(other && home);
        const Vector3 ground = av->transform().position();
        auto visit = [&](GameObject& zone) {
            av->transform().setPosition({zone.transform().position().x, ground.y, zone.transform().position().z});
            w.steps(2);
        };
        if (Menu::clockS < 50) {
            visit(*other);
            visit(*home);
            EXPECT_TRUE(chest->transform().position() == Vector3(0, 0, 256));
        }
        Menu::clockS = 57;  // a few seconds before the minute rolls over
        for (int i = 0; i < 60 * 5 && Menu::bau != 0; ++i) w.frames(1);
        ASSERT_EQ(Menu::bau, 0);
        EXPECT_TRUE(chest->transform().position() == Vector3(0, 0, 256));
        visit(*other);
        const int now = Save::playerArea;
        EXPECT_TRUE(chest->transform().position() == piso->adp[static_cast<std::size_t>(now)]->position());
    }
}

// The real bicycle, pedalled up the street from the start, knocks down a pedestrian standing in its
// way once it goes faster than 4; the pedestrian gets up again 3.2 s later.
TEST(WorldCity, TheBicycleKnocksDownAPedestrianInItsWay) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    GameObject* bike = w.scene().findByName("MyBike");
    ASSERT_TRUE(bike && shown(w, "BikeEnterButton"));
    w.press("BikeEnterButton");
    w.seconds(0.5f);
    w.down("DriveAccel");
    w.seconds(2);
    ASSERT_GT(Bike::acel, 4);
    // A pedestrian put down ahead of the bicycle, standing still.
    Pedestre* p = w.scene().findComponents<Pedestre>().front();
    p->nav->setEnabled(false);
    const Vector3 ahead = bike->transform().position() + bike->transform().forward() * 12.0f;
    p->pedT->setPosition({ahead.x, p->pedT->position().y, ahead.z});
    const int before = p->falls();
    for (int i = 0; i < 60 * 3 && p->falls() == before; ++i) w.frames(1);
    EXPECT_EQ(p->falls(), before + 1);
    EXPECT_TRUE(p->fallen());
    w.up("DriveAccel");
    w.seconds(3.3f);
    EXPECT_FALSE(p->fallen());
}

// The map button opens the map screen within a physics step and hides itself; the screen's own
// button closes it and the map button comes back.
TEST(WorldCity, MapOpensWithItsButtonAndClosesWithTheScreensButton) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        EXPECT_FALSE(shown(w, "MapScreen"));
        w.press("FootButton2");
        w.steps(1);
        EXPECT_TRUE(Piso::map);
        EXPECT_TRUE(shown(w, "MapScreen"));
        w.seconds(0.2f);
        EXPECT_FALSE(shown(w, "FootButton2"));
        w.press("MapClose");
        EXPECT_FALSE(Piso::map);
        w.seconds(0.5f);
        EXPECT_FALSE(shown(w, "MapScreen"));
        EXPECT_TRUE(shown(w, "FootButton2"));
    }
}

// Walking the street plays hard footsteps from the feet; a jump comes down with the hard landing.
TEST(WorldCity, WalkingStepsAndAJumpLandOnTheCitysGround) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        Piso* piso = w.scene().findComponent<Piso>();
        auto* inp = w.scene().findByName("Player")->getComponent<ThirdPersonInput>();
        ASSERT_TRUE(piso && piso->aud && inp);
        int steps = 0, hard = 0;
        std::uint64_t last = piso->aud->playId();
        auto listen = [&] {
            if (piso->aud->playId() == last) return;
            last = piso->aud->playId();
            ++steps;
            for (int k = 4; k < 8; ++k) hard += piso->aud->clip() == piso->passo[static_cast<std::size_t>(k)];
        };
        for (int i = 0; i < 60 * 3; ++i) {
            inp->move = {0, 1};
            w.frames(1);
            listen();
        }
        inp->move = {};
        EXPECT_GE(steps, 4);
        EXPECT_EQ(hard, steps);
        EXPECT_EQ(piso->stepType(), 1);
        w.seconds(1);
        bool landed = false;
        w.press("JumpButton");
        for (int i = 0; i < 60 && !landed; ++i) {
            w.frames(1);
            landed = piso->aud->clip() == piso->pulo[1] && piso->aud->isPlaying();
        }
        EXPECT_TRUE(landed);
    }
}

// The density setting: 0 shows no pedestrian, 1 nine (groups 1 to 3), 2 all eighteen; those shown
// walk.
TEST(WorldCity, DensityShowsNoneNineOrEighteenWalkingPedestrians) {
    for (const char* map : kMaps)
        for (int density : {0, 1, 2}) {
            SCOPED_TRACE(std::string(map) + " density " + std::to_string(density));
            TestWorld w;
            Prefs::setInt("defGp", 1);
            Prefs::setInt("peds", density);
            ASSERT_TRUE(w.loadScene(map));
            w.seconds(1);
            std::vector<Pedestre*> peds = w.scene().findComponents<Pedestre>();
            ASSERT_EQ(peds.size(), 18u);
            std::vector<Vector3> from;
            for (Pedestre* p : peds) from.push_back(p->pedT->position());
            w.seconds(4);
            int active = 0, walked = 0;
            for (std::size_t i = 0; i < peds.size(); ++i) {
                if (!peds[i]->gameObject().activeInHierarchy()) continue;
                ++active;
                walked += Vector3::Distance(peds[i]->pedT->position(), from[i]) > 1.5f;
            }
            EXPECT_EQ(active, density == 0 ? 0 : density == 1 ? 9 : 18);
            EXPECT_EQ(walked, active);
        }
}
