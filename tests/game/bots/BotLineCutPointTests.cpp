// A bot line's segment triggers: what places the line's cut points, the placing order with its
// stale midpoints, and the player's tail shortened by a city bot's line, all through real trigger
// entries of the segments.
#include <gtest/gtest.h>

#include "BotLineRig.h"
#include "game/kite/Rabi.h"

namespace {

using engine::Vector3;

// A solid box tagged `tag` appearing across the line at distance z; it touches the segment(s) it
// overlaps at the next physics step.
engine::GameObject& touch(TestWorld& w, const BotLineRig& rig, const char* tag, float z = 12, float length = 0.4f) {
    auto& o = w.create(std::string("Touch_") + tag);
    o.setTag(tag);
    o.transform().setPosition(rig.along(z));
    o.addComponent<engine::BoxCollider>().setSize({2, 2, length});
    w.awake();
    w.steps(2);
    return o;
}

void retouch(TestWorld& w, engine::GameObject& o) {
    o.setActive(false);
    w.steps(1);
    o.setActive(true);
    w.steps(1);
}

// Scene positions of the cut points, away from the line, so the first placing shows what it mixes in.
void spreadCutPoints(BotLineRig& rig) {
    for (int i = 0; i <= 9; ++i) rig.cut(i).setPosition({100 + 10.0f * static_cast<float>(i), 7, -50});
}

}  // namespace

TEST(BotLineCutPoints, WhatPlacesThemByLine) {
    struct Case {
        int id;
        const char* tag;
        bool places;
    };
    const Case cases[] = {
        {3, "Concreto", true}, {3, "Cenario", true}, {3, "MyLin", true}, {3, "B01", true},
        {3, "B10", true},      {3, "B03", false},    {3, "Pro", false},  {3, "Madeira", false},
        {3, "Finish", false},  {3, "Chao", false},   {3, "Agua", false}, {3, "B11", false},
        {3, "b01", false},     {bots::kDuelId, "Concreto", true},       {bots::kDuelId, "Cenario", true},
        {bots::kDuelId, "MyLin", true},           {bots::kDuelId, "B03", false},
        {bots::kDuelId, "Pro", false},            {bots::kDuelId, "Madeira", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(bots::settings(c.id).tag) + " touched by " + c.tag);
        TestWorld w;
        BotLineRig rig(w, c.id);
        rig.board().hp = 100;  // strong enough to win any line contact, so only the points matter
        w.awake();
        w.frames(2);
        spreadCutPoints(rig);
        touch(w, rig, c.tag);
        EXPECT_EQ(rig.cut(4).position() == rig.along(12), c.places);
        EXPECT_EQ(rig.cut(0).position() == rig.hand, c.places);
        // The segment trigger never decides a cut (and a line of 4 is too short for scenery to).
        EXPECT_EQ(rig.board().cutLin, 0);
    }
}

TEST(BotLineCutPoints, PlacingOrderUsesStaleMidpointsUntilRepeated) {
    TestWorld w;
    BotLineRig rig(w, 6);
    w.awake();
    w.frames(2);
    spreadCutPoints(rig);
    std::array<Vector3, 10> old{};
    for (int i = 0; i <= 9; ++i) old[i] = rig.cut(i).position();
    const Vector3 L = rig.hand, P = rig.along(12), K = rig.end->position();
    auto mid = [](Vector3 a, Vector3 b) { return (a + b) * 0.5f; };

    auto& o = touch(w, rig, "MyLin");
    // One placing: the ends are new, the inner points blend them with points not yet replaced.
    EXPECT_EQ(rig.cut(0).position(), L);
    EXPECT_EQ(rig.cut(1).position(), mid(L, old[2]));
    EXPECT_EQ(rig.cut(2).position(), mid(L, old[4]));
    EXPECT_EQ(rig.cut(3).position(), mid(mid(L, old[4]), old[4]));
    EXPECT_EQ(rig.cut(4).position(), P);
    EXPECT_EQ(rig.cut(5).position(), P);
    EXPECT_EQ(rig.cut(6).position(), mid(P, old[7]));
    EXPECT_EQ(rig.cut(7).position(), mid(P, old[9]));
    EXPECT_EQ(rig.cut(8).position(), mid(mid(P, old[9]), old[9]));
    EXPECT_EQ(rig.cut(9).position(), K);
    const Vector3 p10 = rig.cut(10).position(), p11 = rig.cut(11).position();

    // Two more placings at the same spot straighten both pieces into quarters.
    retouch(w, o);
    retouch(w, o);
    EXPECT_EQ(rig.cut(1).position(), Vector3::Lerp(L, P, 0.25f));
    EXPECT_EQ(rig.cut(2).position(), Vector3::Lerp(L, P, 0.5f));
    EXPECT_EQ(rig.cut(3).position(), Vector3::Lerp(L, P, 0.75f));
    EXPECT_EQ(rig.cut(6).position(), Vector3::Lerp(P, K, 0.25f));
    EXPECT_EQ(rig.cut(7).position(), Vector3::Lerp(P, K, 0.5f));
    EXPECT_EQ(rig.cut(8).position(), Vector3::Lerp(P, K, 0.75f));
    // The last point of the kite-side piece and the drift target are the scene's.
    EXPECT_EQ(rig.cut(10).position(), p10);
    EXPECT_EQ(rig.cut(11).position(), p11);
}

TEST(BotLineTail, ShortenedByTwoPointsPerEntryWithDebrisBeyond) {
    struct Case {
        int before, after, firstDebris;  // debris at tail points firstDebris..18
    };
    const Case cases[] = {
        {18, 16, 17}, {16, 14, 15}, {14, 12, 13}, {12, 10, 11}, {10, 8, 9}, {8, 6, 7},
        {6, 4, 5},    {4, 4, 19},   {2, 2, 19},   {7, 7, 19},   {20, 20, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TestWorld w;
        BotLineRig rig(w, 8);
        w.awake();
        w.frames(2);
        // The player's tail collider 6 sweeps into one segment.
        auto& t = w.create("TailCollider6");
        t.transform().setPosition(rig.along(12));
        auto& sphere = t.addComponent<engine::SphereCollider>();
        sphere.setIsTrigger(true);
        sphere.setRadius(0.1f);
        rig.bindTailCollider(6, &sphere);
        Rabi::sess = c.before;
        w.awake();
        w.steps(2);
        EXPECT_EQ(Rabi::sess, c.after);
        ASSERT_EQ(static_cast<int>(rig.debris.size()), 19 - c.firstDebris);
        for (int k = c.firstDebris; k <= 18; ++k)
            EXPECT_EQ(rig.debris[static_cast<std::size_t>(k - c.firstDebris)]->transform().position(),
                      rig.tailPoints[k]->position())
                << k;
    }
}

TEST(BotLineTail, WhoShortensAndHowOften) {
    struct Case {
        const char* name;
        int id;
        int boundAt;       // the index of myRabi that holds the entering collider
        float radius;      // 0.3 at a segment boundary reaches two segments
        float z;
        int after;         // from 10
    };
    const Case cases[] = {
        {"any of the seven tail colliders", 2, 18, 0.1f, 12, 8},
        {"two segments in one step shorten twice", 2, 10, 0.3f, 12.5f, 6},
        {"an odd index is not a tail collider", 2, 7, 0.1f, 12, 10},
        {"an index below 6 neither", 2, 4, 0.1f, 12, 10},
        {"bot 10 alike", 10, 12, 0.1f, 12, 8},
        {"the duel opponent's line never shortens", bots::kDuelId, 6, 0.1f, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        BotLineRig rig(w, c.id);
        w.awake();
        w.frames(2);
        auto& t = w.create("TailCollider");
        t.transform().setPosition(rig.along(c.z));
        auto& sphere = t.addComponent<engine::SphereCollider>();
        sphere.setIsTrigger(true);
        sphere.setRadius(c.radius);
        rig.bindTailCollider(c.boundAt, &sphere);
        Rabi::sess = 10;
        w.awake();
        w.steps(2);
        EXPECT_EQ(Rabi::sess, c.after);
    }
}
