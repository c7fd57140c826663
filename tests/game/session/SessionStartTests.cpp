#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Optz.h"
#include "game/session/Save.h"
#include "game/world/ExCol.h"

using namespace engine;

namespace {

struct Part : Behaviour {};

// Optz as the city wires it: the player, twelve start locations at x = 10 k, the chooser's panel,
// picture and name, its buttons, the pedestrian and traffic groups, the stop volume and the clock's
// tick volume that an object "ClockUni" can be moved into.
struct StartRig {
    TestWorld w;
    GameObject* player;
    Optz* optz = nullptr;
    GameObject* panel;
    ui::Image* picture;
    ui::Text* name;
    BoxCollider* aux;
    GameObject* peds;
    GameObject* cars;
    Part* traffic;
    Transform* stop;
    GameObject* clock;
    std::array<Part*, 4> bot6{};
    GameObject* kite6;

    explicit StartRig(int map, bool tour = true) {
        Menu::stageMap = map;
        MovPlayer::movAct = 11;
        Menu::movOff = 1;
        player = &w.create("Player");
        aux = &player->addComponent<BoxCollider>();
        aux->setIsTrigger(true);
        auto& go = w.create("Optz");
        go.transform().setPosition({0, -100, 0});
        go.addComponent<BoxCollider>().setIsTrigger(true);
        optz = &go.addComponent<Optz>();
        optz->tour = tour;
        optz->eu = &player->transform();
        optz->trigAux = aux;
        optz->local.assign(13, nullptr);
        optz->spt.assign(13, ui::Sprite());
        optz->nome.assign(13, std::string());
        for (int k = 1; k <= 12; ++k) {
            auto& l = w.create("Loc" + std::to_string(k));
            l.transform().setPosition(loc(k));
            l.transform().setEulerAngles({0, 15.0f * k, 0});
            optz->local[static_cast<std::size_t>(k)] = &l.transform();
            optz->spt[static_cast<std::size_t>(k)] = ui::Sprite("Pic" + std::to_string(k));
            optz->nome[static_cast<std::size_t>(k)] = "Place " + std::to_string(k);
        }
        panel = &w.create("Panel");
        panel->setActive(false);
        optz->hudLocal = panel;
        picture = &w.create("Picture").addComponent<ui::Image>();
        name = &w.create("Name").addComponent<ui::Text>();
        optz->imgLocal = picture;
        optz->txt = name;
        button("Next", [this] { optz->LocalVai(); }, "Optz::LocalVai");
        button("Prev", [this] { optz->LocalVem(); }, "Optz::LocalVem");
        button("Go", [this] { optz->Escolhido(); }, "Optz::Escolhido");
        button("Travel", [this] { optz->FastTravel(); }, "Optz::FastTravel");
        peds = &w.create("Pedestrians");
        optz->npcPed = peds;
        cars = &w.create("Traffic");
        traffic = &cars->addComponent<Part>();
        optz->carros = cars;
        optz->carMono = traffic;
        stop = &w.create("ColStop").transform();
        optz->colStop = stop;
        auto& camBody = w.create("CamBody");
        camBody.transform().setLocalPosition({3, 40, 4});
        optz->cam = &camBody.transform();
        auto& bot = w.create("Bot6");
        for (auto& p : bot6) p = &bot.addComponent<Part>();
        optz->bot06 = {bot6[0], bot6[1], bot6[2], bot6[3]};
        kite6 = &w.create("Kite6");
        optz->pip06 = kite6;
        clock = &w.create("ClockUni");
        clock->transform().setPosition({0, 100, 0});
        clock->addComponent<SphereCollider>().setIsTrigger(true);
        clock->addComponent<Rigidbody>().setIsKinematic(true);
        w.awake();
    }
    static Vector3 loc(int k) { return {10.0f * k, 0, 0}; }
    void button(const std::string& n, std::function<void()> fn, const char* method) {
        auto& g = w.create(n);
        ui::ensureRectTransform(g);
        g.addComponent<ui::Button>().onClick.bind(method, std::move(fn));
    }
    // The location the player stands at, 0 when between locations.
    int at() const {
        for (int k = 1; k <= 12; ++k)
            if (player->transform().position() == loc(k)) return k;
        return 0;
    }
    void tick() {
        clock->transform().setPosition({0, -100, 0});
        w.steps(1);
        clock->transform().setPosition({0, 100, 0});
        w.steps(1);
    }
};

}  // namespace

// The map 1 tour visits 12 down to 3, then 1 and 2, 0.3 s apart, and opens the chooser at location 2
// at 3.6 s with the sensor off for 0.3 s; the player waits there with the controls off. A map number
// of 0 runs the same tour.
TEST(SessionStart, MapOneTourStopsEveryThirdOfASecondThenOpensTheChooserAtTwo) {
    for (int map : {1, 0}) {
        StartRig r(map);
        std::vector<std::pair<int, float>> stops;
        for (int f = 0; f < 60 * 4; ++f) {
            const int k = r.at();
            if (k != 0 && (stops.empty() || stops.back().first != k)) stops.push_back({k, f / 60.0f});
            if (f == 60 * 3 + 40) {  // 3.67 s
                EXPECT_TRUE(r.panel->activeSelf());
                EXPECT_FALSE(r.aux->enabled());
            }
            if (f == 60 * 3 + 20) {
                EXPECT_FALSE(r.panel->activeSelf());
            }
            r.w.frames(1);
        }
        const int order[] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2};
        ASSERT_EQ(stops.size(), 12u) << "map " << map;
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(stops[i].first, order[i]);
            EXPECT_NEAR(stops[i].second, 0.3f * static_cast<float>(i), 1.5f / 60) << "stop " << i;
        }
        EXPECT_TRUE(r.aux->enabled()) << "back on at 3.9 s";
        EXPECT_EQ(r.at(), 2);
        EXPECT_EQ(r.optz->locStartNow(), 2);
        EXPECT_EQ(r.picture->sprite(), ui::Sprite("Pic2"));
        EXPECT_EQ(r.name->text(), "Place 2");
        EXPECT_EQ(MovPlayer::movAct, 11);
        EXPECT_EQ(Menu::movOff, 1);
        r.w.press("Go");
        EXPECT_EQ(MovPlayer::movAct, 0);
        EXPECT_EQ(Menu::movOff, 0);
        EXPECT_FALSE(r.panel->activeSelf());
        EXPECT_EQ(r.at(), 2);
    }
}

// Map 2: locations 1, 2, 1 at 0, 1.2 and 2.4 s, and the tour confirms by itself at 3.6 s: the
// player has control at location 1 and never saw the chooser.
TEST(SessionStart, MapTwoTourConfirmsAtLocationOne) {
    StartRig r(2);
    EXPECT_EQ(r.at(), 1);
    r.w.seconds(1.15f);
    EXPECT_EQ(r.at(), 1);
    r.w.seconds(0.1f);
    EXPECT_EQ(r.at(), 2);
    r.w.seconds(1.2f);
    EXPECT_EQ(r.at(), 1);
    r.w.seconds(1.1f);
    EXPECT_EQ(MovPlayer::movAct, 11);
    bool chooserSeen = false;
    for (int f = 0; f < 12; ++f) {
        r.w.frames(1);
        chooserSeen |= r.panel->activeSelf();
    }
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_FALSE(chooserSeen);
    EXPECT_EQ(r.at(), 1);
}

// A map number above 2 runs no tour: the overview stays until a confirmation.
TEST(SessionStart, OtherMapNumbersRunNoTour) {
    StartRig none(3);
    none.w.seconds(5);
    EXPECT_EQ(none.at(), 0);
    EXPECT_EQ(MovPlayer::movAct, 11);
    EXPECT_FALSE(none.panel->activeSelf());
}

// The chooser's buttons wrap around the twelve locations; each step moves the player 0.1 s later to
// the location chosen by then (position and heading), so quick presses land on the last one.
TEST(SessionStart, ChooserWrapsAndMovesThePlayerATenthLater) {
    StartRig r(1);
    r.w.seconds(3.7f);
    ASSERT_EQ(r.optz->locStartNow(), 2);
    struct Case {
        const char* press;
        int presses;
        int to;
    };
    const Case cases[] = {{"Prev", 1, 1}, {"Prev", 1, 12}, {"Next", 1, 1}, {"Prev", 3, 10}, {"Next", 3, 1}, {"Next", 1, 2}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i) r.w.press(c.press);
        EXPECT_EQ(r.optz->locStartNow(), c.to);
        r.w.frames(3);
        EXPECT_NE(r.at(), c.to) << "not before 0.1 s";
        r.w.seconds(0.1f);
        EXPECT_EQ(r.at(), c.to) << c.press << " x" << c.presses;
        EXPECT_NEAR(r.player->transform().eulerAngles().y, 15.0f * static_cast<float>(c.to), 0.01f);
        EXPECT_EQ(r.name->text(), "Place " + std::to_string(c.to));
    }
}

// Fast travel opens the chooser at the current area, lifts the camera body and leaves the player
// where they stand until a button moves them. Before any area was entered it starts from location 1
// (there is no location 0 to show).
TEST(SessionStart, FastTravelOpensTheChooserAtTheCurrentArea) {
    struct Case {
        int area, shown, afterPrev;
    };
    for (const Case& c : {Case{7, 7, 6}, Case{0, 1, 12}, Case{1, 1, 12}}) {
        StartRig r(1);
        r.w.seconds(3.7f);
        r.w.press("Go");
        r.player->transform().setPosition({500, 0, 500});
        Save::playerArea = c.area;
        r.w.press("Travel");
        EXPECT_EQ(MovPlayer::movAct, 11);
        EXPECT_EQ(Menu::movOff, 1);
        EXPECT_TRUE(r.panel->activeSelf());
        EXPECT_EQ(r.optz->locStartNow(), c.shown) << "area " << c.area;
        EXPECT_EQ(r.name->text(), "Place " + std::to_string(c.shown));
        EXPECT_TRUE(r.optz->cam->localPosition() == Vector3(3, 100, 4));
        r.w.seconds(0.5f);
        EXPECT_TRUE(r.player->transform().position() == Vector3(500, 0, 500));
        r.w.press("Prev");
        r.w.seconds(0.15f);
        EXPECT_EQ(r.at(), c.afterPrev) << "area " << c.area;
    }
}

// The clock tick switches the pedestrians on foot and in kite mode only, the traffic off exactly in
// kite mode (unless inside the traffic-off zone), and stands an idle bot 6 down on foot.
TEST(SessionStart, TickSwitchesPedestriansTrafficAndStandsIdleBotsDown) {
    StartRig r(5);  // no tour: the tick alone
    r.w.seconds(4);
    ASSERT_TRUE(r.peds->activeSelf()) << "on again at 3.6 s";

    MovPlayer::movAct = 1;
    r.tick();
    EXPECT_FALSE(r.cars->activeSelf());
    EXPECT_FALSE(r.traffic->enabled());
    EXPECT_TRUE(r.peds->activeSelf());
    r.w.seconds(0.25f);
    EXPECT_FALSE(r.peds->activeSelf()) << "0.2 s after the tick";

    MovPlayer::movAct = 2;  // riding: pedestrians stay as they are, traffic runs
    r.tick();
    r.w.seconds(0.3f);
    EXPECT_FALSE(r.peds->activeSelf());
    EXPECT_TRUE(r.cars->activeSelf());

    MovPlayer::movAct = 1;
    ExCol::trCar = 1;
    r.tick();
    EXPECT_TRUE(r.cars->activeSelf()) << "the traffic-off zone keeps its own say";
    ExCol::trCar = 0;

    MovPlayer::movAct = 0;
    r.tick();
    EXPECT_TRUE(r.peds->activeSelf());
    EXPECT_TRUE(r.cars->activeSelf());
    r.w.seconds(0.45f);
    EXPECT_FLOAT_EQ(r.stop->position().y, 28) << "the stop volume's first pulse";

    // Bot 6: stood down only when idle, landed, with nothing caught and its kite hidden.
    struct Case {
        const char* what;
        int ativo, aparo, solo;
        bool kiteShown;
        bool off;
    };
    const Case cases[] = {{"landed and idle", 0, 0, 1, false, true},
                          {"hanging on the line", 0, 1, 1, false, false},
                          {"flying", 1, 0, 0, true, false},
                          {"kite still shown", 0, 0, 1, true, false}};
    for (const Case& c : cases) {
        for (Part* p : r.bot6) p->setEnabled(true);
        B06eixo::ativo = c.ativo;
        B06rabi::aparo = c.aparo;
        B06pip::solo = c.solo;
        r.kite6->setActive(c.kiteShown);
        r.tick();
        for (Part* p : r.bot6) EXPECT_EQ(p->enabled(), !c.off) << c.what;
    }
    MovPlayer::movAct = 1;  // not on foot: nothing stands down
    B06eixo::ativo = 0;
    B06rabi::aparo = 0;
    B06pip::solo = 1;
    r.kite6->setActive(false);
    for (Part* p : r.bot6) p->setEnabled(true);
    r.tick();
    for (Part* p : r.bot6) EXPECT_TRUE(p->enabled());
}

// A start without the tour hands over control at once, where the player stands, in the area given.
TEST(SessionStart, StartWithoutTheTourIsOnFootAtOnce) {
    Save::playerArea = 9;  // left over from the previous city
    TestWorld w;
    Menu::stageMap = 1;
    MovPlayer::movAct = 11;
    Menu::movOff = 1;
    auto& p = w.create("Player");
    p.transform().setPosition({1, 2, 3});
    auto& o = w.create("Optz").addComponent<Optz>();
    o.tour = false;
    o.directArea = 2;
    o.eu = &p.transform();
    w.awake();
    w.frames(1);
    EXPECT_EQ(MovPlayer::movAct, 0);
    EXPECT_EQ(Menu::movOff, 0);
    EXPECT_EQ(Save::playerArea, 2);
    w.seconds(4);
    EXPECT_TRUE(p.transform().position() == Vector3(1, 2, 3));
}
