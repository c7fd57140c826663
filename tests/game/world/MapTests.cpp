// The overhead map: the camera base and the player's icon follow the player on the ground, the turn
// follows the view by player mode, the icon pulses with the clock's seconds, the other icons copy the
// shop icon's turn from before the step, the view cue follows the look control, and a pause freezes it.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Map.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

struct MapRig {
    TestWorld w;
    Map* map = nullptr;
    Transform *eu, *view, *base, *icon, *shop, *shop2, *chest;
    GameObject* screen;
    GameObject* cue;

    MapRig() {
        Menu::pause = false;
        Menu::clockS = 0;
        MovPlayer::movAct = PlayerMode::OnFoot;
        Piso::map = false;
        map = &w.create("MapHud").addComponent<Map>();
        eu = &w.create("Player").transform();
        view = &w.create("View").transform();
        base = &w.create("MapCamBase").transform();
        base->setPosition({0, 400, 0});
        icon = &w.create("Icon").transform();
        icon->setPosition({0, 300, 0});
        icon->setLocalScale({6, 6, 1});
        shop = &w.create("Shop").transform();
        shop2 = &w.create("Shop2").transform();
        chest = &w.create("Chest").transform();
        screen = &w.create("MapScreen");
        screen->setActive(false);
        cue = &w.create("Cue");
        cue->setActive(false);
        GameObject& ui = w.create("Ui");
        ui.addComponent<ui::Canvas>();
        map->ctrView = &ui::ensureRectTransform(w.create("Knob", &ui));
        map->eu = eu;
        map->camTgt = view;
        map->camBase = base;
        map->euIco = icon;
        map->lj = {nullptr, shop, shop2, nullptr, nullptr};
        map->bau = {chest, nullptr, nullptr, nullptr, nullptr};
        map->obj = {screen, nullptr, nullptr};
        map->viewDir = cue;
        w.awake();
    }
    ~MapRig() {
        Piso::map = false;
        MovPlayer::movAct = 0;
        Menu::clockS = 0;
        Menu::pause = false;
    }
};

float yaw(const Transform& t) { return t.rotation().eulerAngles().y; }

}  // namespace

// On foot the map turns with the view, riding and driving with the player, in other modes not at all;
// the position follows in every mode, keeping the heights.
TEST(Map, TheTurnFollowsTheViewOrTheVehicleByMode) {
    const struct {
        int mode;
        float expect;  // the heading the base takes; -1: it keeps 0
    } cases[] = {{PlayerMode::OnFoot, 30}, {PlayerMode::Bike, 120}, {PlayerMode::Car, 120}, {PlayerMode::Kite, -1},
                 {PlayerMode::RespawnWait, -1}, {PlayerMode::CityOverview, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MapRig r;
        MovPlayer::movAct = c.mode;
        r.eu->setPositionAndRotation({50, 21, 70}, Quaternion::Euler(0, 120, 0));
        r.view->setRotation(Quaternion::Euler(20, 30, 0));
        r.w.steps(1);
        EXPECT_NEAR(r.base->position().x, 50, 1e-4f);
        EXPECT_NEAR(r.base->position().z, 70, 1e-4f);
        EXPECT_NEAR(r.base->position().y, 400, 1e-4f);
        EXPECT_NEAR(r.icon->position().y, 300, 1e-4f);
        const float want = c.expect < 0 ? 0 : c.expect;
        EXPECT_NEAR(yaw(*r.base), want, 0.01f);
        EXPECT_NEAR(yaw(*r.shop), want, 0.01f);
        EXPECT_NEAR(r.icon->rotation().eulerAngles().x, c.expect < 0 ? 0 : 90, 0.01f);
        // The chest and second shop icon copy the shop icon's turn a step late.
        EXPECT_NEAR(yaw(*r.chest), 0, 0.01f);
        r.w.steps(1);
        EXPECT_NEAR(yaw(*r.chest), want, 0.01f);
        EXPECT_NEAR(yaw(*r.shop2), want, 0.01f);
    }
}

// The icon grows toward 8 on odd clock seconds and shrinks toward 6 on even ones; the screen and the
// view cue follow the flag and the look control; paused, nothing moves or changes size.
TEST(Map, TheIconPulsesAndAPauseFreezesEverything) {
    MapRig r;
    Menu::clockS = 1;
    r.w.seconds(2);
    EXPECT_NEAR(r.icon->localScale().x, 8, 0.05f);
    Menu::clockS = 2;
    r.w.seconds(2);
    EXPECT_NEAR(r.icon->localScale().x, 6, 0.05f);
    EXPECT_FLOAT_EQ(r.icon->localScale().z, 1);
    Piso::map = true;
    r.map->ctrView->setAnchoredPosition({12, 0});
    r.w.steps(1);
    EXPECT_TRUE(r.screen->activeSelf());
    EXPECT_TRUE(r.cue->activeSelf());

    Menu::pause = true;
    Menu::clockS = 3;
    Piso::map = false;
    r.map->ctrView->setAnchoredPosition({0, 0});
    r.eu->setPosition({99, 0, 99});
    r.w.seconds(1);
    EXPECT_NEAR(r.icon->localScale().x, 6, 0.05f);
    EXPECT_NEAR(r.base->position().x, 0, 1e-4f);
    EXPECT_TRUE(r.screen->activeSelf());
    EXPECT_TRUE(r.cue->activeSelf());
    Menu::pause = false;
    r.w.steps(1);
    EXPECT_FALSE(r.screen->activeSelf());
    EXPECT_FALSE(r.cue->activeSelf());
    EXPECT_NEAR(r.base->position().x, 99, 1e-4f);
}
