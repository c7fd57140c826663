// The props in the real city: the coins of every area pay through the player's reach, the map limit
// shows its pop-up on the HUD, and map 1's gated street opens each gate from its entrance.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/session/Menu.h"
#include "game/world/Locked.h"
#include "game/world/Portoes.h"
#include "game/world/RandBonus.h"

namespace {

engine::GameObject& player(engine::Scene& s) {
    engine::GameObject* p = s.findByName("Player");
    EXPECT_NE(p, nullptr);
    return *p;
}

}  // namespace

// Three coins in each of the twelve areas; walking into one pays 1 and it goes.
TEST(CityProps, EveryAreaHasCoinsThatPayThroughTheReach) {
    for (const char* map : {"DedaW01", "DedaStage02"}) {
        SCOPED_TRACE(map);
        TestWorld w(1);
        ASSERT_TRUE(w.loadScene(map));
        w.seconds(1);
        EXPECT_EQ(w.scene().findComponents<RandBonus>().size(), 36u);
        engine::GameObject* coin = w.scene().findByName("Coin022");
        ASSERT_NE(coin, nullptr);
        const float before = Menu::din;
        const engine::Vector3 at = coin->transform().position();
        player(w.scene()).transform().setPosition(engine::Vector3{at.x, player(w.scene()).transform().position().y, at.z});
        w.seconds(0.5f);
        EXPECT_FLOAT_EQ(Menu::din, before + 1);
        EXPECT_EQ(w.scene().findByName("Coin022"), nullptr);
    }
}

// Crossing a map limit puts the pop-up on a canvas, with its note in the language of the moment.
TEST(CityProps, TheMapLimitShowsTheLockedNoteOnTheHud) {
    TestWorld w(1);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    GamePlay::ling = 1;
    engine::GameObject* limit = w.scene().findByName("LmtTrig01");
    ASSERT_NE(limit, nullptr);
    engine::Transform& p = player(w.scene()).transform();
    p.setPosition(engine::Vector3{limit->transform().position().x, p.position().y, 512});
    w.seconds(0.3f);
    const auto popups = w.scene().findComponents<Locked>();
    ASSERT_EQ(popups.size(), 1u);
    engine::GameObject& pop = popups.front()->gameObject();
    bool onCanvas = false;
    for (engine::Transform* t = pop.transform().parent(); t; t = t->parent())
        onCanvas = onCanvas || t->gameObject().getComponent<engine::ui::Canvas>() != nullptr;
    EXPECT_TRUE(onCanvas);
    engine::GameObject* note = w.scene().findByName("LimitPopupText");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getComponent<engine::ui::Text>()->text(), "Area not yet released");
    w.seconds(2);
    EXPECT_TRUE(w.scene().findComponents<Locked>().empty());
    GamePlay::ling = 0;
}

// Map 1's gated street: the layout's gates are the gates component's, and standing in an entrance
// slides its gate open while the player is inside "Gates"; leaving the zone shuts them all.
TEST(CityProps, AGateOfTheGatedStreetOpensFromItsEntrance) {
    TestWorld w(1);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    const auto all = w.scene().findComponents<Portoes>();
    ASSERT_EQ(all.size(), 1u);
    Portoes& p = *all.front();
    for (int g = 1; g <= Portoes::kGates; ++g) ASSERT_NE(p.gt[static_cast<std::size_t>(g)], nullptr) << g;
    EXPECT_FLOAT_EQ(p.gt[1]->position().z, Portoes::slides()[1].closed);
    engine::GameObject* ent = w.scene().findByName("Ent01");
    ASSERT_NE(ent, nullptr);
    engine::Transform& body = player(w.scene()).transform();
    const engine::Vector3 start = body.position();
    body.setPosition(engine::Vector3{201, start.y, ent->transform().position().z});
    w.seconds(3);
    EXPECT_TRUE(p.enabled());
    EXPECT_EQ(p.entrance(), 1);
    EXPECT_LT(p.gt[1]->position().z, Portoes::slides()[1].closed - 5);
    body.setPosition(start);
    w.seconds(0.5f);
    EXPECT_FALSE(p.enabled());
    EXPECT_FLOAT_EQ(p.gt[1]->position().z, Portoes::slides()[1].closed);
}

// The second map has the component but no gates.
TEST(CityProps, TheSecondMapHasNoGates) {
    TestWorld w(1);
    ASSERT_TRUE(w.loadScene("DedaStage02"));
    w.seconds(0.5f);
    const auto all = w.scene().findComponents<Portoes>();
    ASSERT_EQ(all.size(), 1u);
    for (engine::Transform* g : all.front()->gt) EXPECT_EQ(g, nullptr);
}
