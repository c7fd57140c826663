/*
 * Lets a NavMeshAgent walk through a simulated world and compares its transform with positions
 * worked out by hand, then checks NavMesh path finding itself. Agent tests build a Walker, give it
 * a destination and advance time in seconds or single frames. Grid tests first mark walkable
 * cells, either on the mesh held by the world's NavModule, which agents plan on, or on a
 * standalone NavMesh. The grid has to be marked before setDestination, because the corners are
 * read straight after that call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavModule.h"

using namespace engine;

namespace {

// Leaves y out because agents keep their own height: a walker at y 21 sent to (10, 0, 0) still
// counts as arrived.
float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Both pointers refer to objects made through the TestWorld, so a Walker must not be used after
// that world is gone.
struct Walker {
    GameObject* go;
    NavMeshAgent* agent;
};

// Speed 2 with acceleration 0 makes distance simply 2 units per second from the start, which the
// expected positions below rely on. Waking comes last, once the agent is configured.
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
    // 2.5 s at speed 2 covers 5 of the 10 units; the 0.05 tolerance is a little more than one
    // frame's step of 2 / 60 = 0.033.
    w.seconds(2.5f);
    EXPECT_NEAR(p.go->transform().position().x, 5, 0.05f);
    EXPECT_EQ(p.go->transform().position().y, 21.0f);
    EXPECT_NEAR(p.agent->remainingDistance(), 5, 0.05f);
    EXPECT_NEAR(p.go->transform().eulerAngles().y, 90, 1.0f) << "faces its way";
    // The last 5 units need 2.5 s, so the spare time would reveal an agent that runs past its goal
    // or swings around it.
    w.seconds(5);
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {10, 0, 0}), 0, 1e-3f) << "no overshoot";
    EXPECT_TRUE(p.agent->arrived());
}

TEST(NavMeshAgent, StopsAtStoppingDistanceAndHonoursIsStopped) {
    TestWorld w;
    Walker p = walker(w, {0, 0, 0});
    p.agent->setStoppingDistance(1.5f);
    p.agent->setDestination({0, 0, 6});
    // Stopped before a frame has run, so the position must stay exactly zero. The destination has
    // to survive the stop, as it is not set again after the release.
    p.agent->setIsStopped(true);
    w.seconds(1);
    EXPECT_EQ(p.go->transform().position(), Vector3::zero());
    p.agent->setIsStopped(false);
    w.seconds(5);
    // 6 - 1.5 = 4.5, reached after 2.25 s of the 5.
    EXPECT_NEAR(p.go->transform().position().z, 4.5f, 1e-3f);
}

TEST(NavMeshAgent, SteersAroundAnEnabledObstacleOnly) {
    // The second pass repeats the scene with the obstacle off, proving that the detour comes from
    // the obstacle alone.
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
        // 15 s frame by frame: the straight 20 units take 10 s, which leaves room for a detour,
        // and a brief pass through the obstacle would still be sampled.
        for (int i = 0; i < 60 * 15; ++i) {
            w.frames(1);
            const Vector3 at = p.go->transform().position();
            closest = std::min(closest, flatDistance(at, car.transform().position()));
            widest = std::max(widest, std::fabs(at.x));
        }
        EXPECT_NEAR(flatDistance(p.go->transform().position(), {0, 0, 20}), 0, 1e-2f) << "arrives either way";
        if (obstacleOn) {
            // About 1.41 + 0.5 = 1.91, less 0.05 of tolerance.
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
    // The second that follows must not pull the object back onto the path it had before it was
    // disabled.
    p.go->transform().setPosition({100, 0, 0});
    w.seconds(1);
    EXPECT_EQ(p.go->transform().position().x, 100.0f);
    p.agent->setEnabled(true);
    p.agent->setDestination({100, 0, 4});
    // 4 units take 2 s. An agent resuming from its old place near x 2 would still be far away
    // after 3 s.
    w.seconds(3);
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {100, 0, 4}), 0, 1e-3f);

    // Unlike walking, a warp also sets the height, and it drops the path, so the frames after it
    // must not move the object.
    p.agent->warp({5, 3, 5});
    EXPECT_FALSE(p.agent->hasPath());
    w.frames(5);
    EXPECT_EQ(p.go->transform().position(), (Vector3{5, 3, 5}));
}

// The walkable grid: an agent goes round what is not walkable, corner to corner, and arrives exactly.
// A block of buildings between two pavements: the way runs along the pavement and round the block's
// end, never over the block.
TEST(NavMesh, AgentsWalkRoundWhatIsNotWalkable) {
    TestWorld w;
    Walker p = walker(w, {0, 21, 0});
    NavMesh& mesh = w.runtime().module<NavModule>().mesh();
    mesh.setBounds({-20, -20}, {60, 60}, 1);
    // Order matters: the whole area is made walkable first and the block is cut out of it
    // afterwards. Swapped, the block would be overwritten.
    mesh.mark({-20, -20}, {60, 60}, true);
    mesh.mark({-10, 10}, {30, 20}, false);  // a long block across the direct way
    ASSERT_TRUE(p.agent->setDestination({0, 21, 30}));
    // Two turns round the block plus the destination; the start is not listed among the corners.
    ASSERT_GE(p.agent->corners().size(), 3u);
    EXPECT_TRUE(p.agent->corners().back() == Vector3(0, 21, 30));
    // Round the near end at x -10 the way is about 14.1 + 10 + 14.1 = 38.3, so 36 leaves some
    // slack.
    EXPECT_GT(p.agent->remainingDistance(), 36) << "the way round, not the 30 straight";
    for (int i = 0; i < 60 * 60 && !p.agent->arrived(); ++i) {
        w.frames(1);
        const Vector3 at = p.go->transform().position();
        ASSERT_TRUE(mesh.walkable(at)) << at.x << " " << at.z;
    }
    EXPECT_TRUE(p.agent->arrived());
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {0, 0, 30}), 0, 1e-3f);
    EXPECT_EQ(p.go->transform().position().y, 21.0f);
}

// Straight where the way is clear; an end just off the grid's walkable cells is joined from the
// nearest one; an end far off, or no connection, walks straight.
TEST(NavMesh, PathsSnapNearEndsAndFallBackToStraight) {
    NavMesh mesh;
    std::vector<Vector3> corners;
    EXPECT_FALSE(mesh.findPath({0, 0, 0}, {5, 0, 5}, corners)) << "no grid";
    // A failed search still yields the destination as a single corner, so a caller can walk
    // straight to it.
    ASSERT_EQ(corners.size(), 1u);
    mesh.setBounds({0, 0}, {40, 40}, 1);
    mesh.mark({0, 0}, {40, 10}, true);   // a pavement along x
    mesh.mark({0, 30}, {40, 40}, true);  // another, not connected
    EXPECT_TRUE(mesh.findPath({2, 0, 5}, {38, 0, 5}, corners));
    EXPECT_EQ(corners.size(), 1u) << "a clear way is straight";
    EXPECT_TRUE(mesh.findPath({2, 0, 5}, {20, 0, 12}, corners)) << "2 off the pavement";
    EXPECT_TRUE(corners.back() == Vector3(20, 0, 12));
    EXPECT_LT(corners[corners.size() - 2].z, 10.0f) << "joined from the pavement's edge";
    EXPECT_FALSE(mesh.findPath({2, 0, 5}, {20, 0, 20}, corners)) << "10 off";
    EXPECT_FALSE(mesh.findPath({2, 0, 5}, {20, 0, 35}, corners)) << "unconnected";
    // The list is replaced by each search, not appended to, so the corners of the earlier detour
    // are gone.
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_TRUE(corners[0] == Vector3(20, 0, 35));
}

// An agent put down elsewhere by hand while it walks a way plans again from where it stands.
TEST(NavMesh, AnAgentMovedByHandPlansItsWayAgain) {
    TestWorld w;
    Walker p = walker(w, {0, 0, 0});
    NavMesh& mesh = w.runtime().module<NavModule>().mesh();
    mesh.setBounds({-20, -20}, {60, 60}, 1);
    mesh.mark({-20, -20}, {60, 60}, true);
    mesh.mark({-10, 10}, {30, 20}, false);
    p.agent->setDestination({0, 0, 30});
    w.seconds(1);
    p.agent->setEnabled(false);
    p.go->transform().setPosition({0, 0, 25});  // past the block
    p.agent->setEnabled(true);
    // 5 units from z 25 take 2.5 s. Following the old corners back to the block's end at x -10
    // would take longer than the 3 s given.
    w.seconds(3);
    EXPECT_TRUE(p.agent->arrived());
    EXPECT_NEAR(flatDistance(p.go->transform().position(), {0, 0, 30}), 0, 1e-3f);
}
