/*
 * Runs Invent through kite launches, the hit-and-respawn sequence and contacts with pickups and
 * zones, and checks the state it shares with MovPlayer, Menu, Rabi, Save and others. InvRig wires
 * the component by hand, and tests then act on it in three ways: by calling methods such as
 * InvReady, by raising static flags such as Invent::hitCrash, or by moving trigger boxes onto the
 * player with touch() and away with leave(). Flags and contacts take effect only when a physics
 * step runs, so a step has to follow before a result is read. The sequence is scheduled in game
 * time, which until() measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/CamPipa.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Car.h"

using namespace engine;

namespace {

// A bare behaviour standing in for the components Invent switches (the shop, the editor, the
// tutorial overlay).
struct Switch : Behaviour {};

// The player as the city builds it for the inventory: the root with Invent on a trigger volume
// with a kinematic body, the hit anchor and its points, area respawn points, the slot pictures and
// the panels and buttons the inventory shows.
struct InvRig {
    // Owns the objects behind the raw pointers below, which are valid only while the rig lives.
    TestWorld w;
    GameObject* player;
    Invent* inv;
    // The position decides the role. Slot 0 gates the crash anchor and the hit sound, slot 2 is
    // the tutorial overlay, and a launch switches slots 1 and 3 off.
    std::vector<Switch*> mono;
    GameObject* panel;
    GameObject* hidden;
    GameObject* marker;
    GameObject* padButton;
    ui::Button* useBt;
    MaterialRef mat = Material::create("MyKite");
    std::vector<GameObject*> clones;
    AudioSource* pickup;
    AudioSource* hitSrc;
    NavMeshObstacle* obst;

    explicit InvRig(std::function<void()> beforeAwake = {}) {
        player = &w.create("Player");
        player->transform().setPosition({100, 22, 100});
        // A scale other than 1, so that the respawn test can tell whether the player gets back the
        // scale it had before the hit.
        player->transform().setLocalScale({0.3f, 0.3f, 0.3f});
        auto& trig = w.create("InventTrig", player);
        auto& col = trig.addComponent<BoxCollider>();
        col.setIsTrigger(true);
        col.setSize({2, 6, 2});
        trig.addComponent<Rigidbody>().setIsKinematic(true);
        // Invent sits on the trigger object, not on the player's root, so the object that is to be
        // moved at a respawn is handed over separately in teleP.
        inv = &trig.addComponent<Invent>();
        inv->teleP = {&player->transform()};

        // Slot 0 is the anchor that gets moved, slots 1 to 4 are the points for cars of that
        // number, and slot 10 is the point for a crash. The slots between stay null.
        inv->atrop.assign(11, nullptr);
        inv->atrop[0] = &w.create("HitAnchor").transform();
        for (int i = 1; i <= 4; ++i) {
            auto& p = w.create("CarAnchor" + std::to_string(i));
            // Each car has its own x, so the anchor's position tells which one was chosen:
            // ColCar02 must lead to (20, 25, 0).
            p.transform().setPosition({float(10 * i), 25, 0});
            inv->atrop[static_cast<std::size_t>(i)] = &p.transform();
        }
        auto& crash = w.create("CrashAnchor");
        crash.transform().setPosition({-5, 30, -5});
        inv->atrop[10] = &crash.transform();

        inv->areaResp.assign(21, nullptr);
        for (int a = 0; a <= 12; ++a) {
            auto& r = w.create("Resp" + std::to_string(a));
            // Position and heading both encode the area. Area 7 lies at (207, 22, 300) and faces
            // 70 degrees, so a respawn in a wrong area shows up in either.
            r.transform().setPosition({float(200 + a), 22, 300});
            r.transform().setEulerAngles({0, float(10 * a), 0});
            inv->areaResp[static_cast<std::size_t>(a)] = &r.transform();
        }
        // Slot 20 is no area of its own: the sequence moves it to the respawn point in use.
        inv->areaResp[20] = &w.create("RespFollower").transform();

        for (int i = 0; i < 4; ++i) {
            auto& g = w.create("Mono" + std::to_string(i));
            mono.push_back(&g.addComponent<Switch>());
        }
        inv->mono = {mono[0], mono[1], mono[2], mono[3]};
        // Off at the start, so that finding it enabled later proves that a launch offered the
        // tutorial.
        mono[2]->setEnabled(false);

        panel = &w.create("InvPack");
        inv->invPack = panel;
        inv->myMat = mat;
        // Nine entries for eight kites: index 0 stays null so that the slot number can be the
        // index. Slot05 then equips the texture Kite5.
        inv->slotRaw.assign(9, nullptr);
        for (int s = 1; s <= 8; ++s) {
            auto& g = w.create("Slot" + std::to_string(s));
            auto& raw = g.addComponent<ui::RawImage>();
            raw.setTexture(Tag("Kite" + std::to_string(s)));
            inv->slotRaw[static_cast<std::size_t>(s)] = &raw;
        }
        hidden = &w.create("KiteModeThing");
        inv->hide = {hidden};
        inv->clone.assign(31, nullptr);
        for (int k = 0; k <= 30; ++k) {
            // Clones that have landed use the bot's number and caught ones use 20 plus that
            // number, with slot 0 for the player's own. B03PipClone belongs to slot 3 and
            // B04CloneAp to slot 24; 11 to 20 remain null.
            if (k > 10 && k < 21) continue;
            inv->clone[static_cast<std::size_t>(k)] = &w.create("CloneSlot" + std::to_string(k));
        }
        auto& auds = w.create("Sounds");
        pickup = &auds.addComponent<AudioSource>();
        hitSrc = &auds.addComponent<AudioSource>();
        // Index 0 plays pickups and index 1 hits. Two sources let a test see that a pickup leaves
        // the hit sound alone, and the reverse.
        inv->aud = {pickup, hitSrc};
        // The order counts: a traffic hit must put the clip at index 2 on the hit source.
        inv->som = {AudioClip::make("Bonus", 0.5f), AudioClip::make("Pickup", 0.5f), AudioClip::make("Hit", 1.0f)};
        inv->btnGo.assign(3, nullptr);
        padButton = &w.create("PadButton");
        marker = &w.create("ShopMarker");
        padButton->setActive(false);
        marker->setActive(false);
        inv->btnGo[1] = padButton;
        inv->btnGo[2] = marker;
        useBt = &w.create("UseButton").addComponent<ui::Button>();
        // Starts locked, so the respawn pad test can see it being unlocked.
        useBt->setInteractable(false);
        inv->useBt = useBt;
        inv->btnVeic = {&w.create("BikeButton"), &w.create("CarButton")};
        for (auto* b : inv->btnVeic) b->setActive(false);
        obst = &player->addComponent<NavMeshObstacle>();
        obst->setEnabled(false);
        inv->obst = obst;
        // Invent reads the stored strength while waking, so this is the last moment at which a
        // test can fill Prefs and still have it loaded.
        if (beforeAwake) beforeAwake();
        w.awake();
    }

    // A trigger named or tagged so, parked far away; touch() moves it onto the player for a step
    // and leave() takes it away again.
    GameObject& thing(const std::string& name, const char* tag = nullptr) {
        auto& g = w.create(name);
        if (tag) g.setTag(Tag(tag));
        g.transform().setPosition({-500, 22, -500});
        auto& c = g.addComponent<BoxCollider>();
        c.setIsTrigger(true);
        g.addComponent<Rigidbody>().setIsKinematic(true);
        // The object was created after the rig's own awake call, so the world is woken again
        // before the trigger is used.
        w.awake();
        return g;
    }
    void touch(GameObject& g) {
        // The position is copied once and the box does not follow the player. The step after it is
        // what lets the contact be noticed.
        g.transform().setPosition(player->transform().position());
        w.steps(1);
    }
    void leave(GameObject& g) {
        // Moving away also needs a step, since Invent reacts to the end of a contact as well as to
        // its start.
        g.transform().setPosition({-500, 22, -500});
        w.steps(1);
    }

    // Runs frames of dt until pred holds (or `limit` seconds of game time went by); the game time then.
    double until(const std::function<bool()>& pred, double limit = 20, float dt = 1.0f / 60.0f) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // Reaching the limit is not reported as such: the caller sees it because the returned time
        // is far from the one it expects.
        double t0 = Time::time();
        while (!pred() && Time::time() - t0 < limit) w.frames(1, dt);
        return Time::time();
    }
};

// Matches the default frame length of until(), so tolerances on its result can be given in frames.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// --- Loading and launching -------------------------------------------------------------------------

TEST(Invent, WithoutStoredStrengthLaunchGivesHundred) {
    InvRig r;
    EXPECT_EQ(Invent::hpSave, 0);
    r.w.seconds(1.1f);
    // The bought value and the current one are separate. At 1.5 s the bought value has been lifted
    // to 100, while the current one stays 0 until a launch copies it.
    EXPECT_EQ(Invent::hp, 0);  // the value as loaded
    EXPECT_FALSE(r.mono[1]->enabled());
    r.w.seconds(0.4f);
    EXPECT_EQ(Invent::hpSave, 100);
    EXPECT_FALSE(Prefs::hasKey("hpSave"));  // the floor is not written back
    EXPECT_EQ(Invent::hp, 0);
    r.inv->InvReady();
    EXPECT_EQ(Invent::hp, 100);
}

TEST(Invent, LaunchRestoresTheBoughtStrength) {
    InvRig r([] { Prefs::setInt("hpSave", 137); });
    EXPECT_EQ(Invent::hpSave, 137);
    r.w.seconds(1.5f);
    // With a valid stored value the current strength is filled without a launch, unlike the case
    // of an empty store.
    EXPECT_EQ(Invent::hp, 137);
    // Flying costs strength; a purchase raises the bought value; only the next launch restores.
    Invent::hp = 90;
    // Three steps with 90 against 138 must change nothing: strength does not creep back while the
    // kite is flying.
    Invent::hpSave = 138;
    r.w.steps(3);
    EXPECT_EQ(Invent::hp, 90);
    Invent::open = true;
    r.inv->InvReady();
    EXPECT_FALSE(Invent::open);
    EXPECT_EQ(Invent::hp, 138);
}

// The shop sells strength up to one past the top of its ladder; a damaged store beyond that or below
// 0 (which would give the bots' strength draws an overflowing range) starts over at 100, written back.
TEST(Invent, StoredStrengthOutOfRangeStartsOverAtHundred) {
    // 341 is the highest value accepted and 342 already starts over. 0 is within range, so it
    // stays 0 in the store, while -5 is replaced by 100 there too.
    const std::pair<int, int> rows[] = {{137, 137}, {0, 0}, {341, 341}, {342, 100}, {-5, 100},
                                        {std::numeric_limits<int>::max(), 100}};
    for (auto [stored, loaded] : rows) {
        InvRig r([s = stored] { Prefs::setInt("hpSave", s); });
        EXPECT_EQ(Invent::hpSave, loaded) << stored;
        EXPECT_EQ(Prefs::getInt("hpSave"), loaded) << stored;
        r.w.seconds(1.5f);
        r.inv->InvReady();
        // For a stored 0 the load keeps 0, and the floor applied in memory within the next 1.5 s
        // makes the launch give 100. The other rows launch with what was loaded.
        EXPECT_EQ(Invent::hp, std::max(loaded, 100)) << stored;
    }
}

TEST(Invent, LaunchTurnsToTheFixedViewOneSecondLater) {
    InvRig r;
    // Cleared first, so that the 1 seen at 1.05 s can only come from the delayed turn. At 0.9 s it
    // must not have happened yet.
    CamPipa::ang = 0;
    Compra::open = true;
    r.inv->InvReady();
    EXPECT_FALSE(Compra::open);
    EXPECT_FALSE(r.mono[1]->enabled());
    EXPECT_FALSE(r.mono[3]->enabled());
    r.w.seconds(0.9f);
    EXPECT_EQ(CamPipa::ang, 0);
    r.w.seconds(0.15f);
    EXPECT_EQ(CamPipa::ang, 1);
}

TEST(Invent, TutorialOnlyAtTheFirstLaunchOfTheScene) {
    {
        InvRig r;
        r.inv->InvReady();
        EXPECT_TRUE(r.mono[2]->enabled());
        EXPECT_EQ(Menu::tuto, 1);
        // The overlay does not vanish at once: it is still on after 0.3 s and gone by 0.5 s.
        r.inv->FechaMonoTuto();
        r.w.seconds(0.3f);
        EXPECT_TRUE(r.mono[2]->enabled());
        r.w.seconds(0.2f);
        EXPECT_FALSE(r.mono[2]->enabled());
        // Put back to 0 so that a second launch setting it again would be noticed.
        Menu::tuto = 0;
        r.inv->InvReady();
        EXPECT_FALSE(r.mono[2]->enabled());
        EXPECT_EQ(Menu::tuto, 0);
    }
    // A new city scene offers it again.
    InvRig again;
    // This rig is built after the first one was destroyed at the end of its block, and its Invent
    // must offer the tutorial afresh.
    again.inv->InvReady();
    EXPECT_TRUE(again.mono[2]->enabled());
}

TEST(Invent, CloseReturnsOnFootWithTheKiteDocked) {
    InvRig r;
    // Sets up a player who is flying with the tail on and the screen open, so that each value
    // checked below has to be changed by the close.
    Invent::open = true;
    MovPlayer::movAct = 1;
    Rabi::onOff = 1;
    Pipa::deda = 1;
    r.inv->FechaInv();
    EXPECT_FALSE(Invent::open);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Rabi::onOff, 0);
    EXPECT_EQ(Pipa::deda, 0);
    EXPECT_FALSE(r.hidden->activeSelf());
}

TEST(Invent, SlotsEquipTheirKiteAndTheScreenShowsIt) {
    InvRig r;
    r.inv->Slot05();
    EXPECT_EQ(r.mat->mainTexture(), "Kite5");
    EXPECT_EQ(r.inv->selectedSlot(), 5);
    // Hidden by hand to show that the panel follows Invent::open at each step instead of being
    // switched once by whoever opens it.
    r.panel->setActive(false);
    Invent::open = true;
    r.w.steps(1);
    EXPECT_TRUE(r.panel->activeSelf());
    EXPECT_TRUE(r.inv->kiteKey() == "Kite5");
    Invent::open = false;
    r.w.steps(1);
    EXPECT_FALSE(r.panel->activeSelf());
}

// The tail option by the shown kite model; the ordinary group with no model shown leaves it alone.
TEST(Invent, TailOptionFollowsTheShownKite) {
    struct Row {
        bool group, standard, raia, listed;
        int peixe;
        int before;
        int want;
    };
    // With the group shown, the standard model turns the tail on and the raia model turns it off,
    // and raia wins when both are shown, as in the last row. With the group hidden, a listed kite
    // gives off and an unlisted one on. A peixe of 1 reverses the raia and the listed result. In
    // the two rows with the group but no model, the value from before must survive; in the others
    // it starts opposite to the wanted one.
    const Row rows[] = {
        {true, true, false, false, 0, 0, 1},   {true, false, true, false, 0, 1, 0},
        {true, false, true, false, 1, 0, 1},   {true, false, false, false, 0, 1, 1},
        {true, false, false, false, 1, 0, 0},  {false, false, false, true, 0, 1, 0},
        {false, false, false, true, 1, 0, 1},  {false, false, false, false, 0, 0, 1},
        {true, true, true, false, 0, 1, 0},
    };
    for (const Row& row : rows) {
        InvRig r;
        auto& g = r.w.create("Group");
        auto& s = r.w.create("Standard");
        auto& ra = r.w.create("Raia");
        g.setActive(row.group);
        s.setActive(row.standard);
        ra.setActive(row.raia);
        r.inv->pipRaia = {&g, &s, &ra};
        // No slot is pressed in this test, so this entry matches the kite that is equipped from
        // the start.
        if (row.listed) r.inv->lista = {Tag("Kite1")};
        Rabi::peixe = row.peixe;
        Rabi::onOff = row.before;
        // Both values are set to agree beforehand, and the step has to keep them in agreement.
        Invent::rabiOpt = row.before == 1;
        Invent::open = true;
        r.w.steps(1);
        EXPECT_EQ(Rabi::onOff, row.want) << row.group << row.standard << row.raia << row.listed << row.peixe;
        EXPECT_EQ(Invent::rabiOpt, row.want == 1);
    }
}

// --- The hit-and-respawn sequence ------------------------------------------------------------------

TEST(Invent, HitSequenceFollowsItsTimelineInGameTime) {
    InvRig r;
    Save::playerArea = 7;
    MovPlayer::movAct = 0;
    Invent::hitCrash = 1;
    r.w.steps(1);
    // Read after the step that consumed the flag, so the times below count from the start of the
    // sequence.
    const double t0 = Time::time();
    EXPECT_EQ(Invent::hitCrash, 0);
    EXPECT_TRUE(r.inv->hitRunning());
    EXPECT_EQ(Menu::movOff, 1);
    EXPECT_EQ(MovPlayer::hitTip, 2);
    EXPECT_EQ(MovPlayer::ragDoll, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Mono slot 0 is enabled: the hit anchor goes to the crash point and the hit sound plays.
    EXPECT_EQ(r.inv->atrop[0]->position(), (Vector3{-5, 30, -5}));
    EXPECT_TRUE(r.hitSrc->isPlaying());

    const double real0 = Time::unscaledTime();
    // A change is only seen at the end of a frame, so one and a half frames, about 0.025 s, are
    // allowed.
    const double tol = 1.5 * kFrame;
    EXPECT_NEAR(r.until([] { return Time::timeScale() < 1; }) - t0, 0.5, tol);
    EXPECT_NEAR(r.until([] { return Time::timeScale() == 1; }) - t0, 2.0, tol);
    // The first 0.5 s run at full speed. The next 1.5 s of game time run at a scale of 0.4 and
    // take 3.75 s, so 4.25 s of real time have passed in all.
    EXPECT_NEAR(Time::unscaledTime() - real0, 0.5 + 1.5 / 0.4, 0.05);  // slow motion stretches real time
    EXPECT_NEAR(r.until([] { return MovPlayer::hitTip == 0; }) - t0, 4.0, tol);
    EXPECT_EQ(MovPlayer::ragDoll, 0);
    // The ragdoll is over but the controls stay locked until the whole sequence ends, 2.8 s later.
    EXPECT_EQ(Menu::movOff, 1);
    // Mode 10 marks the last stretch, from 5.4 s to 6.8 s; only at its end does the player return
    // to mode 0.
    EXPECT_NEAR(r.until([] { return MovPlayer::movAct == 10; }) - t0, 5.4, tol);
    EXPECT_NEAR(r.until([&] { return !r.inv->hitRunning(); }) - t0, 6.8, tol);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_EQ(MovPlayer::movAct, 0);
    // Area 7 of the rig: x is 200 + 7 and the heading is 7 times 10 degrees.
    EXPECT_EQ(r.player->transform().position(), (Vector3{207, 22, 300}));
    EXPECT_NEAR(r.player->transform().eulerAngles().y, 70, 1e-3f);
    EXPECT_EQ(r.player->transform().localScale(), (Vector3{0.3f, 0.3f, 0.3f})) << "the scale it had on foot";
    EXPECT_EQ(r.inv->areaResp[20]->position(), (Vector3{207, 22, 300}));
}

// Pausing during the sequence sets the time scale to 1 (the pause menu does); the sequence keeps
// its game-time schedule and only the slow motion is lost.
TEST(Invent, PauseDuringTheSequenceEndsSlowMotionButNotTheSequence) {
    InvRig r;
    // Another way into the same sequence, cleared by the step in the same way as hitCrash.
    Save::caiu = 1;
    r.w.steps(1);
    EXPECT_EQ(Save::caiu, 0);
    const double t0 = Time::time();
    // The pause has to fall inside the slow part, or there would be no slow motion to lose.
    r.until([] { return Time::timeScale() < 1; });
    Menu::pause = true;
    Time::setTimeScale(1);
    // The same 6.8 s as without a pause: steps scheduled by the clock of real time would end at
    // another moment here.
    EXPECT_NEAR(r.until([&] { return !r.inv->hitRunning(); }) - t0, 6.8, 1.5 * kFrame);
}

// A flag raised while a sequence runs is cleared without starting a second one, which would hand
// the controls back in the middle of the first.
TEST(Invent, FlagsDuringARunningSequenceStartNoSecondOne) {
    InvRig r;
    Invent::hitCrash = 1;
    r.w.steps(1);
    const double t0 = Time::time();
    const std::size_t running = r.inv->runningSequences();
    r.w.seconds(3.0f);
    Invent::hitCrash = 1;
    // Above the limit of 0.6, so it would start a sequence if none were running. Together with the
    // flags around it, three ways in are tried at once.
    MovPlayer::airTime = 0.9f;
    Save::caiu = 1;
    r.w.frames(10);  // slow motion: a frame holds less than a step
    EXPECT_EQ(Invent::hitCrash, 0);
    EXPECT_EQ(MovPlayer::airTime, 0.0f);
    EXPECT_EQ(Save::caiu, 0);
    // A smaller count is fine, since something started earlier may have ended by now; a larger one
    // means a second sequence was started.
    EXPECT_LE(r.inv->runningSequences(), running);
    double end = r.until([&] { return !r.inv->hitRunning(); });
    EXPECT_NEAR(end - t0, 6.8, 1.5 * kFrame);
    // Nothing is left running to take the controls away again or teleport the player once more.
    bool calm = true;
    // Looks at each frame and not just at the final state, because a second sequence would take
    // the controls for a while and then give them back.
    for (int i = 0; i < 240; ++i) {
        r.w.frames(1);
        calm = calm && Menu::movOff == 0 && MovPlayer::movAct == 0 && !r.inv->hitRunning();
    }
    EXPECT_TRUE(calm);
}

TEST(Invent, AirTimeMustExceedSixTenths) {
    InvRig r;
    // Exactly 0.6 is not enough and must be left as it is, so that air time can go on adding up.
    // Only a value that starts the sequence is reset to 0.
    MovPlayer::airTime = 0.6f;
    r.w.steps(1);
    EXPECT_FALSE(r.inv->hitRunning());
    EXPECT_EQ(MovPlayer::airTime, 0.6f);
    MovPlayer::airTime = 0.61f;
    r.w.steps(1);
    EXPECT_TRUE(r.inv->hitRunning());
    EXPECT_EQ(MovPlayer::airTime, 0.0f);
}

TEST(Invent, QuietCrashLeavesTheAnchorAndSound) {
    InvRig r;
    // With slot 0 off, the crash still starts the sequence but neither moves the anchor to the
    // crash point nor plays the sound.
    r.mono[0]->setEnabled(false);
    r.inv->atrop[0]->setPosition({1, 2, 3});
    Invent::hitCrash = 1;
    r.w.steps(2);
    EXPECT_TRUE(r.inv->hitRunning());
    EXPECT_FALSE(r.hitSrc->isPlaying());
    // With no hit clip on the source the ragdoll phase holds the anchor at height 22.
    EXPECT_EQ(r.inv->atrop[0]->position(), (Vector3{1, 22, 3}));
}

TEST(Invent, TrafficHitsByPlayerMode) {
    struct Row {
        int movAct;
        int colCarOut;
        bool starts;
    };
    // Modes 0, 1 and 2 can be hit; 3, 10 and 11 cannot. Mode 10 is also the sequence's own last
    // stretch, so a car touched there cannot start it again. In the last row colCarOut alone
    // prevents a hit that mode 0 would allow.
    const Row rows[] = {{0, 0, true}, {1, 0, true}, {2, 0, true}, {3, 0, false},
                        {10, 0, false}, {11, 0, false}, {0, 1, false}};
    for (const Row& row : rows) {
        InvRig r;
        auto& car = r.thing("Car03mov");
        MovPlayer::movAct = row.movAct;
        Car::colCarOut = row.colCarOut;
        r.touch(car);
        EXPECT_EQ(r.inv->hitRunning(), row.starts) << row.movAct << " " << row.colCarOut;
        if (row.starts) {
            EXPECT_TRUE(r.hitSrc->isPlaying());
            EXPECT_EQ(r.hitSrc->clip(), r.inv->som[2]);
        }
    }
}

TEST(Invent, TrafficHitDragsTheRagdollTowardTheCar) {
    InvRig r;
    auto& car = r.thing("ColCar02");
    r.touch(car);
    ASSERT_TRUE(r.inv->hitRunning());
    EXPECT_EQ(r.inv->atrop[0]->position(), (Vector3{20, 25, 0}));
    const Vector3 p0 = r.player->transform().position();
    r.w.steps(1);
    // Each step covers 2 percent of the way to the anchor. A player at (100, 22, 100) would go to
    // (98.4, 22.06, 98), so the pull is strong at first and weakens with the distance.
    const Vector3 want = p0 + (Vector3{20, 25, 0} - p0) * 0.02f;
    EXPECT_NEAR((r.player->transform().position() - want).magnitude(), 0, 1e-3f);
}

TEST(Invent, TwoTrafficContactsStartOneSequence) {
    InvRig r;
    auto& a = r.thing("Car01mov");
    auto& b = r.thing("ColCar01");
    r.touch(a);
    const double t0 = Time::time();
    r.w.seconds(1.0f);
    // A different car, touched while the first hit is still being played out. Were it to start
    // anew, the end would come about a second late.
    r.touch(b);
    EXPECT_NEAR(r.until([&] { return !r.inv->hitRunning(); }) - t0, 6.8, 2 * kFrame);
}

// --- Pickups and zones -----------------------------------------------------------------------------

TEST(Invent, BotClonesGiveExperienceAndOwnCloneNone) {
    InvRig r;
    // Set so that collecting this bot's caught clone has something to clear.
    bb(4).aparo = 1;
    auto& landed = r.thing("B03PipClone");
    auto& caught = r.thing("B04CloneAp");
    auto& own = r.thing("MeuClone");
    r.touch(landed);
    EXPECT_FALSE(r.inv->clone[3]->activeSelf());
    EXPECT_EQ(Menu::xpShow, 5);
    // A clock that is already partly run, so that the next pickup can be seen to restart the toast
    // as well as to add its 5.
    Menu::xpT = 1.2f;
    r.touch(caught);
    EXPECT_FALSE(r.inv->clone[24]->activeSelf());
    EXPECT_EQ(bb(4).aparo, 0);
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_EQ(Menu::xpT, 0.0f);
    r.touch(own);
    EXPECT_FALSE(r.inv->clone[0]->activeSelf());
    // The player's own clone disappears like the others but leaves the sum at 10.
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_GE(r.pickup->oneShotCount(), 1u);
    EXPECT_EQ(r.pickup->clip(), nullptr);  // one-shots leave the source's clip alone
}

TEST(Invent, KiteComingHomeEndsKiteModeOnlyWithTheScreenClosed) {
    InvRig r;
    auto& dock = r.thing("MyFullDock");
    MovPlayer::movAct = 1;
    Rabi::onOff = 1;
    Invent::open = true;
    r.touch(dock);
    EXPECT_EQ(MovPlayer::movAct, 1);
    // Taken away and brought back because staying in contact would give no new start of contact
    // after the screen is closed.
    r.leave(dock);
    Invent::open = false;
    r.touch(dock);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Rabi::onOff, 0);
    EXPECT_FALSE(r.hidden->activeSelf());
}

TEST(Invent, ShopZoneOnlyOnFootAndLeavingAlwaysClears) {
    InvRig r;
    auto& shop = r.thing("AreaBuy");
    MovPlayer::movAct = 1;
    r.touch(shop);
    EXPECT_EQ(Invent::areaBuy, 0);
    EXPECT_FALSE(r.marker->activeSelf());
    // Left before the mode changes, so that the next touch counts as a fresh entry on foot.
    r.leave(shop);
    MovPlayer::movAct = 0;
    r.touch(shop);
    EXPECT_EQ(Invent::areaBuy, 1);
    EXPECT_TRUE(r.marker->activeSelf());
    r.w.steps(1);
    // The marker turns from the step after the contact on. Angles are read from 0 to 360, so one
    // turn of -4 appears as 356.
    EXPECT_NEAR(r.marker->transform().localEulerAngles().z, 360 - 4, 1e-2f);  // -4 degrees a step
    Invent::areaBuy = 1;
    r.leave(shop);
    EXPECT_EQ(Invent::areaBuy, 0);
    EXPECT_FALSE(r.marker->activeSelf());
}

TEST(Invent, RespawnPadAndPedestrianZone) {
    InvRig r;
    auto& pad = r.thing("Pad", "Respawn");
    auto& npc = r.thing("NpcTrig");
    // Both are raised first, so that stepping on the pad can be seen to clear them.
    Save::naAgua = 1;
    Save::naAreia = 1;
    r.touch(pad);
    EXPECT_TRUE(r.padButton->activeSelf());
    EXPECT_TRUE(r.useBt->interactable());
    EXPECT_EQ(Save::naAgua, 0);
    EXPECT_EQ(Save::naAreia, 0);
    r.leave(pad);
    EXPECT_FALSE(r.padButton->activeSelf());
    // Leaving hides the pad's button but does not lock the use button again.
    EXPECT_TRUE(r.useBt->interactable());
    r.touch(npc);
    EXPECT_TRUE(r.obst->enabled());
    r.leave(npc);
    EXPECT_FALSE(r.obst->enabled());
}

TEST(Invent, VehicleButtonsOnFootOutsideADuel) {
    InvRig r;
    auto& bike = r.thing("BikeEnter");
    auto& car = r.thing("CarDoor", "EnterCar");
    // With x1 at 1 the contact is ignored. The bike is moved away before x1 is cleared, so that
    // the second touch is a new entry.
    Pipa::x1 = 1;
    r.touch(bike);
    EXPECT_FALSE(r.inv->btnVeic[0]->activeSelf());
    r.leave(bike);
    Pipa::x1 = 0;
    r.touch(bike);
    r.touch(car);
    EXPECT_TRUE(r.inv->btnVeic[0]->activeSelf());
    EXPECT_TRUE(r.inv->btnVeic[1]->activeSelf());
    // The bike's trigger is still in place, yet leaving the car takes both buttons away: they are
    // cleared together, not one by one.
    r.leave(car);
    EXPECT_FALSE(r.inv->btnVeic[0]->activeSelf());
    EXPECT_FALSE(r.inv->btnVeic[1]->activeSelf());
}

// A kite launched or a duel begun beside a vehicle or on a respawn pad takes its button away; on foot
// again in the same trigger it comes back; once the trigger is left it stays away.
TEST(Invent, ZoneButtonsLeaveWithTheKiteAndComeBack) {
    // Both tags go through the same rows, as the car door and the respawn pad must follow the same
    // rule with different buttons.
    for (const char* tag : {"EnterCar", "Respawn"}) {
        InvRig r;
        auto& zone = r.thing("Zone", tag);
        GameObject* btn = std::string(tag) == "Respawn" ? r.padButton : r.inv->btnVeic[1];
        r.touch(zone);
        ASSERT_TRUE(btn->activeSelf()) << tag;
        struct Row { int mode; int x1; bool shown; };
        // The zone stays in contact throughout, so no new entry occurs between the rows. The
        // button has to be worked out again in each step from the mode and x1, and it is shown
        // only on foot with x1 at 0.
        for (const Row& row : {Row{PlayerMode::Kite, 0, false}, Row{PlayerMode::OnFoot, 0, true},
                               Row{PlayerMode::OnFoot, 1, false}, Row{PlayerMode::OnFoot, 0, true}}) {
            MovPlayer::movAct = row.mode;
            Pipa::x1 = row.x1;
            r.w.steps(1);
            EXPECT_EQ(btn->activeSelf(), row.shown) << tag << " " << row.mode << " " << row.x1;
        }
        // The zone is left while the button is hidden by kite mode. If Invent forgot the zone only
        // while the button was showing, it would come back on foot with nothing nearby.
        MovPlayer::movAct = PlayerMode::Kite;
        r.w.steps(1);
        r.leave(zone);
        MovPlayer::movAct = PlayerMode::OnFoot;
        r.w.steps(2);
        EXPECT_FALSE(btn->activeSelf()) << tag;
        // The bike's button was never due in this test, so coming back on foot must not bring it
        // up either.
        EXPECT_FALSE(r.inv->btnVeic[0]->activeSelf()) << tag;
    }
}
