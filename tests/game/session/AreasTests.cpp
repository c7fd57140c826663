#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/world/Carros.h"

using namespace engine;

namespace {

std::string areaName(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "A%02d", n);
    return buf;
}

// The player's sensor as the city builds it (a trigger volume on a kinematic body with Save), the
// twelve area zones side by side along x, and the zones and props a test names.
struct AreaRig {
    TestWorld w;
    GameObject* player;
    Save* save;
    std::vector<GameObject*> areaObj;
    Transform* stall;
    Transform* wind;
    GameObject* saving;
    ui::Text* savingText;

    AreaRig() {
        player = &w.create("Player");
        auto& box = player->addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({1, 2, 1});
        player->addComponent<Rigidbody>().setIsKinematic(true);
        save = &player->addComponent<Save>();
        save->areaGo.assign(13, nullptr);
        save->barraca.assign(13, nullptr);
        save->localVento.assign(13, nullptr);
        for (int n = 1; n <= 12; ++n) {
            zone(areaName(n), areaCentre(n), {40, 20, 40});
            auto& obj = w.create("AreaObj" + std::to_string(n));
            save->areaGo[static_cast<std::size_t>(n)] = &obj;
            areaObj.push_back(&obj);
            save->barraca[static_cast<std::size_t>(n)] = &spot("Stall" + std::to_string(n), areaCentre(n) + Vector3{3, 0, 0});
            save->localVento[static_cast<std::size_t>(n)] = &spot("Wind" + std::to_string(n), areaCentre(n) + Vector3{0, 0, 5});
        }
        stall = &w.create("Stall").transform();
        wind = &w.create("WindObj").transform();
        save->barraca[0] = stall;
        save->localVento[0] = wind;
        saving = &w.create("Saving");
        savingText = &w.create("SavingText", saving).addComponent<ui::Text>();
        save->txt = saving;
        save->saveTxt = savingText;
        auto& btn = w.create("SaveButton");
        ui::ensureRectTransform(btn);
        UI_BIND(btn.addComponent<ui::Button>().onClick, save, Save, SaveStart);
        park();
    }
    static Vector3 areaCentre(int n) { return {100.0f * static_cast<float>(n), 0, 0}; }
    GameObject& zone(const std::string& name, const Vector3& at, const Vector3& size, const char* tag = nullptr) {
        auto& z = w.create(name);
        z.transform().setPosition(at);
        if (tag) z.setTag(Tag(tag));
        auto& b = z.addComponent<BoxCollider>();
        b.setIsTrigger(true);
        b.setSize(size);
        return z;
    }
    Transform& spot(const std::string& name, const Vector3& at) {
        auto& g = w.create(name);
        g.transform().setPosition(at);
        return g.transform();
    }
    void park() { player->transform().setPosition({-500, 0, -500}); }
    void enter(int area) { enterAt(areaCentre(area)); }
    void enterAt(const Vector3& p) {
        player->transform().setPosition(p);
        w.steps(1);
    }
};

}  // namespace

// Every area draws its wind inside its own range, shows only its own object and moves the stall at
// once and the wind object 0.2 s later; visiting them in turn many times covers the ranges' edges.
TEST(Areas, EachAreaDrawsItsWindInItsRangeAndShowsItsObject) {
    struct Range {
        int area;
        float min, max;
    };
    const Range ranges[] = {{1, -45, 45}, {2, -45, 45},  {3, -45, 45},  {4, -45, 45},  {5, 1, 45},   {6, 1, 45},
                            {7, -45, -20}, {8, -45, -20}, {9, -40, 40}, {10, -45, -20}, {11, -40, 40}, {12, -45, 45}};
    AreaRig r;
    r.w.awake();
    for (int visit = 0; visit < 6; ++visit)
        for (const Range& c : ranges) {
            r.enter(c.area);
            ASSERT_EQ(Save::playerArea, c.area);
            EXPECT_GE(Menu::vento, c.min) << "area " << c.area;
            EXPECT_LE(Menu::vento, c.max) << "area " << c.area;
            for (int n = 1; n <= 12; ++n) EXPECT_EQ(r.areaObj[static_cast<std::size_t>(n - 1)]->activeSelf(), n == c.area);
            EXPECT_TRUE(r.stall->position() == AreaRig::areaCentre(c.area) + Vector3(3, 0, 0));
            r.w.seconds(0.25f);
            EXPECT_TRUE(r.wind->position() == AreaRig::areaCentre(c.area) + Vector3(0, 0, 5));
        }
}

// The area-change signal: the area's number for 0.4 s, -1 for 0.2 s, then 0. Walking into the
// current area's zone again draws nothing and signals nothing.
TEST(Areas, SignalRunsNThenMinusOneThenZeroAndReentryDoesNothing) {
    AreaRig r;
    r.w.awake();
    r.enter(5);
    EXPECT_EQ(Save::arena, 5);
    r.w.seconds(0.37f);
    EXPECT_EQ(Save::arena, 5);
    r.w.seconds(0.06f);
    EXPECT_EQ(Save::arena, -1);
    r.w.seconds(0.14f);
    EXPECT_EQ(Save::arena, -1);
    r.w.seconds(0.06f);
    EXPECT_EQ(Save::arena, 0);

    const float wind = Menu::vento;
    r.park();
    r.w.steps(2);
    r.enter(5);
    EXPECT_EQ(Save::arena, 0);
    EXPECT_FLOAT_EQ(Menu::vento, wind);
    r.w.seconds(1);
    EXPECT_EQ(Save::arena, 0);
}

// A second change within 0.6 s starts its own full signal: the first change's pending steps stand
// down instead of cutting the new one short.
TEST(Areas, OverlappingChangeKeepsItsFullSignal) {
    for (float gap : {0.1f, 0.3f, 0.39f, 0.5f}) {
        AreaRig r;
        r.w.awake();
        r.enter(5);
        r.w.seconds(gap);
        r.enter(6);
        ASSERT_EQ(Save::arena, 6) << gap;
        r.w.seconds(0.37f);
        EXPECT_EQ(Save::arena, 6) << "gap " << gap;
        r.w.seconds(0.06f);
        EXPECT_EQ(Save::arena, -1) << "gap " << gap;
        r.w.seconds(0.2f);
        EXPECT_EQ(Save::arena, 0) << "gap " << gap;
        EXPECT_GE(Menu::vento, 1);
    }
}

// The props copy made after each area change appears at the five spots on foot, but not while the
// city overview runs (the pre-load tour).
TEST(Areas, AreaChangeMakesItsCopiesExceptInTheCityOverview) {
    for (int mode : {0, 11}) {
        AreaRig r;
        int made = 0;
        r.save->colPref = Template("Puff", [&made](Scene& s) -> GameObject& {
            ++made;
            return s.create("Puff");
        });
        r.save->bot.assign(6, nullptr);
        for (int k = 1; k <= 5; ++k) r.save->bot[static_cast<std::size_t>(k)] = &r.spot("Bot" + std::to_string(k), {0, 0, 10.0f * k});
        r.w.awake();
        MovPlayer::movAct = mode;
        r.enter(3);
        r.w.seconds(0.3f);
        EXPECT_EQ(made, mode == 0 ? 5 : 0) << "mode " << mode;
    }
}

// A map limit on foot puts the player at its return point behind the bars for 0.1 s and shows the
// pop-up; on the bicycle the bicycle goes back; with the controls already off only the pop-up shows.
TEST(Areas, MapLimitReturnsWhoeverCrossedIt) {
    struct Case {
        const char* what;
        int mode;
        int movOff;
        bool playerMoved, bikeMoved;
    };
    const Case cases[] = {{"on foot", 0, 0, true, false},
                          {"on the bicycle", 2, 2, false, true},
                          {"controls already off", 0, 1, false, false}};
    for (const Case& c : cases) {
        AreaRig r;
        int popups = 0;
        r.save->fx = Template("Pop", [&popups](Scene& s) -> GameObject& {
            ++popups;
            return s.create("Pop");
        });
        auto& hud = r.w.create("PopSpot");
        r.save->tgtFx = &ui::ensureRectTransform(hud);
        r.save->lmtT.assign(5, nullptr);
        for (int k = 1; k <= 4; ++k) r.save->lmtT[static_cast<std::size_t>(k)] = &r.spot("Back" + std::to_string(k), {0, 50, 40.0f * k});
        Transform& bike = r.spot("Bike", {-500, 0, -500});
        r.save->euT = {&r.player->transform(), &bike, nullptr};
        r.zone("LmtTrig02", {0, 0, -300}, {10, 10, 10});
        r.w.awake();
        MovPlayer::movAct = c.mode;
        Menu::movOff = c.movOff;
        r.enterAt({0, 0, -300});
        EXPECT_EQ(popups, 1) << c.what;
        EXPECT_EQ(r.save->lmtNow(), 2);
        EXPECT_EQ(r.player->transform().position() == Vector3(0, 50, 80), c.playerMoved) << c.what;
        EXPECT_EQ(bike.position() == Vector3(0, 50, 80), c.bikeMoved) << c.what;
        if (c.playerMoved) {
            EXPECT_EQ(Menu::movOff, 1);
            r.w.seconds(0.12f);
            EXPECT_EQ(Menu::movOff, 0);
        } else {
            r.w.seconds(0.12f);
            EXPECT_EQ(Menu::movOff, c.movOff) << c.what;
        }
    }
}

// The other zones: a hazard on foot (not in the car), water and sand while inside, the duel
// pre-load zone that a running duel keeps live, a horn trigger and a transition object.
TEST(Areas, HazardWaterSandPreloadHornAndTransition) {
    AreaRig r;
    auto& ts = r.w.create("Lamp");
    ts.setActive(false);
    r.save->transiGo.assign(13, nullptr);
    r.save->transiGo[4] = &ts;
    r.zone("Pit", {0, 0, 100}, {4, 4, 4}, "Finish");
    r.zone("Sea", {0, 0, 200}, {4, 4, 4}, "Agua");
    r.zone("Beach", {0, 0, 300}, {4, 4, 4}, "Chao");
    r.zone("ProLoad", {0, 0, 400}, {4, 4, 4});
    r.zone("Car03Trig", {0, 0, 500}, {4, 4, 4});
    r.zone("Ts04", {0, 0, 600}, {4, 4, 4});
    r.w.awake();

    MovPlayer::movAct = 3;  // in the car the hazard is the car's business
    r.enterAt({0, 0, 100});
    EXPECT_EQ(Save::caiu, 0);
    r.park();
    r.w.steps(1);
    MovPlayer::movAct = 0;
    r.enterAt({0, 0, 100});
    EXPECT_EQ(Save::caiu, 1);

    for (auto [z, flag] : {std::pair{200.0f, &Save::naAgua}, std::pair{300.0f, &Save::naAreia}}) {
        r.enterAt({0, 0, z});
        EXPECT_EQ(*flag, 1);
        r.park();
        r.w.steps(1);
        EXPECT_EQ(*flag, 0);
    }

    r.enterAt({0, 0, 400});
    EXPECT_TRUE(Save::x1Load);
    ProAi::x1 = 1;
    r.park();
    r.w.steps(1);
    EXPECT_TRUE(Save::x1Load) << "a running duel keeps its area live";
    ProAi::x1 = 0;
    r.enterAt({0, 0, 400});
    r.park();
    r.w.steps(1);
    EXPECT_FALSE(Save::x1Load);

    r.enterAt({0, 0, 500});
    EXPECT_EQ(Carros::horn, 3);
    r.enterAt({0, 0, 600});
    EXPECT_TRUE(ts.activeSelf());
    r.park();
    r.w.steps(1);
    EXPECT_FALSE(ts.activeSelf());
}

// The save button stores the money and shows the indicator for 0.4 s in the player's language.
TEST(Areas, SaveButtonStoresMoneyWithTheIndicatorInTheLanguage) {
    struct Case {
        int ling;
        const char* text;
    };
    for (const Case& c : {Case{0, "Salvando"}, Case{1, "Saving"}, Case{2, "Salvando"}}) {
        AreaRig r;
        r.w.awake();
        GamePlay::ling = c.ling;
        Menu::din = 42.5f;
        r.w.press("@Save::SaveStart");
        EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 42.5f);
        EXPECT_TRUE(r.saving->activeSelf());
        EXPECT_EQ(r.savingText->text(), c.text);
        r.w.seconds(0.35f);
        EXPECT_TRUE(r.saving->activeSelf());
        r.w.seconds(0.1f);
        EXPECT_FALSE(r.saving->activeSelf());
    }
}

// A caught kite (an object tagged "Pipa") touching the player stores the money, with the indicator;
// a touch by anything else stores nothing.
TEST(Areas, ACaughtKiteTouchingThePlayerStoresTheMoney) {
    struct Case {
        const char* tag;
        bool saves;
    };
    for (const Case& c : {Case{"Pipa", true}, Case{"Bot", false}, Case{"Bonus", false}}) {
        SCOPED_TRACE(c.tag);
        AreaRig r;
        r.zone("Kite", {0, 0, 700}, {2, 2, 2}, c.tag);
        r.w.awake();
        r.saving->setActive(false);
        Menu::din = 77.25f;
        r.enterAt({0, 0, 700});
        EXPECT_EQ(Prefs::hasKey("din"), c.saves);
        EXPECT_FLOAT_EQ(Prefs::getFloat("din", 0), c.saves ? 77.25f : 0);
        EXPECT_EQ(r.saving->activeSelf(), c.saves);
    }
}
