#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;

namespace {

float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Walker {
    GameObject* go;
    NavMeshAgent* agent;
};

Walker walker(TestWorld& w, const Vector3& at) {
    GameObject& g = w.create("Pedestre");
    g.transform().setPosition(at);
    auto& a = g.addComponent<NavMeshAgent>();
    a.setSpeed(2);
    a.setAcceleration(0);
    w.awake();
    return {&g, &a};
}

}  // namespace

TEST(NavMeshAgent, WalksStraightToItsDestinationKeepingItsHeight) {
    TestWorld w;
    Walker p = walker(w, {0, 21, 0});
    ASSERT_TRUE(p.agent->setDestination({10, 0, 0}));
    EXPECT_TRUE(p.agent->hasPath());
    EXPECT_NEAR(p.agent->remainingDistance(), 10, 1e-4f);
    w.seconds(2.5f);
    EXPECT_NEAR(p.go->transform().position().x, 5, 0.05f);
    EXPECT_EQ(p.go->transform().position().y, 21.0f);
    EXPECT_NEAR(p.agent->remainingDistance(), 5, 0.05f);
    EXPECT_NEAR(p.go->transform().eulerAngles().y, 90, 1.0f) << "faces its way";
    w.seconds(5);
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {10, 0, 0}), 0, 1e-3f) << "no overshoot";
    EXPECT_TRUE(p.agent->arrived());
}

TEST(NavMeshAgent, StopsAtStoppingDistanceAndHonoursIsStopped) {
    TestWorld w;
    Walker p = walker(w, {0, 0, 0});
    p.agent->setStoppingDistance(1.5f);
    p.agent->setDestination({0, 0, 6});
    p.agent->setIsStopped(true);
    w.seconds(1);
    EXPECT_EQ(p.go->transform().position(), Vector3::zero());
    p.agent->setIsStopped(false);
    w.seconds(5);
    EXPECT_NEAR(p.go->transform().position().z, 4.5f, 1e-3f);
}

TEST(NavMeshAgent, SteersAroundAnEnabledObstacleOnly) {
    for (bool obstacleOn : {true, false}) {
        TestWorld w;
        Walker p = walker(w, {0, 0, 0});
        GameObject& car = w.create("MyCar");
        car.transform().setPosition({0, 0, 10});
        auto& obst = car.addComponent<NavMeshObstacle>();
        obst.setShape(NavObstacleShape::Box);
        obst.setSize({2, 1, 2});  // footprint radius ~1.41, plus the agent's 0.5
        obst.setEnabled(obstacleOn);
        w.awake();
        p.agent->setDestination({0, 0, 20});
        float closest = 1e9f, widest = 0;
        for (int i = 0; i < 60 * 15; ++i) {
            w.frames(1);
            const Vector3 at = p.go->transform().position();
            closest = std::min(closest, flatDistance(at, car.transform().position()));
            widest = std::max(widest, std::fabs(at.x));
        }
        EXPECT_NEAR(flatDistance(p.go->transform().position(), {0, 0, 20}), 0, 1e-2f) << "arrives either way";
        if (obstacleOn) {
            EXPECT_GE(closest, obst.footprintRadius() + p.agent->radius() - 0.05f) << "never walks through it";
            EXPECT_LT(widest, 5.0f) << "a detour, not a wander";
        } else {
            EXPECT_LT(closest, 0.1f);
        }
    }
}

TEST(NavMeshAgent, DisabledMovedAndReenabledStartsFromTheNewPlace) {
    TestWorld w;
    Walker p = walker(w, {0, 0, 0});
    p.agent->setDestination({10, 0, 0});
    w.seconds(1);
    p.agent->setEnabled(false);
    EXPECT_FALSE(p.agent->setDestination({0, 0, 0})) << "ignored while disabled";
    p.go->transform().setPosition({100, 0, 0});
    w.seconds(1);
    EXPECT_EQ(p.go->transform().position().x, 100.0f);
    p.agent->setEnabled(true);
    p.agent->setDestination({100, 0, 4});
    w.seconds(3);
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {100, 0, 4}), 0, 1e-3f);

    p.agent->warp({5, 3, 5});
    EXPECT_FALSE(p.agent->hasPath());
    w.frames(5);
    EXPECT_EQ(p.go->transform().position(), (Vector3{5, 3, 5}));
}
