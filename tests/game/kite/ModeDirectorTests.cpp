/*
 * Checks how the mode director turns the game's static state into what the player sees and can do.
 * A City loads the real scene and lets it settle, a test then writes the statics, mostly through
 * apply, and a few steps later the active canvases, camera rigs and walking controller are read
 * back. The later tests press buttons or move the avatar and follow the state over time. The order
 * matters: the City has to exist before the statics are set, and nothing is checked until the
 * director has stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"  // CameraRig.h needs it complete
#include "engine/render/CameraRig.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

namespace {

// The real city scene, with the director's state set by hand and a few steps run.
struct City {
    TestWorld w;
    MovPlayer* mov = nullptr;
    City() {
        // A constructor cannot use the ASSERT macros, so a failed load is recorded here and the
        // test carries on.
        EXPECT_TRUE(w.loadScene("DedaW01"));
        // These steps run before a test calls apply, so anything start-up writes to those statics
        // is replaced by the test's values and not the other way round.
        w.steps(2);
        mov = w.scene().findComponent<MovPlayer>();
    }
    // A missing object fails the test by name and then counts as hidden, so the null pointer is
    // never followed.
    bool shown(const char* name) {
        engine::GameObject* g = w.scene().findByName(name);
        EXPECT_TRUE(g) << name;
        return g && g->activeSelf();
    }
};

// One row's input. Every field except what, which only labels failures, is copied to a static by
// apply.
struct State {
    const char* what;
    int mode, deda, view;
    bool inventory, shop, walking, paused;
    // 1 switches the controls off and hides every checked canvas. The bike and car rows run with
    // 2, which does not hide theirs.
    int movOff;
};

// 1 shown, 0 hidden, -1 left as it was (not checked).
constexpr const char* kCanvases[7] = {"HudMain", "HudFoot", "HudKite", "HudWalk", "HudCommon", "HudBike", "HudCar"};
// Both name arrays are matched to the expected values by position, so reordering one means
// reordering the columns of its table too.
constexpr const char* kRigs[4] = {"FootRig", "KiteRig", "VehicleRig", "InventRig"};

// Writes every input on each call, so no value from an earlier state survives. Statics outside
// State, such as hitTip, areaBuy and embol, are set by the tests that need them.
void apply(const State& s) {
    MovPlayer::movAct = s.mode;
    Pipa::deda = s.deda;
    CamPipa::ang = s.view;
    Invent::open = s.inventory;
    Compra::open = s.shop;
    Eixo::anda = s.walking;
    Menu::pause = s.paused;
    Menu::movOff = s.movOff;
}

}  // namespace

// The canvas table of the mode director, row by row.
TEST(ModeDirector, CanvasesPerState) {
    // In view 2 walking swaps two canvases: HudWalk is up while walking, HudKite while not. Pause
    // and controls off win over every mode.
    struct Row {
        State s;
        // Number 5 is skipped, so array index 5 is canvas 6, HudBike, and index 6 is canvas 7,
        // HudCar.
        int canv[7];  // canvases 0, 1, 2, 3, 4, 6, 7
    } rows[] = {
        {{"on foot, shop closed", 0, 0, 0, false, false, false, false, 0}, {1, 1, 0, 1, 1, 0, 0}},
        {{"on foot, shop open", 0, 0, 0, false, true, false, false, 0}, {-1, 0, 0, 0, 0, 0, 0}},
        {{"kite mode, not flying", 1, 0, 0, false, false, false, false, 0}, {1, -1, 0, -1, -1, 0, 0}},
        {{"view 0, flying", 1, 1, 0, false, false, false, false, 0}, {1, 0, 1, 0, 1, 0, 0}},
        {{"view 0, flying, inventory", 1, 1, 0, true, false, false, false, 0}, {1, 0, 0, 0, 0, 0, 0}},
        {{"view 1, flying", 1, 1, 1, false, false, false, false, 0}, {1, 0, 1, 0, 1, 0, 0}},
        {{"view 2, flying, walking", 1, 1, 2, false, false, true, false, 0}, {1, 1, 0, 1, 1, 0, 0}},
        {{"view 2, flying, not walking", 1, 1, 2, false, false, false, false, 0}, {1, 1, 1, 0, 1, 0, 0}},
        {{"bike", 2, 0, 0, false, false, false, false, 2}, {0, 0, 0, 0, 1, 1, 1}},
        {{"car", 3, 0, 0, false, false, false, false, 2}, {0, 0, 0, 0, 1, 1, 1}},
        {{"paused on foot", 0, 0, 0, false, false, false, true, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {{"controls off", 1, 1, 0, false, false, false, false, 1}, {0, 0, 0, 0, 0, 0, 0}},
        {{"paused in a car", 3, 0, 0, false, false, false, true, 2}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        // A new scene per row, since a canvas the director leaves alone would otherwise still show
        // the previous row's result.
        City c;
        apply(r.s);
        c.w.steps(3);
        for (int i = 0; i < 7; ++i)
            if (r.canv[i] >= 0) {
                EXPECT_EQ(c.shown(kCanvases[i]), r.canv[i] == 1) << r.s.what << ": " << kCanvases[i];
            }
    }
}

TEST(ModeDirector, CameraRigsAndWalkingControllerPerState) {
    // Covers the modes the canvas table leaves out, 10 and 11. In view 2 the foot rig stays up
    // either way, and only the walking flag decides whether the avatar can move.
    struct Row {
        State s;
        int rigs[4];  // rigs 1..4
        int walker;   // walking controller on (1), off (0), not checked (-1)
        // 0 lets the avatar walk and 1 holds it. The rod reads the same value and drops its
        // actions at 0, so the two must not drift apart. -1 is not checked.
        float minMove;
    } rows[] = {
        {{"city overview", 11, 0, 0, false, false, false, false, 0}, {0, 1, 0, -1}, -1, -1},
        {{"respawn wait", 10, 0, 0, false, false, false, false, 0}, {1, 0, 0, -1}, -1, -1},
        {{"on foot", 0, 0, 0, false, false, false, false, 0}, {1, 0, 0, 0}, 1, 0},
        {{"on foot, inventory", 0, 0, 0, true, false, false, false, 0}, {0, 0, 0, 1}, 1, 0},
        {{"view 0, flying", 1, 1, 0, false, false, false, false, 0}, {0, 1, 0, 0}, 0, 1},
        {{"view 0, flying, inventory", 1, 1, 0, true, false, false, false, 0}, {0, 0, 0, 1}, 0, 1},
        {{"view 2, walking", 1, 1, 2, false, false, true, false, 0}, {1, 0, 0, -1}, 1, 0},
        {{"view 2, looking", 1, 1, 2, false, false, false, false, 0}, {1, 0, 0, -1}, 0, 1},
        {{"bike", 2, 0, 0, false, false, false, false, 2}, {0, 0, 1, 0}, -1, -1},
        {{"paused on foot", 0, 0, 0, false, false, false, true, 0}, {-1, -1, 0, -1}, 0, -1},
    };
    for (const Row& r : rows) {
        City c;
        apply(r.s);
        c.w.steps(3);
        for (int i = 0; i < 4; ++i)
            if (r.rigs[i] >= 0) {
                EXPECT_EQ(c.shown(kRigs[i]), r.rigs[i] == 1) << r.s.what << ": " << kRigs[i];
            }
        if (r.walker >= 0) {
            EXPECT_EQ(c.mov->tpc->enabled(), r.walker == 1) << r.s.what;
        }
        if (r.minMove >= 0) {
            EXPECT_EQ(c.mov->cctr->minMoveDistance(), r.minMove) << r.s.what;
        }
    }
}

TEST(ModeDirector, HitSequenceUnderControlsOffLosesTheKiteAndShowsTheKiteRig) {
    City c;
    // A hit while flying: on foot the kite body forces its state back to 0 every step.
    apply({"hit", 1, 1, 0, false, false, false, false, 1});
    // Set after apply, with the controls already off: the hit has to run its course even though
    // the player can do nothing.
    MovPlayer::hitTip = 2;
    c.w.steps(2);
    EXPECT_EQ(Pipa::deda, -1);
    EXPECT_FALSE(c.shown("FootRig"));
    EXPECT_TRUE(c.shown("KiteRig"));
}

// The button opens the inventory in both places. Only the mode differs: it stays 0 inside the zone
// and becomes 1 outside.
TEST(ModeDirector, KiteButtonEntersKiteModeOnlyOutsideAShopZone) {
    {
        City c;
        Invent::areaBuy = 1;
        c.w.seconds(1);  // the kite button shows once the avatar stood still on the ground for 0.4 s
        c.w.press("@MovPlayer::InventOn");
        EXPECT_TRUE(Invent::open);
        EXPECT_EQ(MovPlayer::movAct, 0);
    }
    {
        City c;
        Invent::areaBuy = 0;
        // The first block ended with this static true. Clearing it makes the check below prove
        // that this press opened the inventory.
        Invent::open = false;
        c.w.seconds(1);
        c.w.press("@MovPlayer::InventOn");
        EXPECT_TRUE(Invent::open);
        EXPECT_EQ(MovPlayer::movAct, 1);
        EXPECT_FALSE(c.shown("HudKite"));
    }
}

// Outside kite mode the button still clears susp but leaves the view at 0. In mode 1 the view runs
// 1, 2, 0, 1; the fourth press shows that it wraps.
TEST(ModeDirector, ViewButtonCyclesOnlyInKiteMode) {
    City c;
    Eixo::susp = true;
    c.mov->mudaCam();
    EXPECT_FALSE(Eixo::susp);
    EXPECT_EQ(CamPipa::ang, 0);
    MovPlayer::movAct = 1;
    int seen[4];
    for (int& v : seen) {
        c.mov->mudaCam();
        v = CamPipa::ang;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[3], 1);
}

TEST(ModeDirector, KiteComponentsStopSixSecondsAfterLeavingKiteModeExceptInADuel) {
    for (int duel = 0; duel < 2; ++duel) {
        City c;
        Eixo* eixo = c.w.scene().findComponent<Eixo>();
        MovPlayer::movAct = 1;
        // The components must be running before the mode is left, or the wait would have nothing
        // to stop.
        c.w.steps(2);
        ASSERT_TRUE(eixo->enabled());
        MovPlayer::movAct = 0;
        Pipa::x1 = duel;
        c.w.steps(290);  // 5.8 s
        EXPECT_TRUE(eixo->enabled());
        // 310 steps in all, or 6.2 s, just past the six second limit.
        c.w.steps(20);
        EXPECT_EQ(eixo->enabled(), duel == 1) << "duel " << duel;
        // Put back by hand, because a static is not tied to the City that ends here.
        Pipa::x1 = 0;
    }
}

TEST(ModeDirector, AirTimeCountsOnlyInTheAir) {
    City c;
    auto* body = c.w.scene().findByName("Player");
    body->transform().setPosition({364, 60, 200});  // high above the avenue: it falls
    c.w.steps(25);  // under 0.6 s in the air: beyond that the inventory starts the hit sequence
    EXPECT_GT(MovPlayer::airTime, 0.2f);
    c.w.seconds(4);  // lands
    // Exactly 0, so landing clears the count instead of merely stopping it.
    EXPECT_EQ(MovPlayer::airTime, 0);
}

TEST(ModeDirector, FallingThroughTheCityPutsTheAvatarBack) {
    City c;
    auto* body = c.w.scene().findByName("Player");
    // Height 10 is far below the streets. A single step must lift the avatar above 30 while
    // keeping its x and z.
    body->transform().setPosition({364, 10, 218});
    c.w.steps(1);
    EXPECT_NEAR(body->transform().position().x, 364, 0.5f);
    EXPECT_NEAR(body->transform().position().z, 218, 0.5f);
    EXPECT_GT(body->transform().position().y, 30);
}

TEST(ModeDirector, TangleInViewTwoEndsWalkingWithTheKite) {
    City c;
    apply({"walk", 1, 1, 2, false, false, true, false, 0});
    // embol is not part of State, so it is set after apply. One step is enough to end the walk and
    // return to view 0.
    Eixo::embol = 3;
    c.w.steps(1);
    EXPECT_FALSE(Eixo::anda);
    EXPECT_EQ(CamPipa::ang, 0);
}
