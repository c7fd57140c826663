/*
 * Drives a CharacterController around a small walled yard and checks where it ends up, its
 * grounded and side flags, and the events it causes. Each test builds its own Yard, then
 * alternates walk(), which calls move() once per frame, with direct writes to the player's
 * transform. The expected positions follow from speed times frames / 60 and the sizes of the
 * boxes.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace engine;

namespace {
// The ground's top is at y = 0 and its edges at 10 on x and z. The wall's near face is at x = 2.5,
// and the step is 0.2 high from z = -3.5 to -4.5. The player starts 0.05 above its resting height
// of about 1.
struct Yard {
    TestWorld w;
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    Yard() {
        auto& ground = w.create("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        addBox(ground, {20, 1, 20});
        auto& wall = w.create("Wall");
        wall.transform().setPosition({3, 1, 0});
        addBox(wall, {1, 4, 20});
        auto& step = w.create("Step");
        step.transform().setPosition({0, 0.1f, -4});
        addBox(step, {4, 0.2f, 1});
        player = &w.create("Player");
        player->transform().setPosition({0, 1.05f, 0});
        cc = &player->addComponent<CharacterController>();
        w.awake();
    }
    // One frame of walking at v with gravity, like the game's walking controller.
    void walk(Vector3 v, int frames) {
        for (int i = 0; i < frames; ++i) {
            // move() takes a displacement, hence the 1/60. The downward part is a constant speed,
            // about 0.16 units a frame, and does not build up.
            cc->move((v + Vector3{0, -9.81f, 0}) * (1.0f / 60));
            w.frames(1);
        }
    }
};
}  // namespace

TEST(PhysicsController, WalksIsGroundedAndSlidesAlongAWall) {
    Yard y;
    y.walk({0, 0, 2}, 30);
    EXPECT_TRUE(y.cc->isGrounded());
    EXPECT_NEAR(y.player->transform().position().z, 1, 0.05f);
    EXPECT_NEAR(y.player->transform().position().y, 1.0f, 0.03f);
    // Into the wall at 45 degrees: stopped in x at the wall face, still moving along it.
    y.walk({2, 0, 2}, 90);
    Vector3 p = y.player->transform().position();
    // Without the wall x would reach 3 (2 units/s for 1.5 s); the face at 2.5 less the 0.5 radius
    // stops it at 2.
    EXPECT_NEAR(p.x, 2.5f - 0.5f, 0.03f);
    EXPECT_GT(p.z, 3.5f);
    EXPECT_TRUE(y.cc->collisionFlags() & CollisionFlags::Sides);
}

TEST(PhysicsController, ClimbsAStepAndFallsOffTheEdge) {
    Yard y;
    // 150 frames at 2 units/s cover 5 units, enough to climb the step and come down behind it.
    y.walk({0, 0, -2}, 150);
    EXPECT_LT(y.player->transform().position().z, -4.5f);  // over the step
    EXPECT_TRUE(y.cc->isGrounded());
    y.player->transform().setPosition({0, 1.05f, 8});
    // From z = 8 this reaches about 11, past the ground's edge at 10, with frames left to fall.
    y.walk({0, 0, 3}, 60);
    EXPECT_FALSE(y.cc->isGrounded());
    EXPECT_LT(y.player->transform().position().y, 0);
}

TEST(PhysicsController, WrittenPositionSticksAndMinMoveDistanceIsKept) {
    Yard y;
    y.walk({0, 0, 0}, 5);
    y.player->transform().setPosition({-5, 1.05f, 5});
    // These steps run without a move(), so nothing may pull the player back to its old place or
    // let it sink from 1.05.
    y.w.steps(2);
    EXPECT_EQ(y.player->transform().position(), (Vector3{-5, 1.05f, 5}));
    y.walk({0, 0, 0}, 5);
    EXPECT_NEAR(y.player->transform().position().x, -5, 1e-4f);

    y.cc->setMinMoveDistance(1);
    EXPECT_EQ(y.cc->minMoveDistance(), 1.0f);
    y.cc->setMinMoveDistance(0.30000001f);
    EXPECT_EQ(y.cc->minMoveDistance(), 0.30000001f);
    Vector3 before = y.player->transform().position();
    // 0.2 is under the minimum of 0.3 and is dropped whole; 0.4 below is over it and is applied in
    // full.
    y.cc->move({0.2f, 0, 0});
    EXPECT_EQ(y.player->transform().position(), before);
    y.cc->move({0.4f, 0, 0});
    EXPECT_NEAR(y.player->transform().position().x, before.x + 0.4f, 1e-4f);
}

TEST(PhysicsController, ReportsTriggersAndDynamicContacts) {
    Yard y;
    std::vector<std::string> log;
    auto& zone = y.w.create("Zone");
    zone.transform().setPosition({0, 1, 2});
    addBox(zone, {2, 2, 1}, true);
    zone.addComponent<EventLog>(&log);
    auto& crate = y.w.create("Crate");
    crate.transform().setPosition({-2, 0.5f, 0});
    crate.addComponent<Rigidbody>();
    addBox(crate, {1, 1, 1});
    crate.addComponent<EventLog>(&log);
    // The zone and crate were added after the Yard constructor had already called awake().
    y.w.awake();
    y.walk({0, 0, 2}, 120);
    EXPECT_EQ(count(log, "Zone enter Player"), 1);
    EXPECT_EQ(count(log, "Zone exit Player"), 1);
    // The crate's side is at x = -1.5, just where a radius of 0.5 around x = -1 reaches.
    y.player->transform().setPosition({-1.0f, 1.05f, 0});
    y.w.steps(2);
    EXPECT_EQ(count(log, "Crate hit Player"), 1);
}
