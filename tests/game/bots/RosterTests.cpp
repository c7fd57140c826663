/*
 * Checks the bots' shared records and the fixed settings table they are configured from. The first
 * test proves that alias names, record fields and script names all lead to one storage per bot, by
 * comparing addresses and then passing values across. The next three read the settings row of a
 * bot id and hold its tag, group, parking spot and tuning against values written out here. The
 * last one loads a second scene over changed records and expects the changes to survive. City bots
 * have ids 1 to 10 and the duel opponent has 12, so id 11 is a gap.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/core/NamedValues.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/BotRoster.h"
#include "game/session/Menu.h"

using namespace engine;

// Every alias name reaches the one record of its bot, and the script names reach the same storage.
TEST(Roster, EveryAliasReachesItsRecord) {
    TestWorld w;
    // A row holds the addresses of one bot's static alias members. Comparing addresses proves
    // shared storage, which equal values alone would not.
    struct Row {
        int id;
        int* ativo;
        int* decide;
        float* distLin;
        int* deda;
        int* hp;
        int* cutLin;
    };
    // A new bot needs a row here, since the loop below visits only these ids. The last row jumps
    // from 10 to 12.
    const Row rows[] = {
        {1, &B01eixo::ativo, &B01eixo::decide, &B01eixo::distLin, &B01pip::deda, &B01lin::hp, &B01lin::cutLin},
        {2, &B02eixo::ativo, &B02eixo::decide, &B02eixo::distLin, &B02pip::deda, &B02lin::hp, &B02lin::cutLin},
        {3, &B03eixo::ativo, &B03eixo::decide, &B03eixo::distLin, &B03pip::deda, &B03lin::hp, &B03lin::cutLin},
        {4, &B04eixo::ativo, &B04eixo::decide, &B04eixo::distLin, &B04pip::deda, &B04lin::hp, &B04lin::cutLin},
        {5, &B05eixo::ativo, &B05eixo::decide, &B05eixo::distLin, &B05pip::deda, &B05lin::hp, &B05lin::cutLin},
        {6, &B06eixo::ativo, &B06eixo::decide, &B06eixo::distLin, &B06pip::deda, &B06lin::hp, &B06lin::cutLin},
        {7, &B07eixo::ativo, &B07eixo::decide, &B07eixo::distLin, &B07pip::deda, &B07lin::hp, &B07lin::cutLin},
        {8, &B08eixo::ativo, &B08eixo::decide, &B08eixo::distLin, &B08pip::deda, &B08lin::hp, &B08lin::cutLin},
        {9, &B09eixo::ativo, &B09eixo::decide, &B09eixo::distLin, &B09pip::deda, &B09lin::hp, &B09lin::cutLin},
        {10, &B10eixo::ativo, &B10eixo::decide, &B10eixo::distLin, &B10pip::deda, &B10lin::hp, &B10lin::cutLin},
        {12, &Proeixo::ativo, &Proeixo::decide, &Proeixo::distLin, &Propip::deda, &Prolin::hp, &Prolin::cutLin},
    };
    // Holds record addresses as untyped pointers. Inserting an address already present returns
    // false in second, which exposes two ids mapped to one record.
    std::set<const void*> seen;
    for (const Row& r : rows) {
        BotBlackboard& b = bb(r.id);
        EXPECT_EQ(r.ativo, &b.ativo) << r.id;
        EXPECT_EQ(r.decide, &b.decide) << r.id;
        EXPECT_EQ(r.distLin, &b.distLin) << r.id;
        EXPECT_EQ(r.deda, &b.deda) << r.id;
        EXPECT_EQ(r.hp, &b.hp) << r.id;
        EXPECT_EQ(r.cutLin, &b.cutLin) << r.id;
        EXPECT_TRUE(seen.insert(&b).second) << "two ids share a record: " << r.id;
        // The script names reach the same storage.
        const std::string tag = bots::settings(r.id).tag;
        *r.hp = 40 + r.id;
        // The value differs per bot, 43 for id 3 and 52 for id 12, so a script name bound to
        // another bot's hp would read the wrong number. The write that follows tests the opposite
        // direction: in by script name, out through the alias.
        EXPECT_EQ(NamedValues::read(tag + "lin::hp"), 40 + r.id) << tag;
        EXPECT_TRUE(NamedValues::write(tag + "eixo::decide", 3));
        EXPECT_EQ(*r.decide, 3);
    }
    // Members only some roles have.
    EXPECT_EQ(&Proeixo::super, &bb(12).super);
    EXPECT_EQ(&B06pip::solo, &bb(6).solo);
    EXPECT_EQ(&B08pip::solo, &bb(8).solo);
    EXPECT_EQ(&B10pip::solo, &bb(10).solo);
    EXPECT_EQ(&B01rabi::aparo, &bb(1).aparo);
    EXPECT_EQ(&B10rabi::cut, &bb(10).cut);
    EXPECT_EQ(&B05eixo::backDir, &bb(5).backDir);
    EXPECT_EQ(&B09eixo::tgtDir, &bb(9).tgtDir);
    // Script names are registered per role, so a member found for one bot must be absent for a bot
    // whose role lacks it. The last lookup covers the id gap: no B11 name may exist.
    EXPECT_TRUE(NamedValues::find("Proeixo::super"));
    EXPECT_FALSE(NamedValues::find("B01eixo::super"));
    EXPECT_TRUE(NamedValues::find("B06pip::solo"));
    EXPECT_FALSE(NamedValues::find("B05pip::solo"));
    EXPECT_TRUE(NamedValues::find("B07rabi::aparo"));
    EXPECT_FALSE(NamedValues::find("Prorabi::aparo"));
    EXPECT_FALSE(NamedValues::find("B11lin::hp"));
}

TEST(Roster, TagsIdsAndCloneNamesMatchTheRoster) {
    // Indexed by id - 1, so id 1 reads "B01" and id 10 reads "B10".
    const char* tags[] = {"B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08", "B09", "B10"};
    for (int id = 1; id <= 10; ++id) {
        const BotSettings& s = bots::settings(id);
        EXPECT_EQ(s.id, id);
        EXPECT_STREQ(s.tag, tags[id - 1]);
        EXPECT_EQ(std::string(s.landedClone), std::string(tags[id - 1]) + "PipClone");
        EXPECT_EQ(std::string(s.caughtClone), std::string(tags[id - 1]) + "CloneAp");
        // The lookup has one overload for Tag and one for string_view; both must give the same id.
        EXPECT_EQ(bots::idFromTag(Tag(tags[id - 1])), id);
        EXPECT_EQ(bots::idFromTag(std::string_view(tags[id - 1])), id);
        EXPECT_EQ(bots::tagOf(id), Tag(tags[id - 1]));
        // The caller supplies the buffer. The longest name built here, such as "B10lin", takes 7
        // bytes with its terminator.
        char buf[16];
        EXPECT_EQ(std::string(bots::roleClassName(id, "lin", buf)), std::string(tags[id - 1]) + "lin");
    }
    EXPECT_EQ(bots::idFromTag(Tag("Pro")), 12);
    EXPECT_STREQ(bots::settings(12).landedClone, "");
    // Near misses: numbers just outside the range, wrong case, a missing digit, an empty name and
    // a foreign prefix. Each must give 0, which is itself no bot id and so can mean "not a bot".
    for (const char* notABot : {"B00", "B11", "b01", "B1", "pro", "", "MyLin"}) {
        EXPECT_EQ(bots::idFromTag(Tag(notABot)), 0) << notABot;
        EXPECT_EQ(bots::idFromTag(std::string_view(notABot)), 0) << notABot;
    }
    EXPECT_FALSE(bots::isBotId(11));
    EXPECT_FALSE(bots::isBotId(0));
    EXPECT_TRUE(bots::isBotId(12));
}

TEST(Roster, GroupsParityAndParkingSpots) {
    // Seeding the set with the player's x makes a bot parked there fail the same insert that
    // catches two bots sharing a spot.
    std::set<float> parkX{560.0f};  // the player's own landed clone parks at x 560
    for (int id : bots::kIds) {
        const BotSettings& s = bots::settings(id);
        // Id 1 stands alone in A and id 12 in Duel; 6, 8 and 10 form C, which leaves 2, 3, 4, 5, 7
        // and 9 for B.
        const BotGroup want = id == 1 ? BotGroup::A
                              : id == 12 ? BotGroup::Duel
                              : (id == 6 || id == 8 || id == 10) ? BotGroup::C
                                                                  : BotGroup::B;
        EXPECT_EQ(s.group, want) << id;
        EXPECT_TRUE(parkX.insert(s.parkingSpot.x).second) << "parking spot shared: " << id;
        // Every kite lands on the city's streets and parks its clone at x 560 plus its id.
        EXPECT_EQ(s.parkingSpot, (Vector3{560.0f + id, 34, 106.2f})) << id;
        EXPECT_EQ(s.groundHeight, 21) << id;
        // The duel opponent skips these checks; its own expectations follow the loop.
        if (bots::isCityBot(id)) {
            EXPECT_EQ(s.oddSeconds, id % 2 == 1) << id;
            // The upper bound is exclusive, so a limit of 110 gives 109 at most.
            EXPECT_LE(s.hpHighExclusive, 110) << "respawn strength never above 109";
            // The conditional applies to the whole "or": ids 5, 7, 8, 9 and 10 expect 80, while 1
            // to 4 and 6 expect 90.
            EXPECT_EQ(s.hpLow, id == 5 || id >= 7 ? 80 : 90) << id;
            EXPECT_TRUE(s.canBeCaught());
            EXPECT_EQ(s.hasActPack02(), id != 1);
        }
    }
    const BotSettings& pro = bots::settings(12);
    EXPECT_TRUE(pro.isDuel());
    EXPECT_TRUE(pro.hpRelativeToPlayer);
    EXPECT_FALSE(pro.canBeCaught());
    EXPECT_FALSE(pro.hasFlyer);
    EXPECT_TRUE(pro.publicRetomada());
    // Clock draw order: the two parity sets split the ten city bots.
    std::set<int> all;
    // Both loops fill one set, so an id repeated within a list or across the two fails its insert.
    // The final size of ten then shows that no bot was left out of the count.
    for (int id : bots::kEvenDraw) EXPECT_TRUE(all.insert(id).second && id % 2 == 0);
    for (int id : bots::kOddDraw) EXPECT_TRUE(all.insert(id).second && id % 2 == 1);
    EXPECT_EQ(all.size(), 10u);
}

// A few rows of the settings table, spot-checked where a typo would change play.
TEST(Roster, SettingsRowsMatchTheTable) {
    const struct {
        int id;
        float threshold, tear, spinPull, spinIdle;
        // These name which of Menu's random values drives each axis, not an angle. The number is
        // looked up through publisherValue, tested at the end.
        RandPub looseX, looseY, looseZ;
        float looseRate;
        bool skin, hair, c0, c1, carFx, lineColour;
    } rows[] = {
        {1, 18, 1.2f, 800, 400, RandPub::P45, RandPub::P180, RandPub::P45, 0.6f, true, true, true, true, true, true},
        {2, 20, 1.4f, 600, 300, RandPub::P180, RandPub::P90, RandPub::P45, 0.4f, true, true, true, false, true, false},
        {3, 22, 1.6f, 500, 200, RandPub::P90, RandPub::P180, RandPub::P360, 0.6f, true, true, true, false, true, false},
        {5, 16, 2.0f, 600, 200, RandPub::P45, RandPub::P360, RandPub::P90, 0.8f, true, false, true, false, true, true},
        {8, 20, 1.6f, 800, 400, RandPub::P45, RandPub::P180, RandPub::P45, 0.8f, false, false, false, false, true, true},
        {9, 20, 1.8f, 600, 400, RandPub::P90, RandPub::P360, RandPub::P45, 0.8f, false, false, false, false, false, true},
    };
    for (const auto& r : rows) {
        const BotSettings& s = bots::settings(r.id);
        EXPECT_EQ(s.attackThreshold, r.threshold) << r.id;
        // Fractions such as 1.2 have no exact binary form, so they are compared with a small
        // tolerance; the whole numbers are compared exactly.
        EXPECT_FLOAT_EQ(s.catchTearTime, r.tear) << r.id;
        EXPECT_EQ(s.catchSpinPulling, r.spinPull) << r.id;
        EXPECT_EQ(s.catchSpinIdle, r.spinIdle) << r.id;
        EXPECT_EQ(s.looseTumble.x, r.looseX) << r.id;
        EXPECT_EQ(s.looseTumble.y, r.looseY) << r.id;
        EXPECT_EQ(s.looseTumble.z, r.looseZ) << r.id;
        EXPECT_FLOAT_EQ(s.looseTumble.rate, r.looseRate) << r.id;
        EXPECT_EQ(s.recolourSkin, r.skin) << r.id;
        EXPECT_EQ(s.recolourHair, r.hair) << r.id;
        EXPECT_EQ(s.recolourClothes0, r.c0) << r.id;
        EXPECT_EQ(s.recolourClothes1, r.c1) << r.id;
        EXPECT_EQ(s.carHitEffects, r.carFx) << r.id;
        EXPECT_EQ(s.lineColourAtCreation, r.lineColour) << r.id;
    }
    // Four different values make a swapped mapping visible: P90 must give 22 and nothing else.
    // They are set right before the calls, so the lookup has to follow Menu's current fields.
    Menu::rand45g = 11;
    Menu::rand90g = 22;
    Menu::rand180g = 33;
    Menu::rand360g = 44;
    EXPECT_EQ(bots::publisherValue(RandPub::P45), 11);
    EXPECT_EQ(bots::publisherValue(RandPub::P90), 22);
    EXPECT_EQ(bots::publisherValue(RandPub::P180), 33);
    EXPECT_EQ(bots::publisherValue(RandPub::P360), 44);
}

// The records live for the whole run: loading a city again keeps what nobody writes at creation.
TEST(Roster, ASceneReloadKeepsTheRecords) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    // Lets the first scene run before the records are marked, so its own start-up cannot overwrite
    // the marks.
    w.frames(2);
    for (int id : bots::kIds) {
        bb(id).puxa = true;
        bb(id).hit = true;
        // Gives each record its own number, 103 for id 3 and 112 for id 12, so records exchanged
        // during the reload would show.
        bb(id).decide = 100 + id;
    }
    Propip::deda = -1;
    Prolin::hp = 77;
    B04lin::hp = 55;
    ASSERT_TRUE(w.loadScene("DedaStage02"));
    // The test runs no frames after the second load, so these checks cover what creation leaves
    // alone, not what later play may change.
    for (int id : bots::kIds) {
        EXPECT_TRUE(bb(id).puxa) << id;
        EXPECT_TRUE(bb(id).hit) << id;
        EXPECT_EQ(bb(id).decide, 100 + id) << id;
    }
    EXPECT_EQ(Propip::deda, -1) << "the duel opponent sets nothing at creation";
    EXPECT_EQ(Prolin::hp, 77);
}
