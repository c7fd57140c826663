// The living city in both real maps: the ad chest from the walk-in to its return, the map opened
// and closed with its buttons, footsteps and a landing on the city's ground, and the pedestrians
// walking by the density setting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "QuietSky.h"
#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/kite/MovPlayer.h"
#include "game/vehicles/Bike.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/world/Pedestre.h"
#include "game/shared/Names.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"
#include "scenes/city/CityParts.h"

using namespace engine;

namespace {

std::string numbered(const char* prefix, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
    return buf;
}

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

// Both maps carry every zone the zone triggers answer to, and standing in each does what its row
// says: the sea stretches bring the waves to their place and "MarFora" sends them away, the tree
// groups and the canal waves show near, "Tr01" switches the traffic flag, each Pro spawn zone brings
// the waiting opponent to its spot.
TEST(WorldCity, EveryZoneTriggerIsInBothMapsAndAnswers) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        GameObject* av = w.scene().findByName("Player");
        ExCol* ex = w.scene().findComponent<ExCol>();
        ASSERT_TRUE(av && ex);
        const float y = av->transform().position().y;
        auto standIn = [&](const std::string& name) -> GameObject* {
            GameObject* z = w.scene().findByName(name);
            EXPECT_NE(z, nullptr) << name;
            if (!z) return nullptr;
            av->transform().setPosition({z->transform().position().x, y, z->transform().position().z});
            w.steps(2);
            return z;
        };
        // A spot in none of these zones.
        const scenes::city::Layout& L = map == std::string("DedaW01") ? scenes::city::layoutMap1() : scenes::city::layoutMap2();
        Vector3 clear{};
        for (const Vector3 p : {Vector3{512, y, 100}, Vector3{600, y, 200}, Vector3{300, y, 300}, Vector3{200, y, 600}}) {
            bool inside = false;
            for (const scenes::city::Zone& z : L.zones) {
                const std::string n = z.name;
                if (n.rfind("Aa", 0) != 0 && n.rfind("Mar", 0) != 0 && n.rfind("ProArea", 0) != 0 && n != "CanalOndas" && n != "LJPerto" &&
                    n != "Tr01")
                    continue;
                inside |= std::fabs(p.x - z.center.x) < z.size.x / 2 + 2 && std::fabs(p.z - z.center.z) < z.size.z / 2 + 2;
            }
            if (!inside) {
                clear = p;
                break;
            }
        }
        ASSERT_NE(clear.x, 0) << "a spot outside the zones";
        auto away = [&] {
            av->transform().setPosition(clear);
            w.steps(2);
        };
        for (int n = 1; n <= 8; ++n) {
            if (!standIn(numbered("MarP", n))) continue;
            EXPECT_EQ(ExCol::marPos, n);
            EXPECT_TRUE(ex->marGo->activeSelf());
            EXPECT_TRUE(ex->marPack[0]->position() == ex->marPack[static_cast<std::size_t>(n)]->position());
        }
        standIn("MarFora");
        EXPECT_EQ(ExCol::marPos, 0);
        EXPECT_FALSE(ex->marGo->activeSelf());
        for (int n = 1; n <= 4; ++n) {
            standIn(numbered("Aa", n));
            EXPECT_TRUE(ex->arv[static_cast<std::size_t>(n)]->activeSelf()) << n;
            int planted = 0;
            for (const scenes::city::Block& b : L.blocks) planted += b.kind == scenes::city::BlockKind::Tree && b.style == n;
            EXPECT_EQ(ex->arv[static_cast<std::size_t>(n)]->transform().childCount(), static_cast<std::size_t>(2 * planted))
                << "trunk and crown of each tree of group " << n;
            away();
            EXPECT_FALSE(ex->arv[static_cast<std::size_t>(n)]->activeSelf()) << n;
        }
        standIn("CanalOndas");
        EXPECT_TRUE(ex->canal->activeSelf());
        away();
        EXPECT_FALSE(ex->canal->activeSelf());
        standIn("LJPerto");
        EXPECT_TRUE(ex->ljDeco[1]->activeSelf());
        away();
        EXPECT_TRUE(ex->ljDeco[0]->activeSelf());
        standIn("Tr01");
        EXPECT_EQ(ExCol::trCar, 1);
        away();
        EXPECT_EQ(ExCol::trCar, 0);
        for (int n = 1; n <= 30; ++n) {
            if (n > 12 && n < 21) continue;
            if (!standIn(numbered("ProArea", n))) continue;
            EXPECT_EQ(ExCol::proArea, n);
            w.seconds(0.15f);
            ASSERT_TRUE(ex->proSpawn[static_cast<std::size_t>(n)]) << n;
            EXPECT_TRUE(ex->botGo[0]->activeSelf()) << n;
            EXPECT_TRUE(ex->proSpawn[0]->position() == ex->proSpawn[static_cast<std::size_t>(n)]->position()) << n;
            away();
            w.seconds(0.15f);
        }
    }
}

// Standing on each kind of surface tile sets its step type and plays its footsteps.
TEST(WorldCity, SurfaceTilesSetTheStepTypeUnderfoot) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        GameObject* av = w.scene().findByName("Player");
        Piso* piso = w.scene().findComponent<Piso>();
        // The sea's water tiles wait off until a sea stretch is entered.
        ExCol* ex = w.scene().findComponent<ExCol>();
        ASSERT_TRUE(ex->marTrig);
        EXPECT_FALSE(ex->marTrig->activeSelf());
        const float y = av->transform().position().y;
        const scenes::city::Layout& L = map == std::string("DedaW01") ? scenes::city::layoutMap1() : scenes::city::layoutMap2();
        struct Want {
            scenes::city::SurfaceKind kind;
            int tip;
        };
        int tried = 0;
        for (const Want want : {Want{scenes::city::SurfaceKind::Boardwalk, 2}, Want{scenes::city::SurfaceKind::Sand, 0},
                                Want{scenes::city::SurfaceKind::Plaza, 1}, Want{scenes::city::SurfaceKind::Canal, 3},
                                Want{scenes::city::SurfaceKind::Pond, 3}, Want{scenes::city::SurfaceKind::Beach, 0},
                                Want{scenes::city::SurfaceKind::Sea, 3}}) {
            for (const scenes::city::Surface& f : L.surfaces) {
                if (f.kind != want.kind) continue;
                SCOPED_TRACE(static_cast<int>(want.kind));
                // A plaza far from others: the street first, so the tile is entered afresh.
                av->transform().setPosition({512, y, 512});
                w.steps(2);
                av->transform().setPosition({(f.min.x + f.max.x) / 2, y, (f.min.y + f.max.y) / 2});
                w.steps(2);
                EXPECT_EQ(piso->stepType(), want.tip);
                ++tried;
                break;
            }
        }
        EXPECT_GE(tried, 4) << "the map has boardwalks, sand, plazas and water";
    }
}

// The real bicycle, pedalled up the street from the start, knocks down a pedestrian standing in its
// way once it goes faster than 4; the pedestrian gets up again 3.2 s later.
TEST(WorldCity, TheBicycleKnocksDownAPedestrianInItsWay) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    sendCityBotsAway(w.scene());  // the flyers standing about the start would be in the way too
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

// The pause raises the stop volume over the city: every pedestrian stands still and out of sight
// until the game resumes, then walks on.
TEST(WorldCity, ThePauseHaltsThePedestriansAndResumingWalksThemOn) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(2);
    std::vector<Pedestre*> peds = w.scene().findComponents<Pedestre>();
    ASSERT_FALSE(peds.empty());
    w.press("@Menu::PauseOn");
    w.seconds(1);  // the agents brake
    std::vector<Vector3> held;
    for (Pedestre* p : peds) {
        EXPECT_TRUE(p->stopped());
        EXPECT_FALSE(p->opti->enabled());
        held.push_back(p->pedT->position());
    }
    w.seconds(4);  // long enough for an arrival's anti-stop or a fall to end
    for (std::size_t i = 0; i < peds.size(); ++i) EXPECT_LT(Vector3::Distance(peds[i]->pedT->position(), held[i]), 0.01f) << i;
    w.press("@Menu::Resume");
    w.seconds(3);
    int walked = 0;
    for (std::size_t i = 0; i < peds.size(); ++i) {
        EXPECT_FALSE(peds[i]->stopped());
        EXPECT_TRUE(peds[i]->opti->enabled());
        walked += Vector3::Distance(peds[i]->pedT->position(), held[i]) > 1;
    }
    EXPECT_EQ(walked, static_cast<int>(peds.size()));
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
