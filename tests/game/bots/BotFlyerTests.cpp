// The bot flyer: knock-down by the player's vehicles, car-hit effects, re-colour on "Bonus" objects,
// and InvStart, driven by real contacts in the physics world.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotFlyer.h"
#include "game/vehicles/Bike.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The flyer is wired by hand in the constructor, so tests call w.awake() only after building the
// rig and making any extra wiring of their own. The effect templates capture this rig's address,
// so the rig must stay in place while they can still run.
struct FlyerRig {
    TestWorld& w;
    int id;
    GameObject& flyer;
    engine::BoxCollider& col;
    engine::Animator& anim;
    BotFlyer& fl;
    // Black marks a material as not yet re-coloured; the tests detect a re-colour by comparing
    // with it.
    engine::MaterialRef skin = engine::Material::create("Skin", Color::black());
    engine::MaterialRef hair = engine::Material::create("Hair", Color::black());
    engine::MaterialRef cl0 = engine::Material::create("Cl0", Color::black());
    engine::MaterialRef cl1 = engine::Material::create("Cl1", Color::black());
    int effects = 0;

    FlyerRig(TestWorld& world, int botId)
        : w(world),
          id(botId),
          flyer(w.create("Flyer")),
          col(flyer.addComponent<engine::BoxCollider>()),
          anim(flyer.addComponent<engine::Animator>()),
          fl(flyer.addComponent<BotFlyer>(botId)) {
        // With gravity off and the flyer kinematic, a contact depends only on where hit() places
        // the other body.
        engine::Physics::setGravity({0, 0, 0});
        flyer.addComponent<engine::Rigidbody>().setIsKinematic(true);
        col.setSize({1, 2, 1});
        fl.anim = &anim;
        fl.botCol = &col;
        fl.pele = skin;
        fl.cabe = hair;
        fl.roupa = {cl0, cl1};
        // One loop fills three palettes of different lengths: 7 skin, 5 hair and 13 clothes
        // colours. Only green varies, from 0 at k = 0 to 12/13 at k = 12.
        for (int k = 0; k < 13; ++k) {
            const Color c{1, static_cast<float>(k) / 13.0f, 1, 1};  // never black
            if (k < 7) fl.corPele.push_back(c);
            if (k < 5) fl.corCabe.push_back(c);
            fl.corRoupa.push_back(c);
        }
        // Each instantiation raises the counter, so effects counts objects made, not knock-downs:
        // one knock-down using both templates adds 2.
        auto fx = [this](const char* name) {
            return engine::Template(name, [this, name](engine::Scene& s) -> GameObject& {
                ++effects;
                return s.create(name);
            });
        };
        fl.fx = {fx("FxA"), fx("FxB")};
        // Start state with the kite in hand. The board is looked up by bot id outside the rig, so
        // tests can override these values after construction.
        bb(id).ativo = 1;
        bb(id).deda = 1;
    }
    // A dynamic body of that name and tag, placed so it touches the flyer at the next step.
    GameObject& hit(const char* name, const char* tag = nullptr) {
        GameObject& v = w.create(name);
        if (tag) v.setTag(engine::Tag(tag));
        // The box is 1 wide, so it spans x 0.4 to 1.4 and overlaps a flyer at the origin, which
        // reaches 0.5, by 0.1.
        v.transform().setPosition({0.9f, 0, 0});
        v.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
        v.addComponent<engine::Rigidbody>().setUseGravity(false);
        w.awake();
        return v;
    }
    bool down() const { return anim.getInteger(BotFlyer::kAct) == 1; }
};

TEST(BotFlyer, KnockDownByBicycleSpeedAndByCar) {
    struct Case {
        const char* name;
        float acel;
        bool down;
    };
    // 4.0 and 4.01 pin the bicycle limit as exclusive. MyCar knocks down even at 0, while SomeCar
    // does not at 30, so the name decides before the speed.
    for (Case c : {Case{"MyBike", 4.0f, false}, Case{"MyBike", 4.01f, true}, Case{"MyBike", 12, true},
                   Case{"MyCar", 0, true}, Case{"SomeCar", 30, false}}) {
        TestWorld w;
        FlyerRig r(w, 2);
        w.awake();
        Bike::acel = c.acel;
        r.hit(c.name);
        w.steps(2);
        EXPECT_EQ(r.down(), c.down) << c.name << " " << c.acel;
        EXPECT_EQ(r.col.enabled(), !c.down);
        EXPECT_EQ(bb(2).deda, c.down ? -1 : 1);
        EXPECT_EQ(bb(2).cutLin, c.down ? 1 : 0);
    }
}

TEST(BotFlyer, KnockDownWithoutAKiteInHandOnlyFallsAndStandsUpAfter3_2Seconds) {
    TestWorld w;
    FlyerRig r(w, 4);
    w.awake();
    // Overrides the rig's start state: the kite is already lost and cutLin is 0, so a second cut
    // would show up below.
    bb(4).ativo = 0;
    bb(4).deda = -1;
    bb(4).cutLin = 0;
    GameObject& car = r.hit("MyCar");
    w.steps(2);
    EXPECT_TRUE(r.down());
    car.transform().setPosition({30, 0, 0});  // a car still there would knock it down again
    EXPECT_EQ(bb(4).deda, -1);
    EXPECT_EQ(bb(4).cutLin, 0);
    // The two steps above take 0.04 s, so the checks fall at about 3.14 s and 3.34 s, on either
    // side of the 3.2 s mark.
    w.seconds(3.1f);
    EXPECT_TRUE(r.down());
    w.seconds(0.2f);
    EXPECT_FALSE(r.down());
    EXPECT_TRUE(r.col.enabled());
}

TEST(BotFlyer, CarHitEffectsOncePerKnockDownForBots1To8) {
    for (int id : {1, 5, 8, 9, 10}) {
        TestWorld w;
        FlyerRig r(w, id);
        w.awake();
        GameObject& car = r.hit("MyCar");
        // The car still overlaps during the second step, yet the count must stay at one set of
        // effects.
        w.steps(2);
        const int expected = id <= 8 ? 2 : 0;
        EXPECT_EQ(r.effects, expected) << id;
        // Back on its feet, the next car contact makes them again.
        car.transform().setPosition({30, 0, 0});
        // Longer than the 3.2 s fall, so the collider is enabled again and can register the
        // returning car.
        w.seconds(3.4f);
        EXPECT_FALSE(r.down());
        car.transform().setPosition({0.9f, 0, 0});
        w.steps(2);
        EXPECT_TRUE(r.down());
        EXPECT_EQ(r.effects, 2 * expected) << id;
    }
}

// Which materials a "Bonus" contact re-colours, per bot, and when (0.2 s apart, missing steps skipped
// with their pause).
TEST(BotFlyer, BonusReColourStepsPerBot) {
    struct Case {
        int id;
        bool skin, hair, cl0, cl1;
    };
    const Case cases[] = {
        {1, true, true, true, true},     {2, true, true, true, false},    {3, true, true, true, false},
        {4, true, true, true, true},     {5, true, false, true, false},   {6, false, false, false, false},
        {7, false, false, false, false}, {9, false, false, false, false}, {10, false, false, false, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        FlyerRig r(w, c.id);
        w.awake();
        r.hit("Coin", "Bonus");
        w.steps(2);
        const Color black = Color::black();
        EXPECT_EQ(r.skin->color() != black, c.skin) << c.id;
        EXPECT_EQ(r.hair->color(), black);  // the second step waits 0.2 s
        EXPECT_EQ(r.cl0->color(), black);
        // Three pauses of 0.2 s end by about 0.6 s, so even the four-step sequence of bots 1 and 4
        // is finished here.
        w.seconds(1.0f);
        EXPECT_EQ(r.skin->color() != black, c.skin) << c.id;
        EXPECT_EQ(r.hair->color() != black, c.hair) << c.id;
        EXPECT_EQ(r.cl0->color() != black, c.cl0) << c.id;
        EXPECT_EQ(r.cl1->color() != black, c.cl1) << c.id;
        EXPECT_FALSE(r.down());  // a bonus is no knock-down
    }
}

// Bot 5 has no hair step, and that step's pause goes with it: the clothes change at 0.2 s instead
// of 0.4 s.
TEST(BotFlyer, Bot5ReColoursItsClothes0_2SecondsAfterItsSkin) {
    TestWorld w;
    FlyerRig r(w, 5);
    w.awake();
    r.hit("Coin", "Bonus");
    w.steps(2);
    EXPECT_NE(r.skin->color(), Color::black());
    // With the two steps before it this reaches 0.19 s, just short of the change; the next wait
    // reaches 0.29 s.
    w.seconds(0.15f);
    EXPECT_EQ(r.cl0->color(), Color::black());
    w.seconds(0.1f);
    EXPECT_NE(r.cl0->color(), Color::black());
}

TEST(BotFlyer, InvStartWakesTheFourComponentsOfBots6_8_10Only) {
    for (int id : {1, 6, 8, 9, 10}) {
        TestWorld w;
        FlyerRig r(w, id);
        GameObject& holder = w.create("Holder");
        std::array<engine::Component*, 4> comps{&holder.addComponent<engine::BoxCollider>(),
                                                &holder.addComponent<engine::SphereCollider>(),
                                                &holder.addComponent<engine::CapsuleCollider>(),
                                                &holder.addComponent<engine::Animator>()};
        // Disabled first, so that bots 1 and 9 also prove that neither awake nor InvStart enables
        // the components for them.
        for (auto* c : comps) c->setEnabled(false);
        r.fl.botMono = comps;
        w.awake();
        r.fl.InvStart();
        const bool gated = id == 6 || id == 8 || id == 10;
        for (auto* c : comps) EXPECT_EQ(c->enabled(), gated) << id;
    }
}

}  // namespace
