#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

TEST(PhysicsTriggers, KinematicTriggerPassingStaticBoxEntersOnceAndExitsOnce) {
    TestWorld w;
    std::vector<std::string> log;
    auto& wall = w.create("Wall");
    addBox(wall, {1, 4, 4});
    wall.addComponent<EventLog>(&log);
    auto& probe = w.create("Probe");
    probe.transform().setPosition({-3, 0, 0});
    addKinematic(probe);
    addBox(probe, {0.5f, 0.5f, 0.5f}, true);
    probe.addComponent<EventLog>(&log);
    w.awake();
    for (int i = 0; i < 60; ++i) {
        probe.transform().setPosition({-3 + i * 0.1f, 0, 0});
        w.steps(1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Wall enter Probe", "Probe enter Wall", "Wall exit Probe",
                                             "Probe exit Wall"}));
}

// Which pairs report: a trigger needs a body or a controller on one side, solid pairs a dynamic body.
TEST(PhysicsTriggers, ReportingRuleTable) {
    enum Kind { Static, StaticTrigger, KinematicTrigger, KinematicSolid, DynamicSolid, Controller };
    struct Row {
        Kind a, b;
        const char* expectA;  // first event A receives, or "" for none
    };
    const Row rows[] = {
        {KinematicTrigger, Static, "A enter B"},
        {StaticTrigger, Static, ""},
        {StaticTrigger, StaticTrigger, ""},
        {KinematicTrigger, StaticTrigger, "A enter B"},
        {KinematicTrigger, KinematicTrigger, "A enter B"},
        {KinematicSolid, Static, ""},
        {KinematicSolid, KinematicSolid, ""},
        {DynamicSolid, Static, "A hit B"},
        {DynamicSolid, KinematicSolid, "A hit B"},
        {StaticTrigger, Controller, "A enter B"},
        {StaticTrigger, DynamicSolid, "A enter B"},
    };
    for (const Row& r : rows) {
        TestWorld w;
        std::vector<std::string> log;
        auto make = [&](const char* name, Kind k, float x) {
            auto& g = w.create(name);
            g.transform().setPosition({x, 0, 0});
            if (k == Controller) {
                g.addComponent<CharacterController>();
            } else {
                if (k == KinematicTrigger || k == KinematicSolid) addKinematic(g);
                if (k == DynamicSolid) g.addComponent<Rigidbody>().setUseGravity(false);
                addBox(g, {1, 1, 1}, k == StaticTrigger || k == KinematicTrigger);
            }
            g.addComponent<EventLog>(&log);
        };
        make("A", r.a, 0);
        make("B", r.b, 0.8f);
        w.awake();
        w.steps(3);
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        if (*r.expectA) {
            EXPECT_EQ(count(log, r.expectA), 1);
        } else {
            EXPECT_TRUE(log.empty()) << log.front();
        }
    }
}

// Switching a collider off and on (in any way, even within one frame) restarts its pairs silently.
TEST(PhysicsTriggers, FreshEnterAfterDisableDeactivateOrResize) {
    struct Row {
        const char* name;
        std::function<void(GameObject& probe, BoxCollider& box)> off, on;
        bool sameFrame;
    };
    const Row rows[] = {
        {"disable", [](GameObject&, BoxCollider& b) { b.setEnabled(false); },
         [](GameObject&, BoxCollider& b) { b.setEnabled(true); }, false},
        {"disable same frame", [](GameObject&, BoxCollider& b) { b.setEnabled(false); },
         [](GameObject&, BoxCollider& b) { b.setEnabled(true); }, true},
        {"deactivate", [](GameObject& g, BoxCollider&) { g.setActive(false); },
         [](GameObject& g, BoxCollider&) { g.setActive(true); }, false},
        {"resize", [](GameObject&, BoxCollider& b) { b.setSize({0.6f, 0.6f, 0.6f}); },
         [](GameObject&, BoxCollider& b) { b.setSize({0.7f, 0.7f, 0.7f}); }, true},
        {"recenter", [](GameObject&, BoxCollider& b) { b.setCenter({0.01f, 0, 0}); },
         [](GameObject&, BoxCollider&) {}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestWorld w;
        std::vector<std::string> log;
        auto& zone = w.create("Zone");
        addBox(zone, {3, 3, 3}, true);
        zone.addComponent<EventLog>(&log);
        auto& probe = w.create("Probe");
        addKinematic(probe);
        auto& box = addBox(probe, {0.5f, 0.5f, 0.5f});
        w.awake();
        w.steps(2);
        ASSERT_EQ(log, std::vector<std::string>{"Zone enter Probe"});
        r.off(probe, box);
        if (!r.sameFrame) w.steps(2);
        r.on(probe, box);
        w.steps(2);
        EXPECT_EQ(count(log, "Zone enter Probe"), 2);
        EXPECT_EQ(count(log, "Zone exit Probe"), 0);
    }
}

TEST(PhysicsTriggers, DisabledBehaviourAndCompoundBodyObjectReceive) {
    TestWorld w;
    std::vector<std::string> log;
    auto& zone = w.create("Zone");
    addBox(zone, {2, 2, 2}, true);
    zone.addComponent<EventLog>(&log).setEnabled(false);
    auto& kite = w.create("Kite");
    addKinematic(kite);
    kite.addComponent<EventLog>(&log);
    auto& tail = w.create("Tail", &kite);
    tail.transform().setLocalPosition({10, 0, 0});
    addBox(tail, {0.5f, 0.5f, 0.5f});
    tail.addComponent<EventLog>(&log);
    w.awake();
    w.steps(1);
    EXPECT_TRUE(log.empty());
    kite.transform().setPosition({-10, 0, 0});
    w.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Tail", "Tail enter Zone", "Kite enter Zone"}));
}

// Three colliders of one body entering one volume in one step: three pairs, in creation order,
// both to each collider's object and to the body's object.
TEST(PhysicsTriggers, SeveralCollidersOfOneBodyGiveOneEventPerPairInOrder) {
    TestWorld w;
    std::vector<std::string> log;
    auto& line = w.create("Line");
    line.transform().setPosition({0, 10, 0});
    addKinematic(line);
    line.addComponent<EventLog>(&log);
    for (int i = 0; i < 3; ++i) {
        auto& seg = w.create("Seg" + std::to_string(i), &line);
        seg.transform().setLocalPosition({i * 0.4f, 0, 0});
        addBox(seg, {0.3f, 0.3f, 0.3f}, true);
    }
    auto& zone = w.create("Zone");
    addBox(zone, {4, 1, 1}, true);
    zone.addComponent<EventLog>(&log);
    w.awake();
    w.steps(1);
    line.transform().setPosition({0, 0, 0});
    w.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Line enter Zone", "Zone enter Seg0", "Line enter Zone",
                                             "Zone enter Seg1", "Line enter Zone", "Zone enter Seg2"}));
    w.steps(3);
    EXPECT_EQ(log.size(), 6u);
}

// A small collider on a clock arm turning 360 degrees per second of game time enters a volume on
// the dial exactly once per turn, whatever the frame rate and time scale.
namespace {
class ClockArm : public Behaviour {
public:
    void update() override { transform().rotate({0, 0, 1}, 360.0f * Time::deltaTime()); }
};
}  // namespace

TEST(PhysicsTriggers, ClockArmTicksOncePerTurn) {
    struct Row {
        float frame;
        float scale;
    };
    const Row rows[] = {{1.0f / 60, 1}, {1.0f / 60, 0.4f}, {1.0f / 3, 1}, {1.0f / 7, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << r.frame << " scale " << r.scale);
        TestWorld w;
        Time::setTimeScale(r.scale);
        std::vector<std::string> log;
        auto& dial = w.create("Dial");
        auto& zone = w.create("Listener", &dial);
        zone.transform().setLocalPosition({0, -5, 0});
        addBox(zone, {0.4f, 0.4f, 0.4f}, true);
        zone.addComponent<EventLog>(&log);
        auto& arm = w.create("Arm");
        arm.addComponent<ClockArm>();
        addKinematic(arm);
        auto& tip = w.create("ClockUni", &arm);
        tip.transform().setLocalPosition({0, 5, 0});
        auto& c = addBox(tip, {0.2f, 0.2f, 0.2f}, true);
        c.setSweptMotion(true);
        w.awake();
        const int turns = 5;
        w.seconds(turns / r.scale + 0.01f, r.frame);
        EXPECT_EQ(count(log, "Listener enter ClockUni"), turns);
        EXPECT_EQ(count(log, "Listener exit ClockUni"), turns);
    }
}

TEST(PhysicsTriggers, TriggerEventsArriveWithBodiesOnTheSameHierarchy) {
    // The feet touch the player's own sensor; only colliders of one body never pair.
    TestWorld w;
    std::vector<std::string> log;
    auto& player = w.create("Player");
    player.addComponent<CharacterController>();
    auto& sensor = w.create("Sensor", &player);
    addBox(sensor, {1, 1, 1}, true);
    sensor.addComponent<EventLog>(&log);
    auto& body = w.create("Body");
    addKinematic(body);
    auto& a = w.create("A", &body);
    addBox(a, {1, 1, 1}, true);
    auto& b = w.create("B", &body);
    addBox(b, {1, 1, 1}, true);
    b.addComponent<EventLog>(&log);
    body.transform().setPosition({20, 0, 0});
    w.awake();
    w.steps(2);
    EXPECT_EQ(log, std::vector<std::string>{"Sensor enter Player"});
}

// A static trigger that moves every step (a volume riding on a kite) is tested on its own rather than
// through the static grid, and goes back into the grid once it has stood still: the movers it passes
// enter and exit once each, and a long stop in between ends no pair.
TEST(PhysicsTriggers, MovingStaticTriggerMeetsMoversWhileMovingAndAfterItStops) {
    TestWorld w;
    std::vector<std::string> log;
    auto& zone = w.create("Zone");
    addBox(zone, {1, 1, 1}, true);
    zone.addComponent<EventLog>(&log);
    for (int k = 0; k < 3; ++k) {
        auto& m = w.create("M" + std::to_string(k));
        m.transform().setPosition({10.0f * static_cast<float>(k), 0, 0});
        addKinematic(m);
        addBox(m, {1, 1, 1});
    }
    zone.transform().setPosition({-5, 0, 0});
    w.awake();
    auto sweepTo = [&](float from, float to) {
        for (float x = from; x <= to + 1e-3f; x += 0.25f) {
            zone.transform().setPosition({x, 0, 0});
            w.steps(1);
        }
    };
    sweepTo(-5, 20);  // through M0 and M1, onto M2
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter M0", "Zone exit M0", "Zone enter M1", "Zone exit M1",
                                             "Zone enter M2"}));
    w.steps(200);  // four seconds still: back in the grid, still touching M2
    EXPECT_EQ(log.size(), 5u);
    sweepTo(20, 30);
    sweepTo(-5, -5);  // a jump back over all of them
    w.steps(1);
    EXPECT_EQ(count(log, "Zone exit M2"), 1);
    EXPECT_EQ(log.size(), 6u);
    sweepTo(-5, 10);  // and through M0 onto M1 again, from the grid
    EXPECT_EQ(count(log, "Zone enter M0"), 2);
    EXPECT_EQ(count(log, "Zone enter M1"), 2);
}

// Many bodies in a row along each axis, each one touching its neighbours only: every neighbouring pair
// enters, whichever axis the bodies spread along, and no other pair does.
TEST(PhysicsTriggers, RowsOfBodiesPairWithTheirNeighboursAlongEveryAxis) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(testing::Message() << "axis " << axis);
        TestWorld w;
        std::vector<std::string> log;
        constexpr int kBodies = 40;
        for (int k = 0; k < kBodies; ++k) {
            auto& g = w.create("B" + std::to_string(k));
            Vector3 p{};
            p[axis] = static_cast<float>(k);
            p[(axis + 1) % 3] = 0.01f * static_cast<float>(k % 3);  // not quite in line
            g.transform().setPosition(p);
            addKinematic(g);
            addBox(g, {1.2f, 1.2f, 1.2f}, true);
            g.addComponent<EventLog>(&log);
        }
        w.awake();
        w.steps(1);
        EXPECT_EQ(log.size(), 2u * (kBodies - 1));
        for (int k = 0; k + 1 < kBodies; ++k)
            EXPECT_EQ(count(log, "B" + std::to_string(k) + " enter B" + std::to_string(k + 1)), 1) << k;
    }
}

// The solid parts of a dynamic body meet the moving triggers they fall through, however many parts
// the body has (few test every mover, many use a grid of the movers).
TEST(PhysicsTriggers, EveryPartOfADynamicBodyEntersAMovingTrigger) {
    for (int parts : {1, 5, 24}) {
        SCOPED_TRACE(testing::Message() << parts << " parts");
        TestWorld w;
        std::vector<std::string> log;
        auto& zone = w.create("Zone");
        addKinematic(zone);
        addBox(zone, {40, 2, 4}, true);
        zone.addComponent<EventLog>(&log);
        for (int k = 0; k < 30; ++k) {  // other movers around it
            auto& m = w.create("Other");
            m.transform().setPosition({static_cast<float>(k) * 3 - 45, 10, 10});
            addKinematic(m);
            addBox(m, {1, 1, 1}, true);
        }
        auto& body = w.create("Body");
        body.transform().setPosition({0, 4, 0});
        body.addComponent<Rigidbody>();
        for (int k = 0; k < parts; ++k) {
            auto& p = w.create("Part", &body);
            p.transform().setLocalPosition({static_cast<float>(k) * 1.5f - static_cast<float>(parts) * 0.75f, 0, 0});
            addBox(p, {1, 1, 1});
        }
        w.awake();
        w.seconds(1.5f);
        EXPECT_EQ(count(log, "Zone enter Part"), parts);
    }
}

// A collider whose parent is scaled step by step (a line stretched to its kite) keeps its shape up to
// date in both worlds: it reaches a wall at the step its size says, and a ray finds its end there.
TEST(PhysicsTriggers, ScaledColliderReachesAsItsScaleSays) {
    TestWorld w;
    std::vector<std::string> log;
    auto& wall = w.create("Wall");
    wall.transform().setPosition({3, 0, 0});
    addBox(wall, {1, 4, 4});
    wall.addComponent<EventLog>(&log);
    auto& line = w.create("Line");
    addKinematic(line);
    auto& seg = w.create("Segment", &line);
    auto& box = addBox(seg, {1, 0.2f, 0.2f}, true);
    w.awake();
    for (int s = 1; s <= 4; ++s) {
        line.transform().setLocalScale({static_cast<float>(s), 1, 1});  // reaches x = -s / 2 .. s / 2
        w.steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({-10, 0, 0}, {1, 0, 0}, 20, hit, Physics::AllLayers, true));
        EXPECT_EQ(hit.collider, &box);
        EXPECT_NEAR(hit.point.x, -0.5f * static_cast<float>(s), 0.01f) << s;  // Bullet's ray test is this close
    }
    EXPECT_TRUE(log.empty());
    line.transform().setLocalScale({5.2f, 1, 1});
    w.steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Wall enter Segment"});
}
