#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"

using namespace engine;

// In the real city: a flying kite that touches a building costs 20 line strength, and the rod stops
// letting out for the 0.4 s of the hit, then goes on.
TEST(KiteBodyCity, SceneryHitCosts20AndFreezesTheRodFor0_4s) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    w.press("@MovPlayer::InventOn");
    w.frames(2);
    w.press("@Pipa::Retoma");  // the launch button
    w.frames(2);
    ASSERT_EQ(Eixo::ativo, 1);
    ASSERT_EQ(Pipa::deda, 1);
    w.down("@Eixo::vaiOn");
    w.seconds(3);
    Invent::hp = 60;  // what a worn line would have (the launch here skipped the inventory's restore)
    const int hp = Invent::hp;
    EXPECT_GT(Eixo::dist, 8) << "let out for 3 s";

    // A ledge appears at the kite's top edge, clear of the line.
    GameObject* kite = w.scene().findByName("MyFullDock");
    ASSERT_TRUE(kite);
    auto& wall = w.create("Ledge");
    wall.setTag(Tag("Concreto"));
    wall.transform().setPosition(kite->transform().position() + kite->transform().up() * 0.75f);
    wall.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
    w.awake();
    w.steps(1);
    ASSERT_TRUE(Pipa::hit);
    EXPECT_EQ(Invent::hp, hp - 20);
    const float d0 = Eixo::dist;
    w.steps(15);  // 0.3 s into the hit
    EXPECT_TRUE(Pipa::hit);
    EXPECT_LE(Eixo::dist, d0 + 0.09f) << "no letting out during the hit (the length reads one step late)";
    EXPECT_EQ(Pipa::deda, 1) << "a hit is not a loss";
    wall.setActive(false);
    w.steps(10);
    EXPECT_FALSE(Pipa::hit);
    // The hit dropped the held let-out; held again, the rod pays out line again.
    w.up("@Eixo::vaiOff");
    w.down("@Eixo::vaiOn");
    const float d1 = Eixo::dist;
    w.steps(25);
    EXPECT_GT(Eixo::dist, d1 + 1) << "letting out goes on after the hit";
    w.up("@Eixo::vaiOff");
}
