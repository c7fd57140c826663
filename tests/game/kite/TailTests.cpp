/*
 * Checks the kite's tail: a chain of points that chase each other, drawn as a ribbon and cut to a
 * chosen length. TailRig builds the chain by hand; a test then sets the shared statics for length,
 * visibility and pull, runs steps and reads back positions, colliders and the ribbon. Creating the
 * tail resets the length to 10, so a test that needs another length sets it after building the
 * rig. Length changes reach the points and colliders only in a step, while the buttons act at
 * once.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kite/Eixo.h"
#include "game/kite/Rabi.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

// The tail as the city builds it: the root on the kite at height 60; 18 free points, each carrying
// the anchor the next point chases one segment behind it; colliders on the even points 6..18; the
// ribbon, its material, swatches and length pieces.
struct TailRig {
    TestWorld w;
    GameObject* kite;
    Rabi* rabi;
    std::vector<Transform*> pts;
    LineRenderer* ribbon;
    MaterialRef mat = Material::create("Fita");

    TailRig() {
        kite = &w.create("Kite");
        kite->transform().setPosition({10, 60, 5});
        auto& holder = w.create("Tail");
        rabi = &holder.addComponent<Rabi>();
        auto& root = w.create("Rab00", kite);
        pts.push_back(&root.transform());
        for (int i = 1; i < Rabi::kPoints; ++i) {
            auto& p = w.create("Rab" + std::to_string(i));
            p.transform().setPosition({10, 60 - 0.5f * i, 5});
            pts.push_back(&p.transform());
        }
        rabi->rab = pts;
        // Both lists are indexed by point number, so they need 19 slots to reach 18. Slots without
        // a collider or piece stay null.
        rabi->rabiCol.assign(19, nullptr);
        rabi->packFita.assign(19, nullptr);
        for (int k = 0; k < 18; ++k) {
            // Anchor k is a child of point k and moves with it; point k + 1 chases it. Its 0.5
            // drop equals the starting spacing: point 3 starts at 58.5, right where anchor 2 hangs
            // below point 2 at 59.
            auto& a = w.create("Fim" + std::to_string(k), &pts[static_cast<std::size_t>(k)]->gameObject());
            a.transform().setLocalPosition({0, -0.5f, 0});
            rabi->fim.push_back(&a.transform());
        }
        for (int n = 6; n <= 18; n += 2) {
            auto& c = pts[static_cast<std::size_t>(n)]->gameObject().addComponent<BoxCollider>();
            c.setIsTrigger(true);
            rabi->rabiCol[static_cast<std::size_t>(n)] = &c;
        }
        for (int n = 8; n <= 18; n += 2)
            rabi->packFita[static_cast<std::size_t>(n)] = &w.create("Piece" + std::to_string(n));
        for (int k = 0; k <= 8; ++k) rabi->img.push_back(&w.create("Swatch" + std::to_string(k)).addComponent<ui::Image>());
        ribbon = &holder.addComponent<LineRenderer>();
        ribbon->setPositionCount(19);
        rabi->linR = ribbon;
        rabi->fita = mat;
        rabi->cor.assign(13, Color::white());
        // The one colour that is not white, so a test can tell that Cor03 picked this entry.
        rabi->cor[3] = Color{0.2f, 0.4f, 0.6f, 1};
        rabi->raiaStats = &w.create("RaiaStats").addComponent<ui::Text>();
        // Comes last, once every reference the tail needs has been filled in.
        w.awake();
    }
    Vector3 at(int i) const { return pts[static_cast<std::size_t>(i)]->position(); }
    // Valid only for even n from 6 to 18; the other slots hold null.
    bool colOn(int n) const { return rabi->rabiCol[static_cast<std::size_t>(n)]->enabled(); }
};

}  // namespace

TEST(Tail, CreationSetsLengthTen) {
    Rabi::sess = 4;
    TailRig r;
    EXPECT_EQ(Rabi::sess, 10);
}

// A button sets its own length when the tail is shorter, and two less when the tail is already
// that long or longer. Sess12 turns 8 into 12, but 12, 14 and 18 all into 10.
TEST(Tail, LengthButtonsToggleBetweenTheirLengthAndTwoLess) {
    struct Row {
        void (Rabi::*button)();
        int before, after;
    };
    const Row rows[] = {
        {&Rabi::Sess12, 12, 10}, {&Rabi::Sess12, 14, 10}, {&Rabi::Sess12, 18, 10}, {&Rabi::Sess12, 8, 12},
        {&Rabi::Sess08, 4, 8},   {&Rabi::Sess08, 8, 6},   {&Rabi::Sess10, 10, 8},  {&Rabi::Sess14, 12, 14},
        {&Rabi::Sess16, 16, 14}, {&Rabi::Sess18, 16, 18}, {&Rabi::Sess18, 18, 16},
    };
    // One rig serves all rows, because the length is rewritten before each press and no step runs
    // in between.
    TailRig r;
    for (const Row& row : rows) {
        Rabi::sess = row.before;
        (r.rabi->*row.button)();
        EXPECT_EQ(Rabi::sess, row.after) << "from " << row.before;
    }
}

TEST(Tail, ShortestTailFoldsEveryPairOntoPointFour) {
    TailRig r;
    Rabi::onOff = 1;
    Rabi::sess = 4;
    r.w.steps(1);
    // The comparison is exact: a folded point is placed on point 4 and does not chase toward it.
    for (int i = 5; i <= 18; ++i) EXPECT_EQ(r.at(i), r.at(4)) << i;
    for (int n = 6; n <= 18; n += 2) EXPECT_FALSE(r.colOn(n)) << n;
    EXPECT_FLOAT_EQ(r.mat->mainTextureScale().x, 2.8f);
}

TEST(Tail, FullTailChasesWithEveryColliderOn) {
    TailRig r;
    Rabi::onOff = 1;
    Rabi::sess = 18;
    Vector3 before = r.at(18);
    r.w.steps(1);
    EXPECT_FALSE(r.at(18) == before);
    // Points 16 and 18 stay apart, which shows that the last pair is not folded at full length.
    EXPECT_FALSE(r.at(18) == r.at(16));
    for (int n = 6; n <= 18; n += 2) EXPECT_TRUE(r.colOn(n)) << n;
    EXPECT_FLOAT_EQ(r.mat->mainTextureScale().x, 10.0f);
}

// From length 6 up the scale is half the length plus 1, so 6 gives 4 and 18 gives 10. Length 4
// breaks the pattern with 2.8 instead of 3.
TEST(Tail, TextureScaleFollowsLength) {
    const std::pair<int, float> rows[] = {{4, 2.8f}, {6, 4}, {8, 5}, {10, 6}, {12, 7}, {14, 8}, {16, 9}, {18, 10}};
    for (auto [len, s] : rows) EXPECT_FLOAT_EQ(Rabi::textureScaleFor(len), s) << len;
}

// A bot line cutting at collider 10 shortens the tail to 8: the next step folds the pair (9, 10)
// onto point 8 and turns its collider off.
TEST(Tail, ShortenedTailFoldsItsLastPairInTheNextStep) {
    TailRig r;
    Rabi::onOff = 1;
    r.w.steps(5);
    // The rig starts at length 10, so collider 10 is the last one switched on.
    ASSERT_TRUE(r.colOn(10));
    Rabi::sess -= 2;
    // Changing the number moves nothing by itself, so until the next step the pair still hangs
    // where it was.
    EXPECT_FALSE(r.at(10) == r.at(8));
    r.w.steps(1);
    EXPECT_EQ(r.at(9), r.at(8));
    EXPECT_EQ(r.at(10), r.at(8));
    EXPECT_FALSE(r.colOn(10));
    EXPECT_TRUE(r.colOn(8));
}

// One step moves point 1 by rate * h of its distance to its anchor: 22 idle, 28 pulling.
TEST(Tail, PullingMakesEveryPointChaseFaster) {
    for (bool pull : {false, true}) {
        TailRig r;
        Rabi::onOff = 1;
        Rabi::sess = 18;
        Eixo::puxa = pull;
        Vector3 p1 = r.at(1), a0 = r.rabi->fim[0]->position();
        r.w.steps(1);
        // With 0.02 s steps this is 0.44 of the distance idle and 0.56 pulling.
        float f1 = (pull ? 28 : 22) * 0.02f;
        Vector3 want1 = p1 + (a0 - p1) * f1;
        EXPECT_NEAR((r.at(1) - want1).magnitude(), 0, 1e-4f) << pull;
    }
}

TEST(Tail, LastPointRatesAreSixIdleAndElevenPulling) {
    for (bool pull : {false, true}) {
        TailRig r;
        Rabi::onOff = 1;
        Rabi::sess = 18;
        Eixo::puxa = pull;
        Vector3 p18 = r.at(18);
        Transform* a17 = r.rabi->fim[17];
        // Ten times the usual drop gives point 18 a long way to go, so the measured ratio is not
        // swamped by rounding.
        a17->setLocalPosition({0, -5, 0});
        r.w.steps(1);
        // Point 17 moved first and its anchor came with it: point 18 chased it from there.
        Vector3 anchor = a17->position();
        float f = (pull ? 11 : 6) * 0.02f;
        // p18' = p18 + (anchor - p18) * f  =>  f = |p18' - p18| / |anchor - p18|
        float moved = (r.at(18) - p18).magnitude();
        float span = (anchor - p18).magnitude();
        EXPECT_NEAR(moved / span, f, 1e-3f) << pull;
    }
}

TEST(Tail, RibbonShowsThePointsAsTheyStoodBeforeTheStep) {
    TailRig r;
    Rabi::onOff = 1;
    r.kite->transform().setPosition({14, 62, 5});  // the kite moved: the tail has to catch up
    Vector3 before = r.at(1);
    r.w.steps(1);
    EXPECT_TRUE(r.ribbon->enabled());
    // The ribbon copies the points before they move, so it is drawn one step behind them. The next
    // check confirms that the point really did move.
    EXPECT_EQ(r.ribbon->getPosition(1), before);
    EXPECT_FALSE(r.at(1) == before);
}

TEST(Tail, HiddenTailParksBelowGroundAndKeepsColliders) {
    TailRig r;
    Rabi::onOff = 1;
    Rabi::sess = 18;
    r.w.steps(2);
    Rabi::onOff = 0;
    Rabi::sess = 4;  // the length logic does not run while hidden
    r.w.steps(1);
    EXPECT_FALSE(r.ribbon->enabled());
    // Anchor 0 hangs from the root on the kite, so it is not parked with the rest and gives the x
    // and z to expect. Point 3, for example, goes to height -3 directly below it.
    Vector3 a = r.rabi->fim[0]->position();
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(r.at(k), (Vector3{a.x, -float(k), a.z})) << k;
    // The colliders still follow length 18: the 4 set while hidden was never applied.
    for (int n = 6; n <= 18; n += 2) EXPECT_TRUE(r.colOn(n)) << n;

    r.rabi->RabiRepo();
    // RabiRepo parks the points at once, without a step, and at z 0 instead of the anchor's z.
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(r.at(k), (Vector3{a.x, -float(k), 0})) << k;
}

TEST(Tail, OpenInventoryRestoresShortTailAndShowsItsPieces) {
    TailRig r;
    Rabi::sess = 4;
    Invent::open = true;
    r.rabi->Cor03();
    r.w.steps(1);
    // Length 4 does not survive an open inventory and goes back to 10, which is why only pieces 8
    // and 10 show below.
    EXPECT_EQ(Rabi::sess, 10);
    for (int n = 8; n <= 18; n += 2) EXPECT_EQ(r.rabi->packFita[static_cast<std::size_t>(n)]->activeSelf(), n <= 10) << n;
    for (auto* im : r.rabi->img) EXPECT_EQ(im->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(r.mat->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(Tail, PauseStopsTheStepButNotTheButtons) {
    TailRig r;
    Rabi::onOff = 1;
    Menu::pause = true;
    // Moving the kite gives the tail something to chase, so a point that stays put proves the step
    // was skipped.
    r.kite->transform().setPosition({14, 62, 5});
    Vector3 before = r.at(1);
    r.w.steps(3);
    EXPECT_EQ(r.at(1), before);
    r.rabi->Sess18();
    EXPECT_EQ(Rabi::sess, 18);
}

// The label is empty at 1 and shows X at 0.
TEST(Tail, OptionalTailSwitchFlipsAndLabels) {
    TailRig r;
    Rabi::peixe = 0;
    r.rabi->RaiaRabi();
    EXPECT_EQ(Rabi::peixe, 1);
    EXPECT_EQ(r.rabi->raiaStats->text(), "");
    r.rabi->RaiaRabi();
    EXPECT_EQ(Rabi::peixe, 0);
    EXPECT_EQ(r.rabi->raiaStats->text(), "X");
    // Neither 0 nor 1, so the switch has no opposite to flip to and leaves the value alone.
    Rabi::peixe = 5;
    r.rabi->RaiaRabi();
    EXPECT_EQ(Rabi::peixe, 5);
}
