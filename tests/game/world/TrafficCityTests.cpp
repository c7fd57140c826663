// The road traffic in both real maps: a car coming down the road sounds its horn at a walking player
// in its way, hits the player and the hit-and-respawn runs to its end; kite mode and the traffic-off
// zone switch the traffic group and the component, whose object stays outside the group.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Carros.h"
#include "game/world/ExCol.h"

using namespace engine;

namespace {

// Both tests run once for each of these scenes, with a fresh TestWorld each time. A failed ASSERT
// returns from the whole test, so a map that fails one keeps the next from running.
const char* const kMaps[] = {"DedaW01", "DedaStage02"};

}  // namespace

TEST(TrafficCity, ACarHitsAWalkingPlayerInItsWayAndTheRespawnRuns) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        Carros* carros = w.scene().findComponent<Carros>();
        GameObject* av = w.scene().findByName("Player");
        ASSERT_TRUE(carros && av);
        ASSERT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
        // Stand on the road a few waypoints ahead of car 1.
        const int ahead = (carros->curr[1] + 4) % (carros->wayPointTotal + 1);
        // The index wraps over 0 to wayPointTotal inclusive: with a total of 10 and curr at 8, 12
        // % 11 gives waypoint 1.
        const Vector3 spot = carros->wpA[static_cast<std::size_t>(ahead)]->position();
        // Copied before any frame runs, so the distance the car has covered can be measured after
        // the hit.
        const Vector3 car = carros->carT[1]->position();
        av->transform().setPosition(spot + Vector3{0, 0.05f, 0});
        bool honked = false;
        // At most 480 frames. Stopping on the very frame hitTip turns 2 leaves the car where it
        // struck, which the distance checks below rely on.
        for (int i = 0; i < 60 * 8 && MovPlayer::hitTip != 2; ++i) {
            w.frames(1);
            // The horn may fall silent again before the hit, so each frame is sampled and one
            // sounding is enough.
            honked |= carros->hornBz[1]->isPlaying();
        }
        EXPECT_TRUE(honked) << "the car in the way sounds its horn";
        ASSERT_EQ(MovPlayer::hitTip, 2) << "the hit-and-respawn sequence runs";
        EXPECT_GT(Vector3::Distance(carros->carT[1]->position(), car), 20) << "the car drove up";
        EXPECT_LT(Vector3::Distance(carros->carT[1]->position(), spot), 6) << "car 1 hit the player";
        w.seconds(12);
        EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
        EXPECT_EQ(MovPlayer::hitTip, 0);
        // The area is read after the respawn and padded to two digits: 7 gives "AreaResp07", 12
        // gives "AreaResp12".
        GameObject* resp = w.scene().findByName(std::string("AreaResp") + (Save::playerArea < 10 ? "0" : "") + std::to_string(Save::playerArea));
        ASSERT_NE(resp, nullptr);
        EXPECT_LT(Vector3::Distance(av->transform().position(), resp->transform().position()), 1) << "back at the area's respawn point";
    }
}

TEST(TrafficCity, KiteModeAndTheTrafficOffZoneSwitchTheTraffic) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        GameObject* group = w.scene().findByName("Traffic");
        Carros* carros = w.scene().findComponent<Carros>();
        GameObject* av = w.scene().findByName("Player");
        ASSERT_TRUE(group && carros && av);
        EXPECT_FALSE(carros->transform().isChildOf(group->transform())) << "the component stands outside the group";
        EXPECT_TRUE(group->activeSelf());
        EXPECT_TRUE(carros->enabled());
        w.press("@MovPlayer::InventOn");
        ASSERT_EQ(MovPlayer::movAct, PlayerMode::Kite);
        // The mode has changed right after the press, but the group and the component are checked
        // only after this wait.
        w.seconds(1.2f);  // a clock tick
        EXPECT_FALSE(group->activeSelf());
        EXPECT_FALSE(carros->enabled());
        w.press("@Invent::FechaInv");
        ASSERT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
        w.seconds(1.2f);
        EXPECT_TRUE(group->activeSelf());
        EXPECT_TRUE(carros->enabled());

        GameObject* zone = w.scene().findByName("Tr01");
        ASSERT_NE(zone, nullptr);
        // Kept for the way back, which must end outside the zone for the flag to clear.
        const Vector3 start = av->transform().position();
        const Vector3 z = zone->transform().position();
        // Only x and z come from the zone; the player keeps the height it stood at.
        av->transform().setPosition({z.x, start.y, z.z});
        w.seconds(1.2f);
        EXPECT_EQ(ExCol::trCar, 1);
        EXPECT_FALSE(group->activeSelf());
        EXPECT_FALSE(carros->enabled());
        av->transform().setPosition(start);
        // Leaving gets 0.3 s where entering got 1.2 s, so the flag, the group and the component
        // must all be back sooner.
        w.seconds(0.3f);
        EXPECT_EQ(ExCol::trCar, 0);
        EXPECT_TRUE(group->activeSelf());
        EXPECT_TRUE(carros->enabled());
    }
}
