// Both city maps carry the zones the session needs: stepping into the shop zone on foot turns the kite
// button into the shop's inventory (no kite mode), and stepping out gives the kite back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/shared/PlayerMode.h"

namespace {

void placePlayer(engine::Scene& s, const engine::Vector3& feet) {
    engine::GameObject* player = s.findByName("Player");
    ASSERT_NE(player, nullptr);
    player->transform().setPosition(feet);
}

}  // namespace

TEST(CityZones, EachMapHasAShopZoneThePlayerCanEnter) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w(1);
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        engine::GameObject* zone = w.scene().findByName("AreaBuy");
        ASSERT_NE(zone, nullptr);
        const engine::Vector3 start = w.scene().findByName("Player")->transform().position();
        const engine::Vector3 c = zone->transform().position();
        placePlayer(w.scene(), engine::Vector3{c.x, start.y, c.z});
        w.seconds(0.5f);
        EXPECT_EQ(Invent::areaBuy, 1);
        w.press("@MovPlayer::InventOn");
        w.frames(2);
        EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);  // the shop, not the kite
        w.press("@Invent::FechaInv");
        placePlayer(w.scene(), start);
        w.seconds(0.5f);
        EXPECT_EQ(Invent::areaBuy, 0);
    }
}

// The twelve transitions of each map: inside zone "TsNN" its transition object shows, outside it hides.
TEST(CityZones, EveryTransitionShowsItsObjectWhileThePlayerIsInside) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        TestWorld w(1);
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        const engine::Vector3 start = w.scene().findByName("Player")->transform().position();
        for (int k = 1; k <= 12; ++k) {
            char zoneName[8], objectName[16];
            std::snprintf(zoneName, sizeof zoneName, "Ts%02d", k);
            std::snprintf(objectName, sizeof objectName, "Transition%02d", k);
            SCOPED_TRACE(std::string(map) + " " + zoneName);
            engine::GameObject* zone = w.scene().findByName(zoneName);
            engine::GameObject* shown = w.scene().findByName(objectName);
            ASSERT_NE(zone, nullptr);
            ASSERT_NE(shown, nullptr);
            const engine::Vector3 c = zone->transform().position();
            placePlayer(w.scene(), engine::Vector3{c.x, start.y, c.z});
            w.seconds(0.3f);
            EXPECT_TRUE(shown->activeSelf());
            placePlayer(w.scene(), start);
            w.seconds(0.3f);
            EXPECT_FALSE(shown->activeSelf());
        }
    }
}
