// The developer console: its command table, the editor gate, the acknowledgement and Menu's side.
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Pipa.h"
#include "game/session/DevTest.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

// Sets the development flag for one test and puts it back.
struct EditorFlag {
    bool was = Platform::isEditor();
    explicit EditorFlag(bool on) { Platform::setEditor(on); }
    ~EditorFlag() { Platform::setEditor(was); }
};

struct ConsoleRig {
    TestWorld w;
    DevTest* dev;
    ui::InputField* field;
    GameObject* player;
    GameObject* head;
    GameObject* bike;
    GameObject* clock;
    std::vector<GameObject*> targets;
    Menu* menu;
    int bonusesMade = 0;

    ConsoleRig() {
        menu = &w.create("Menu").addComponent<Menu>();
        field = &w.create("Field").addComponent<ui::InputField>();
        auto& hub = w.create("Hub");
        dev = &hub.addComponent<DevTest>();
        dev->consol = field;
        dev->menu = menu;
        player = &w.create("Player");
        player->transform().setLocalScale({0.15f, 0.15f, 0.15f});
        dev->teleP = {&player->transform()};
        for (int k = 1; k <= 12; ++k) {
            targets.push_back(&w.create("Target" + std::to_string(k)));
            targets.back()->transform().setPosition({10.0f * float(k), 22, 5});
            targets.back()->transform().setEulerAngles({0, 7.0f * float(k), 0});
            dev->teleP.push_back(&targets.back()->transform());
        }
        head = &w.create("Head");
        dev->body = {&head->transform()};
        bike = &w.create("Bike");
        dev->bikeGo = bike;
        clock = &w.create("Clock");
        clock->setActive(false);
        dev->showClock = clock;
        dev->numClock = {&w.create("M").addComponent<ui::Text>(), &w.create("S").addComponent<ui::Text>()};
        dev->fx = {Template("Bonus", [this](Scene& s) -> GameObject& {
            ++bonusesMade;
            return s.create("BonusCopy");
        })};
        dev->drop = &w.create("Drop").transform();
        menu->hub = &hub;
        menu->devMod = &w.create("ConsolePanel");
        menu->consol = field;
        w.awake();
        w.seconds(2.0f);  // Menu's intro and loading steps are over
        Menu::movOff = 0;
    }

    // Types a text into the open console and lets two frames run: the console reads it in the
    // first, Menu closes the console on the acknowledgement in the second.
    void type(const std::string& text) {
        menu->DevOn();
        field->setText(text);
        w.frames(2);
    }
};

}  // namespace

// Only the listed strings are commands: near misses, other capitalisations, padded or bare numbers
// and anything too long for the field do nothing.
TEST(Console, TableMatchesOnlyTheExactStrings) {
    for (const char* text : {"bighead", "Bighead", "mini", "Mini", "bike", "Bike", "adtime", "Adtime", "01", "09", "10", "12"}) {
        EXPECT_NE(DevTest::find(text, false), nullptr) << text;
        EXPECT_NE(DevTest::find(text, true), nullptr) << text;
    }
    for (const char* text : {"cai10", "cai00", "cai01", "+50", "-50", "+bonus", "dinup", "xpup", "linreset", "levelreset"}) {
        EXPECT_EQ(DevTest::find(text, false), nullptr) << text;  // a device
        EXPECT_NE(DevTest::find(text, true), nullptr) << text;
    }
    for (const char* text : {"", "Dinup", "DINUP", "bike ", " bike", "BIKE", "13", "1", "00", "0", "+01", " 01", "01 ",
                             "-1", "99999999999", "bighea", "levelreset ", "Ok!", "linreset\n", "cai1"}) {
        EXPECT_EQ(DevTest::find(text, true), nullptr) << '"' << text << '"';
    }
    EXPECT_EQ(DevTest::find("05", false)->arg, 5);
    EXPECT_EQ(DevTest::find("12", false)->arg, 12);
}

TEST(Console, EveryBuildCommandsAndTheirAcknowledgement) {
    EditorFlag device(false);
    ConsoleRig r;
    r.type("bighead");
    EXPECT_EQ(r.head->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(r.field->text(), "");  // acknowledged, and Menu closed the console
    EXPECT_FALSE(r.dev->enabled());
    EXPECT_FALSE(r.menu->devMod->activeSelf());
    r.type("Bighead");
    EXPECT_EQ(r.head->transform().localScale(), (Vector3{1, 1, 1}));

    r.type("mini");
    EXPECT_EQ(r.player->transform().localScale().x, 0.06f);
    r.type("Mini");
    EXPECT_EQ(r.player->transform().localScale().x, 0.15f);

    r.player->transform().setPosition({3, 21, 4});
    r.type("bike");
    EXPECT_EQ(r.bike->transform().position(), (Vector3{3, 22, 4}));

    // "adtime" shows the clock and leaves the text and the console as they are.
    Menu::clockM = 2;
    Menu::clockS = 31;
    r.type("adtime");
    r.w.frames(2);
    EXPECT_TRUE(r.clock->activeSelf());
    EXPECT_EQ(r.field->text(), "adtime");
    EXPECT_TRUE(r.dev->enabled());
    EXPECT_EQ(r.dev->numClock[0]->text(), "2 :");
    EXPECT_EQ(r.dev->numClock[1]->text(), "31");
}

// A teleport puts the player on its target with the controls off; 0.1 s later they are back, even
// when a vehicle had them before.
TEST(Console, TeleportsGoToTheirTargetAndGiveTheControlsBack) {
    EditorFlag device(false);
    for (int k : {1, 5, 12}) {
        ConsoleRig r;
        Menu::movOff = 2;
        char text[3];
        std::snprintf(text, sizeof text, "%02d", k);
        r.type(text);
        EXPECT_EQ(Menu::movOff, 1) << k;
        const Transform& t = r.targets[static_cast<std::size_t>(k - 1)]->transform();
        EXPECT_EQ(r.player->transform().position(), t.position()) << k;
        EXPECT_EQ(r.player->transform().rotation(), t.rotation()) << k;
        r.w.seconds(0.12f);
        EXPECT_EQ(Menu::movOff, 0) << k;
    }
    // Near misses leave the player and the text where they were.
    ConsoleRig r;
    const Vector3 at = r.player->transform().position();
    for (const char* text : {"13", "1", "bike ", "Dinup", "00"}) {
        r.type(text);
        r.w.frames(2);
        EXPECT_EQ(r.player->transform().position(), at) << text;
        EXPECT_EQ(r.field->text(), text) << text;
        EXPECT_TRUE(r.dev->enabled()) << text;
    }
}

// The editor-only commands, each with its effect; on a device they do nothing and stay unacknowledged.
TEST(Console, EditorOnlyCommands) {
    const struct {
        const char* text;
        std::function<void()> before;
        std::function<void(ConsoleRig&)> check;
    } cases[] = {
        {"cai10", nullptr, [](ConsoleRig&) { for (int id = 1; id <= 10; ++id) EXPECT_EQ(bb(id).deda, -1) << id; }},
        {"cai00", [] { Pipa::deda = 1; }, [](ConsoleRig&) { EXPECT_EQ(Pipa::deda, -1); }},
        {"cai01", nullptr, [](ConsoleRig&) { EXPECT_EQ(bb(1).deda, -1); EXPECT_EQ(bb(2).deda, 1); }},
        {"+50", [] { Invent::hp = 100; }, [](ConsoleRig&) { EXPECT_EQ(Invent::hp, 150); }},
        {"-50", [] { Invent::hp = 100; }, [](ConsoleRig&) { EXPECT_EQ(Invent::hp, 50); }},
        {"+bonus", nullptr, [](ConsoleRig& r) { EXPECT_EQ(r.bonusesMade, 1); }},
        {"dinup", [] { Menu::din = 10; }, [](ConsoleRig&) { EXPECT_EQ(Menu::bonus, 1); EXPECT_FLOAT_EQ(Menu::din, 60); }},
        {"xpup", [] { Menu::xpT = 1; }, [](ConsoleRig&) { EXPECT_EQ(Menu::xpShow, 500); EXPECT_LT(Menu::xpT, 0.02f); }},
        {"linreset", [] { Invent::hpSave = 250; }, [](ConsoleRig&) {
             EXPECT_EQ(Invent::hpSave, 100);
             EXPECT_EQ(Prefs::getInt("hpSave"), 100);
         }},
    };
    for (const auto& c : cases) {
        EditorFlag editor(true);
        ConsoleRig r;
        for (int id = 1; id <= 10; ++id) bb(id).deda = 1;
        if (c.before) c.before();
        r.type(c.text);
        EXPECT_EQ(r.field->text(), "") << c.text;
        c.check(r);
    }
    for (const auto& c : cases) {
        EditorFlag device(false);
        ConsoleRig r;
        for (int id = 1; id <= 10; ++id) bb(id).deda = 1;
        Pipa::deda = 1;
        Invent::hp = 100;
        Menu::din = 10;
        r.type(c.text);
        r.w.frames(3);
        EXPECT_EQ(r.field->text(), c.text);
        EXPECT_EQ(r.bonusesMade, 0) << c.text;
        EXPECT_EQ(Pipa::deda, 1) << c.text;
        EXPECT_EQ(bb(1).deda, 1) << c.text;
        EXPECT_EQ(Invent::hp, 100) << c.text;
        EXPECT_FLOAT_EQ(Menu::din, 10) << c.text;
        EXPECT_FALSE(Prefs::hasKey("hpSave")) << c.text;
    }
}

// The level reset runs once in the editor and is acknowledged; on a device the text left in the field
// never resets anything.
TEST(Console, LevelResetRunsOnceInTheEditorAndNeverOnADevice) {
    {
        EditorFlag device(false);
        ConsoleRig r;
        Prefs::setInt("level", 7);
        r.type("levelreset");
        r.w.seconds(1.0f);
        EXPECT_EQ(r.field->text(), "levelreset");
        EXPECT_EQ(Prefs::getInt("level"), 7);
    }
    EditorFlag editor(true);
    ConsoleRig r;
    Prefs::setInt("level", 7);
    Prefs::setInt("xp", 300);
    r.type("levelreset");
    EXPECT_EQ(r.field->text(), "");
    r.w.seconds(0.5f);
    EXPECT_EQ(Prefs::getInt("level"), 0);
    EXPECT_EQ(Prefs::getInt("xp"), 0);
    EXPECT_EQ(Prefs::getInt("xpNext"), 800);
    Prefs::setInt("level", 3);  // progress made since: no second reset follows
    r.w.seconds(1.0f);
    EXPECT_EQ(Prefs::getInt("level"), 3);
}

TEST(Console, HiddenTargetNeedsFivePressesAndTheFieldHoldsAtMost32Characters) {
    ConsoleRig r;
    auto& button = r.w.create("ConsoleButton");
    button.setActive(false);
    r.menu->barBtn[1] = &button;
    for (int i = 1; i <= 4; ++i) {
        r.menu->ConsoleOn();
        EXPECT_FALSE(button.activeSelf()) << i;
    }
    r.menu->ConsoleOn();
    EXPECT_TRUE(button.activeSelf());
    r.menu->ConsoleOn();
    EXPECT_TRUE(button.activeSelf());

    Menu::pause = true;
    r.menu->DevOn();
    EXPECT_FALSE(Menu::pause);
    EXPECT_TRUE(r.dev->enabled());
    EXPECT_TRUE(r.menu->devMod->activeSelf());
    r.field->setText(std::string(100, 'x'));
    EXPECT_EQ(r.field->text().size(), DevTest::kMaxText);
}
