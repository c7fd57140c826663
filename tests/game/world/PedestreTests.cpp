// Pedestrians as the city builds them: walking the shared route, knock-downs by the hazard, the car
// and the bicycle, the stop volume of the pause, re-colouring by area and animators by visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "WorldRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "game/world/Pedestre.h"
#include "scenes/city/People.h"

using namespace engine;

namespace {

constexpr float kGroundY = 21;

// One pedestrian on a round route of 33 points, radius 16, and the stand-ins that touch it.
struct PedRig {
    TestWorld w;
    Pedestre* p;
    std::array<Transform*, 33> route{};
    int fxMade = 0;

    explicit PedRig(int type = 1, int dest = 0) {
        GameObject& group = w.create("Pedestrians");
        GameObject& markers = w.create("Markers");
        for (int i = 0; i < 33; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 33.0f;
            GameObject& wp = w.create("Wp" + std::to_string(i));
            wp.transform().setPosition({16 * std::cos(a), kGroundY, 16 * std::sin(a)});
            route[static_cast<std::size_t>(i)] = &wp.transform();
        }
        const Vector3 start = route[static_cast<std::size_t>(dest)]->position();
        p = &scenes::city::buildPedestrian(w.scene(), "Npc", &group, &markers, type, start, 0,
                                           {{0.8f, 0.6f, 0.5f, 1}, {0.2f, 0.1f, 0.1f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1}});
        p->pedWp = route;
        p->dest = dest;
        p->walk01 = 1.5f;
        p->walk02 = 1.7f;
        p->walk03 = 1.1f;
        p->corPele = {Color::black(), {0.9f, 0.7f, 0.6f, 1}, {0.7f, 0.5f, 0.4f, 1}, {0.6f, 0.4f, 0.3f, 1}, {0.5f, 0.3f, 0.2f, 1},
                      {0.4f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.1f, 1}};
        p->corCabe = {Color::black(), {0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.3f, 0.1f, 1}, {0.8f, 0.7f, 0.3f, 1}, {0.6f, 0.6f, 0.6f, 1}};
        p->corRoupa.assign(13, Color{1, 0, 1, 1});
        p->corRoupa[0] = Color::black();
        p->fx = {Template("Hit1", [this](Scene& s) -> GameObject& { ++fxMade; return s.create("Hit1"); }),
                 Template("Hit2", [this](Scene& s) -> GameObject& { ++fxMade; return s.create("Hit2"); })};
        w.awake();
        w.frames(1);  // its start: off toward its first route point
    }
    Vector3 where() const { return p->pedT->position(); }
    Animator& anim() { return *p->anim; }
    NavMeshAgent& nav() { return *p->nav; }
    // A static trigger named (or tagged) like what touches pedestrians, put onto the pedestrian.
    GameObject& standIn(const std::string& name, const char* tag = nullptr) {
        GameObject& g = w.create(name);
        if (tag) g.setTag(Tag(tag));
        auto& b = g.addComponent<BoxCollider>();
        b.setIsTrigger(true);
        b.setSize({2, 2, 2});
        g.transform().setPosition({0, -300, 0});
        return g;
    }
    void touch(GameObject& g) {
        g.transform().setPosition(where() + Vector3{0, 1, 0});
        w.steps(1);
    }
    void away(GameObject& g) {
        g.transform().setPosition({0, -300, 0});
        w.steps(1);
    }
    bool fallen() { return anim().getInteger("Action") == 1; }
};

}  // namespace

// The pedestrian heads for its route point, walks on to the next when it arrives there, and the
// point after 32 is 0.
TEST(Pedestre, WalksTheRouteAndWrapsFrom32To0) {
    PedRig r(1, 31);
    EXPECT_EQ(r.p->dest, 32);  // heading for 31 since its start
    EXPECT_TRUE(r.nav().destination() == r.route[31]->position());
    EXPECT_FLOAT_EQ(r.nav().speed(), 1.5f);
    EXPECT_FLOAT_EQ(r.anim().getFloat("CloneV"), 0.5f);
    // It stands on 31: its box's fresh entry 2 s later sends it on to 32, then to 0 and 1.
    bool saw32 = false, saw0 = false, saw1 = false;
    for (int k = 0; k < 60 * 12; ++k) {
        r.w.frames(1);
        if (r.nav().destination() == r.route[32]->position()) {
            saw32 = true;
            ASSERT_EQ(r.p->dest, 0) << "the point after 32";
        }
        saw0 |= saw32 && r.nav().destination() == r.route[0]->position();
        saw1 |= saw0 && r.nav().destination() == r.route[1]->position();
    }
    EXPECT_TRUE(saw32);
    EXPECT_TRUE(saw0);
    EXPECT_TRUE(saw1);
    EXPECT_GT(r.where().z, 1.5f) << "it walked along the route to past point 0";
    EXPECT_FALSE(r.fallen());
}

TEST(Pedestre, SpeedsByType) {
    const float speeds[4] = {1.5f, 1.5f, 1.7f, 1.1f};
    for (int type = 0; type <= 3; ++type) {
        PedRig r(type, 5);
        EXPECT_FLOAT_EQ(r.nav().speed(), speeds[type]) << type;
        EXPECT_FLOAT_EQ(r.anim().getLayerWeight(1), type == 2 ? 1.0f : 0.0f);
    }
}

// The knock-down table: the car only in car mode and above 2, the bicycle's front above 4 in any mode,
// a hazard always. The car and the hazard make the body passable while they touch.
TEST(Pedestre, KnockDownTable) {
    struct Case {
        const char* name;
        const char* tag;
        int mode;
        float car, bike;
        bool falls, passable;
        int fx;
    };
    const Case cases[] = {
        {"MyCar", nullptr, PlayerMode::Car, 2.0f, 0, false, true, 0},
        {"MyCar", nullptr, PlayerMode::Car, 2.01f, 0, true, true, 2},
        {"MyCar", nullptr, PlayerMode::OnFoot, 9.0f, 0, false, false, 0},
        {"TrigFrente", nullptr, PlayerMode::Bike, 0, 4.0f, false, false, 0},
        {"TrigFrente", nullptr, PlayerMode::Bike, 0, 4.01f, true, false, 0},
        {"TrigFrente", nullptr, PlayerMode::OnFoot, 0, 6.0f, true, false, 0},
        {"Pit", "Finish", PlayerMode::OnFoot, 0, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode) + " car " + std::to_string(c.car) + " bike " +
                     std::to_string(c.bike));
        PedRig r(2);
        MovPlayer::movAct = c.mode;
        Car::acel = c.car;
        Bike::acel = c.bike;
        GameObject& g = r.standIn(c.name, c.tag);
        r.touch(g);
        EXPECT_EQ(r.fallen(), c.falls);
        EXPECT_EQ(r.p->bodyCol->isTrigger(), c.passable);
        EXPECT_EQ(r.fxMade, c.fx);
        if (c.falls) {
            EXPECT_FLOAT_EQ(r.nav().speed(), 0.2f);
            EXPECT_FLOAT_EQ(r.anim().getLayerWeight(1), 0.0f);
        }
        r.away(g);
        EXPECT_FALSE(r.p->bodyCol->isTrigger());
        if (c.falls) {
            r.w.seconds(3.15f);
            EXPECT_TRUE(r.fallen());
            r.w.seconds(0.1f);
            EXPECT_FALSE(r.fallen());
            EXPECT_FLOAT_EQ(r.nav().speed(), 1.7f);
            EXPECT_FLOAT_EQ(r.anim().getLayerWeight(1), 1.0f);
        }
    }
}

// The car's two effects appear once per fall, however often it touches before the pedestrian gets
// up; a second knock-down starts a second recovery, and the first one already ends the fall.
TEST(Pedestre, CarEffectsOncePerFallAndEachKnockDownItsOwnRecovery) {
    PedRig r(1);
    MovPlayer::movAct = PlayerMode::Car;
    Car::acel = 8;
    GameObject& car = r.standIn("MyCar");
    r.touch(car);
    r.away(car);
    r.w.seconds(1);
    r.touch(car);
    r.away(car);
    EXPECT_EQ(r.fxMade, 2);
    EXPECT_EQ(r.p->falls(), 2);
    r.w.seconds(2.3f);  // 3.2 s after the first
    EXPECT_FALSE(r.fallen());
    EXPECT_FLOAT_EQ(r.nav().speed(), 1.5f);
    r.w.seconds(1.5f);  // the second ends too
    EXPECT_FALSE(r.fallen());
    r.touch(car);
    EXPECT_EQ(r.fxMade, 4) << "a new fall makes its effects again";
}

// The stop volume (raised while paused) halts the pedestrian and hides it; nothing sets it walking
// inside, not the end of a fall nor its animator coming back on; leaving it walks on.
TEST(Pedestre, StandsStillInsideTheStopVolumeWhateverEndsMeanwhile) {
    PedRig r(2);
    GameObject& stop = r.standIn("ColStop");
    GameObject& pit = r.standIn("Pit", "Finish");
    r.w.seconds(0.5f);
    r.touch(pit);  // falls just before the pause
    r.away(pit);
    r.touch(stop);
    EXPECT_FLOAT_EQ(r.nav().speed(), 0);
    EXPECT_FLOAT_EQ(r.anim().getFloat("CloneV"), 0);
    EXPECT_FALSE(r.p->opti->enabled());
    EXPECT_TRUE(r.p->stopped());
    r.w.seconds(1);  // the agent's own braking
    const Vector3 held = r.where();
    r.w.seconds(3);  // the fall ends inside
    EXPECT_FALSE(r.fallen());
    EXPECT_FLOAT_EQ(r.nav().speed(), 0);
    EXPECT_FLOAT_EQ(r.anim().getFloat("CloneV"), 0);
    // Seen again with its animator off (as the pause view can make it).
    r.p->onBecameInvisible();
    EXPECT_FALSE(r.anim().enabled());
    r.p->onBecameVisible();
    EXPECT_TRUE(r.anim().enabled());
    r.w.seconds(3);
    EXPECT_FLOAT_EQ(r.nav().speed(), 0);
    EXPECT_LT((r.where() - held).magnitude(), 0.05f);
    r.away(stop);
    EXPECT_TRUE(r.p->opti->enabled());
    EXPECT_FLOAT_EQ(r.nav().speed(), 1.7f);
    r.w.seconds(1);
    EXPECT_GT((r.where() - held).magnitude(), 0.5f);
}

// Out of sight the animators stop; seen again they run and the pedestrian heads for its next point.
TEST(Pedestre, AnimatorsFollowVisibility) {
    PedRig r(2, 4);
    const int next = r.p->dest;
    r.p->onBecameInvisible();
    EXPECT_FALSE(r.anim().enabled());
    EXPECT_FALSE(r.p->headAnim->enabled());
    r.p->onBecameVisible();
    EXPECT_TRUE(r.anim().enabled());
    EXPECT_TRUE(r.p->headAnim->enabled());
    EXPECT_EQ(r.p->dest, next + 1);
    EXPECT_TRUE(r.nav().destination() == r.route[static_cast<std::size_t>(next)]->position());
    // Seen while the animator runs: the route point stays.
    r.p->onBecameVisible();
    EXPECT_EQ(r.p->dest, next + 1);
}

// Touching a route area just after an area change re-colours types 1..3: skin and the second clothing
// colour, and for type 2 the hair and the first clothing colour too; type 0 never changes.
TEST(Pedestre, RecoloursInRouteAreasByType) {
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        PedRig r(type);
        const Color skin = r.p->pele->color(), hair = r.p->cabe->color(), shirt = r.p->roupa[0]->color(),
                    trousers = r.p->roupa[1]->color();
        GameObject& a04 = r.standIn("A04");
        GameObject& a05 = r.standIn("A05");
        Save::arena = 5;
        r.touch(a04);
        r.w.seconds(0.7f);
        EXPECT_TRUE(r.p->pele->color() == skin) << "area 4 is no route area";
        r.touch(a05);
        r.w.seconds(0.7f);
        EXPECT_EQ(r.p->pele->color() == skin, type == 0);
        EXPECT_EQ(r.p->cabe->color() == hair, type != 2);
        EXPECT_EQ(r.p->roupa[0]->color() == shirt, type != 2);
        EXPECT_EQ(r.p->roupa[1]->color() == trousers, type == 0);
        EXPECT_FALSE(r.p->pele->color() == Color::black());
    }
    // Not after the signal is over, nor in the respawn wait.
    for (int arena : {0, -1}) {
        PedRig r(2);
        const Color skin = r.p->pele->color();
        Save::arena = arena;
        r.touch(r.standIn("A01"));
        r.w.seconds(0.7f);
        EXPECT_TRUE(r.p->pele->color() == skin);
    }
    PedRig r(2);
    const Color skin = r.p->pele->color();
    Save::arena = 1;
    MovPlayer::movAct = PlayerMode::RespawnWait;
    r.touch(r.standIn("A01"));
    r.w.seconds(0.7f);
    EXPECT_TRUE(r.p->pele->color() == skin);
}

// A fallen pedestrian lies down where it is seen, and stands up again.
TEST(Pedestre, AFallenFigureLiesDownAndGetsUp) {
    PedRig r(1);
    auto* pose = r.p->pedT->gameObject().getComponent<scenes::city::PedPose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_FALSE(pose->lying());
    GameObject& pit = r.standIn("Pit", "Finish");
    r.touch(pit);
    r.away(pit);
    r.w.seconds(1);
    EXPECT_TRUE(pose->lying());
    r.w.seconds(3);
    EXPECT_FALSE(pose->lying());
}
