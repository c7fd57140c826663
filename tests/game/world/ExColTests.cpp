// The player's zone triggers: scenery shown near the player, the sea stretches, the traffic-off zone,
// the waiting duel opponent and the scenery bump of the kite.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WorldRig.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/shared/PlayerMode.h"
#include "game/world/ExCol.h"

using namespace engine;

namespace {

// The sensor with ExCol and every scene object it switches.
struct ExColRig : SensorRig {
    ExCol* ex;
    GameObject *shopAway, *shopNear, *sea, *seaTrig, *canal, *traffic, *pro;
    GameObject* trees[5] = {};
    Behaviour* carMono;
    explicit ExColRig(bool wake = true) {
        ex = &body->addComponent<ExCol>();
        shopAway = &object("ShopAway");
        shopNear = &object("ShopNear", false);
        ex->ljDeco = {shopAway, shopNear};
        sea = &object("Sea", false);
        seaTrig = &object("SeaTrig", false);
        ex->marGo = sea;
        ex->marTrig = seaTrig;
        GameObject& group = object("SeaGroup");
        ex->marPack.push_back(&group.transform());
        for (int n = 1; n <= 8; ++n) {
            GameObject& place = object(numbered("SeaPlace%d", n));
            place.transform().setPositionAndRotation({100.0f * static_cast<float>(n), 20, 900}, Quaternion::Euler(0, 10.0f * static_cast<float>(n), 0));
            ex->marPack.push_back(&place.transform());
        }
        canal = &object("CanalWaves", false);
        ex->canal = canal;
        traffic = &object("Traffic");
        ex->carros = {traffic};
        carMono = &traffic->addComponent<Behaviour>();
        ex->carMono = carMono;
        for (int n = 1; n <= 4; ++n) trees[n] = &object(numbered("Trees%d", n), false);
        ex->arv = {nullptr, trees[1], trees[2], trees[3], trees[4]};
        pro = &object("ProBody", false);
        ex->botGo = {pro};
        ex->proSpawn.assign(31, nullptr);
        ex->proSpawn[0] = &object("ProRoot").transform();
        for (int n = 1; n <= 30; ++n) {
            if (n > 12 && n < 21) continue;
            GameObject& spot = object(numbered("ProSpot%02d", n));
            spot.transform().setPosition({10.0f * static_cast<float>(n), 21, -300});
            ex->proSpawn[static_cast<std::size_t>(n)] = &spot.transform();
        }
        for (int k = 0; k < 4; ++k) ex->skin[static_cast<std::size_t>(k)] = Material::create("Skin" + std::to_string(k), Color::white());
        // Index 0 of each colour table is black: drawing it would show.
        const Color black{0, 0, 0, 1};
        ex->corPele.assign(7, Color{0.9f, 0.7f, 0.6f, 1});
        ex->corCabe.assign(10, Color{0.3f, 0.2f, 0.1f, 1});
        ex->corRoupa.assign(13, Color{0.1f, 0.4f, 0.9f, 1});
        ex->corPele[0] = ex->corCabe[0] = ex->corRoupa[0] = black;
        if (wake) w.awake();
    }
};

}  // namespace

// Every named zone, entered and left again: what each shows and hides.
TEST(ExCol, ZoneTableShowsAndHidesTheScenery) {
    ExColRig r;
    auto& shop = r.zone("LJPerto", {0, 0, 0});
    r.at(shop.transform().position());
    EXPECT_FALSE(r.shopAway->activeSelf());
    EXPECT_TRUE(r.shopNear->activeSelf());
    r.leave();
    EXPECT_TRUE(r.shopAway->activeSelf());
    EXPECT_FALSE(r.shopNear->activeSelf());

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto& z = r.zone(numbered("Aa%02d", n), {50.0f * static_cast<float>(n), 0, 100});
        r.at(z.transform().position());
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.trees[k]->activeSelf(), k == n);
        r.leave();
        EXPECT_FALSE(r.trees[n]->activeSelf());
    }

    auto& canal = r.zone("CanalOndas", {0, 0, 200});
    r.at(canal.transform().position());
    EXPECT_TRUE(r.canal->activeSelf());
    r.leave();
    EXPECT_FALSE(r.canal->activeSelf());
}

// A sea stretch shows the sea and moves its group to the stretch's place; walking straight into the
// next one moves it on; leaving the stretches keeps it; "MarFora" hides it.
TEST(ExCol, SeaStretchesMoveTheSeaAndMarForaHidesIt) {
    ExColRig r;
    for (int n = 1; n <= 8; ++n) r.zone(numbered("MarP%02d", n), {20.0f * static_cast<float>(n), 0, 400}, {10, 4, 10});
    r.zone("MarFora", {0, 0, 600});
    Transform& group = *r.ex->marPack[0];
    r.at({60, 0, 400});  // stretch 3
    EXPECT_EQ(ExCol::marPos, 3);
    EXPECT_TRUE(r.sea->activeSelf());
    EXPECT_TRUE(r.seaTrig->activeSelf());
    EXPECT_TRUE(group.position() == r.ex->marPack[3]->position());
    r.at({75, 0, 400});  // the edge shared by stretches 3 and 4
    r.at({80, 0, 400});
    EXPECT_EQ(ExCol::marPos, 4);
    EXPECT_TRUE(group.position() == r.ex->marPack[4]->position());
    EXPECT_LT(Quaternion::Angle(group.rotation(), r.ex->marPack[4]->rotation()), 0.01f);
    r.leave();
    EXPECT_EQ(ExCol::marPos, 4);
    EXPECT_TRUE(r.sea->activeSelf());
    r.at({0, 0, 600});
    EXPECT_EQ(ExCol::marPos, 0);
    EXPECT_FALSE(r.sea->activeSelf());
    EXPECT_FALSE(r.seaTrig->activeSelf());
    EXPECT_TRUE(group.position() == r.ex->marPack[4]->position());  // hidden where it was
}

// "Tr01" switches the traffic off and on again; in the city overview it is left alone, but a zone that
// switched the traffic off always switches it back on when left, whatever the mode by then.
TEST(ExCol, TrafficOffZoneAndItsRestoreAfterTheOverview) {
    ExColRig r;
    auto& z = r.zone("Tr01", {0, 0, 0});
    const Vector3 in = z.transform().position();
    r.at(in);
    EXPECT_EQ(ExCol::trCar, 1);
    EXPECT_FALSE(r.traffic->activeSelf());
    EXPECT_FALSE(r.carMono->enabled());
    r.leave();
    EXPECT_EQ(ExCol::trCar, 0);
    EXPECT_TRUE(r.traffic->activeSelf());
    EXPECT_TRUE(r.carMono->enabled());

    // Through the zone during the overview: nothing changes.
    MovPlayer::movAct = PlayerMode::CityOverview;
    r.traffic->setActive(false);
    r.at(in);
    EXPECT_EQ(ExCol::trCar, 0);
    r.leave();
    EXPECT_EQ(ExCol::trCar, 0);
    EXPECT_FALSE(r.traffic->activeSelf());

    // Entered on foot, left during the overview (the chooser moved the player out).
    r.traffic->setActive(true);
    MovPlayer::movAct = PlayerMode::OnFoot;
    r.at(in);
    ASSERT_EQ(ExCol::trCar, 1);
    MovPlayer::movAct = PlayerMode::CityOverview;
    r.leave();
    EXPECT_EQ(ExCol::trCar, 0);
    EXPECT_TRUE(r.traffic->activeSelf());
    EXPECT_TRUE(r.carMono->enabled());
}

// A city left inside "Tr01" and beside the sea does not lock the next one's traffic switch or keep
// its sea waves running.
TEST(ExCol, TrafficAndSeaFlagsStartClearInEachCity) {
    ExColRig r(false);
    ExCol::trCar = 1;
    ExCol::marPos = 5;
    ExCol::proArea = 7;
    r.w.awake();
    EXPECT_EQ(ExCol::trCar, 0);
    EXPECT_EQ(ExCol::marPos, 0);
    EXPECT_EQ(ExCol::proArea, 7);  // the duel's arena still finds the last spawn zone
}

// Touching scenery or paved ground restarts the kite's lockout in kite mode only.
TEST(ExCol, SceneryBumpOnlyInKiteMode) {
    ExColRig r;
    struct Case {
        int mode;
        const char* tag;
        float colEx;
    };
    const Case cases[] = {{PlayerMode::Kite, "Cenario", 0.2f}, {PlayerMode::Kite, "Concreto", 0.2f}, {PlayerMode::Kite, "Madeira", 0.5f},
                          {PlayerMode::OnFoot, "Cenario", 0.5f}, {PlayerMode::Bike, "Concreto", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " in mode " + std::to_string(c.mode));
        auto& z = r.zone(std::string("Wall") + c.tag, {0, 0, 0}, {4, 4, 4}, c.tag);
        MovPlayer::movAct = c.mode;
        MovPlayer::colEx = 0.5f;
        r.at({0, 0, 0});
        EXPECT_FLOAT_EQ(MovPlayer::colEx, c.colEx);
        r.leave();
        engine::destroy(z);
        r.w.frames(1);
    }
}

// The waiting opponent comes to the zone entered last when the step runs, 0.1 s after the entry,
// and takes colours drawn from entries 1.. of each table 0.1 s later.
TEST(ExCol, ProSpawnMovesToTheZoneCurrentWhenTheStepRunsThenRecolours) {
    ExColRig r;
    r.zone("ProArea05", {0, 0, 0}, {4, 4, 4});
    r.zone("ProArea22", {3, 0, 0}, {4, 4, 4});
    r.at({0, 0, 0});
    EXPECT_EQ(ExCol::proArea, 5);
    r.at({3, 0, 0});  // into 22 a step later (still inside 5)
    EXPECT_EQ(ExCol::proArea, 22);
    EXPECT_FALSE(r.pro->activeSelf());
    r.w.seconds(0.1f);
    EXPECT_TRUE(r.pro->activeSelf());
    EXPECT_TRUE(r.ex->proSpawn[0]->position() == r.ex->proSpawn[22]->position());
    r.w.seconds(0.12f);
    const Color black{0, 0, 0, 1};
    for (const auto& m : r.ex->skin) EXPECT_FALSE(m->color() == black);
    EXPECT_TRUE(r.ex->skin[0]->color() == r.ex->corPele[1]);

    // Leaving hides it 0.1 s later; a duel keeps it.
    r.leave();
    r.w.seconds(0.12f);
    EXPECT_FALSE(r.pro->activeSelf());
}

TEST(ExCol, ProSpawnEnteredAndLeftWithinATenthStillColoursAndEndsHidden) {
    ExColRig r;
    r.zone("ProArea05", {0, 0, 0}, {4, 4, 4});
    r.at({0, 0, 0});
    r.w.seconds(0.05f);
    r.leave();
    r.w.seconds(0.3f);
    EXPECT_FALSE(r.pro->activeSelf());
    EXPECT_TRUE(r.ex->skin[0]->color() == r.ex->corPele[1]);
}

TEST(ExCol, ProSpawnDuringADuelChangesTheZoneButShowsNothing) {
    ExColRig r;
    r.zone("ProArea11", {0, 0, 0}, {4, 4, 4});
    r.zone("TrigMovel", {20, 0, 0}, {4, 4, 4});
    Pipa::x1 = 1;
    r.at({0, 0, 0});
    r.w.seconds(0.3f);
    EXPECT_EQ(ExCol::proArea, 11);
    EXPECT_FALSE(r.pro->activeSelf());
    EXPECT_TRUE(r.ex->skin[0]->color() == Color::white());
    // Shown before the duel: leaving during it hides nothing.
    r.pro->setActive(true);
    r.leave();
    r.w.seconds(0.3f);
    EXPECT_TRUE(r.pro->activeSelf());
    // The opponent's moving trigger after a duel shows and colours nothing either.
    Pipa::x1 = -1;
    r.pro->setActive(false);
    r.at({20, 0, 0});
    r.w.seconds(0.3f);
    EXPECT_FALSE(r.pro->activeSelf());
    EXPECT_EQ(ExCol::proArea, 11);
}

TEST(ExCol, ProZoneNamesSkipThirteenToTwenty) {
    EXPECT_EQ(ExCol::proZone(Tag("ProArea01")), 1);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea12")), 12);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea13")), 0);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea20")), 0);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea21")), 21);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea30")), 30);
    EXPECT_EQ(ExCol::proZone(Tag("ProArea31")), 0);
    EXPECT_EQ(ExCol::seaStretch(Tag("MarP08")), 8);
    EXPECT_EQ(ExCol::seaStretch(Tag("MarP09")), 0);
    EXPECT_EQ(ExCol::treeGroup(Tag("Aa04")), 4);
    EXPECT_EQ(ExCol::treeGroup(Tag("Aa05")), 0);
}
