// The keyboard bindings on a small HUD: keys through the engine's keyboard state, one frame at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "TestWorld.h"
#include "engine/character/KeyboardWalk.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/PcJoy.h"
#include "game/frontend/UiDesbic.h"
#include "game/frontend/UiVirtJoyMove.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

using engine::GameObject;
using engine::Key;
using engine::Keyboard;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

RectTransform& rectOn(GameObject& g) { return engine::ui::ensureRectTransform(g); }

// PcJoy with every reference set, a keyboard present and the player in `mode`.
struct Rig {
    TestWorld w;
    PcJoy* joy = nullptr;
    engine::ThirdPersonInput* inp = nullptr;
    engine::KeyboardWalk* walk = nullptr;
    RectTransform* pip = nullptr;
    std::array<GameObject*, 2> g{};
    std::array<RectTransform*, 2> t{};
    std::array<RectTransform*, 5> btn{};
    engine::ui::Text* velo = nullptr;

    explicit Rig(int mode) {
        engine::Locale::set("C");
        Keyboard::setPresent(true);
        MovPlayer::movAct = mode;
        GameObject& hud = w.create("Hud");
        joy = &hud.addComponent<PcJoy>();
        GameObject& avatar = w.create("Avatar");
        inp = &avatar.addComponent<engine::ThirdPersonInput>();
        walk = &avatar.addComponent<engine::KeyboardWalk>();
        pip = &rectOn(w.create("DiveKnob", &hud));
        for (std::size_t i = 0; i < 2; ++i) {
            g[i] = &w.create("Hand" + std::to_string(i), &hud);
            t[i] = &rectOn(*g[i]);
        }
        for (std::size_t i = 0; i < 5; ++i) btn[i] = &rectOn(w.create("Btn" + std::to_string(i), &hud));
        velo = &w.create("Velo", &hud).addComponent<engine::ui::Text>();
        joy->inp = inp;
        joy->handG = g;
        joy->handT = t;
        joy->joyPip = pip;
        joy->btnVeic = btn;
        joy->hudVelo = velo;
        joy->walk = walk;
        w.awake();
    }
    // One frame with exactly these keys held (pressed this frame when they were up before).
    void frame(std::initializer_list<Key> keys = {}) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Space, Key::C, Key::V}) {
            bool on = false;
            for (Key h : keys) on = on || h == k;
            Keyboard::setKey(k, on);
        }
        w.frames(1);
    }
    Vector3 knob() const { return pip->localPosition(); }
};

std::string keyNames(std::initializer_list<Key> keys) {
    std::string s;
    for (Key k : keys) s += Keyboard::name(k);
    return s;
}

}  // namespace

TEST(PcJoy, DiveKeysPlaceTheKnobLastRuleWins) {
    struct Case {
        std::initializer_list<Key> keys;
        Vector2 knob;
    };
    const Case cases[] = {
        {{Key::W}, {0, 100}},
        {{Key::S}, {0, -100}},
        {{Key::A}, {-100, 0}},
        {{Key::D}, {100, 0}},
        {{Key::W, Key::A}, {-80, 80}},
        {{Key::W, Key::D}, {80, 80}},
        {{Key::S, Key::A}, {-80, -80}},
        {{Key::S, Key::D}, {80, -80}},
        {{Key::W, Key::S}, {0, -100}},                  // rules 1 and 2: the later wins
        {{Key::A, Key::D}, {100, 0}},                   // rules 3 and 4
        {{Key::W, Key::A, Key::D}, {80, 80}},           // rules 5 and 6
        {{Key::W, Key::S, Key::A}, {-80, -80}},         // rules 5 and 7
        {{Key::W, Key::A, Key::S, Key::D}, {80, -80}},  // rules 5 to 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(keyNames(c.keys));
        Rig r(PlayerMode::Kite);
        r.pip->setLocalPosition(Vector3{1, 2, 7});  // z too: the keys put the knob at z 0
        r.frame(c.keys);
        EXPECT_TRUE(Eixo::desb);
        EXPECT_EQ(r.knob(), (Vector3{c.knob.x, c.knob.y, 0}));
    }
}

TEST(PcJoy, DiveKeysDoNothingWhileTheKiteIsBusyOrTheInventoryIsOpen) {
    const char* names[] = {"walking", "tangled", "pulling", "reeling in", "inventory"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        Rig r(PlayerMode::Kite);
        Eixo::anda = i == 0;
        Eixo::embol = i == 1 ? 3 : 0;
        Eixo::puxa = i == 2;
        Eixo::vem = i == 3;
        Invent::open = i == 4;
        r.pip->setLocalPosition(Vector3{30, 40, 0});
        r.frame({Key::W, Key::D});
        EXPECT_FALSE(Eixo::desb);
        EXPECT_EQ(r.knob(), (Vector3{30, 40, 0}));
        Eixo::desb = true;
        r.frame();  // no key: nor does the no-key branch run
        EXPECT_TRUE(Eixo::desb);
        EXPECT_EQ(r.knob(), (Vector3{30, 40, 0}));
    }
}

TEST(PcJoy, WithoutDiveKeysTheDiveStickKeepsItsDive) {
    struct Case {
        bool stickHeld, fade, desbBefore;
        bool desb;
        bool knobCentred;
    };
    const Case cases[] = {
        {true, false, true, true, false},   // held with the fade setting 0: the keys used to end it
        {true, true, true, true, false},
        {false, true, false, true, false},  // the fade flag alone keeps the dive
        {false, false, true, false, true},  // nothing holds it: cleared, knob centred every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.stickHeld << " fade " << c.fade);
        Rig r(PlayerMode::Kite);
        UiDesbic::pressed = c.stickHeld;
        Eixo::fadeDesbic = c.fade;
        Eixo::desb = c.desbBefore;
        r.pip->setLocalPosition(Vector3{30, 40, 0});
        r.frame();
        EXPECT_EQ(Eixo::desb, c.desb);
        EXPECT_EQ(r.knob(), (c.knobCentred ? Vector3{} : Vector3{30, 40, 0}));
    }
}

// The real dive stick with the fade setting 0 and a keyboard present: a finger dives, the keys do not
// undo it, and a dive key still takes over the knob while held.
TEST(PcJoy, TheTouchDiveSurvivesAKeyboardWithTheFadeSettingOff) {
    Rig r(PlayerMode::Kite);
    GameObject& canvas = r.w.create("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    GameObject& base = r.w.create("DiveStick", &canvas);
    base.addComponent<engine::ui::Image>();
    rectOn(base).setSizeDelta({160, 160});
    GameObject& knob = r.w.create("Knob", &base);
    knob.addComponent<engine::ui::Image>();
    auto& stick = base.addComponent<UiDesbic>();
    stick.containerRect = &rectOn(base);
    stick.handleRect = &rectOn(knob);
    r.joy->joyPip = stick.handleRect;
    r.pip = stick.handleRect;
    r.w.awake();

    r.w.down("Canvas/DiveStick");
    r.w.drag("Canvas/DiveStick", 32, 0);  // 0.2 of the size: drag value 0.5, knob at 50
    r.frame();
    r.frame();
    EXPECT_TRUE(Eixo::desb);
    EXPECT_EQ(r.knob(), (Vector3{50, 0, 0}));
    r.frame({Key::S});
    EXPECT_EQ(r.knob(), (Vector3{0, -100, 0}));
    r.w.up("Canvas/DiveStick");
    r.frame();
    EXPECT_FALSE(Eixo::desb);
    EXPECT_EQ(r.knob(), Vector3{});
}

TEST(PcJoy, CLeavesOnlyTheRespawnWaitAndTheOverview) {
    for (int mode : {0, 1, 2, 3, 10, 11}) {
        SCOPED_TRACE(mode);
        Rig r(mode);
        Menu::movOff = ControlsOff::Cinematic;
        r.frame({Key::C});
        const bool leaves = mode > 9;
        EXPECT_EQ(MovPlayer::movAct, leaves ? PlayerMode::OnFoot : mode);
        EXPECT_EQ(Menu::movOff, leaves ? ControlsOff::On : ControlsOff::Cinematic);
    }
    // Counted only in the frame it goes down: a C still held from before does nothing.
    Rig r(PlayerMode::Kite);
    r.frame({Key::C});
    MovPlayer::movAct = PlayerMode::RespawnWait;
    r.frame({Key::C});
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::RespawnWait);
}

TEST(PcJoy, NothingHappensWhilePausedOrWithoutAKeyboard) {
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "no keyboard");
        for (int mode : {1, 2, 11}) {
            SCOPED_TRACE(mode);
            Rig r(mode);
            Menu::pause = paused;
            Keyboard::setPresent(paused);
            Eixo::desb = true;  // the kite's no-key branch would clear it
            Bike::goAcel = true;  // the bicycle's release rule would clear it
            r.velo->setText("x");
            r.frame({Key::C, Key::V});
            EXPECT_EQ(MovPlayer::movAct, mode);
            EXPECT_TRUE(Eixo::desb);
            EXPECT_TRUE(Bike::goAcel);
            EXPECT_EQ(r.velo->text(), "x");
            EXPECT_FALSE(r.joy->velocimetro);
        }
    }
}

TEST(PcJoy, BikeKeysOnTheGroundAndInTheAir) {
    // Ground (air timer below 1): each key sets its own flag and only that one.
    struct Row {
        Key key;
        bool* flag;
    };
    const Row ground[] = {{Key::W, &Bike::goAcel}, {Key::S, &Bike::goBack}, {Key::D, &Bike::goRight},
                          {Key::A, &Bike::goLeft}, {Key::Space, &Bike::goGrau}};
    bool* all[] = {&Bike::goAcel, &Bike::goBack, &Bike::goRight, &Bike::goLeft, &Bike::goPeRight, &Bike::goPeLeft, &Bike::goGrau};
    for (const Row& row : ground) {
        SCOPED_TRACE(Keyboard::name(row.key));
        Rig r(PlayerMode::Bike);
        Bike::chaoCheck = 0.99f;
        r.frame({row.key});
        for (bool* f : all) EXPECT_EQ(*f, f == row.flag);
    }
    {
        SCOPED_TRACE("wheelie held: W does not pedal");
        Rig r(PlayerMode::Bike);
        Bike::goGrau = true;
        r.btn[4]->setLocalScale({0.9f, 0.9f, 0});  // the wheelie button keeps the wheelie
        r.frame({Key::W});
        EXPECT_FALSE(Bike::goAcel);
        EXPECT_TRUE(Bike::goGrau);
    }
    {
        SCOPED_TRACE("ground: the air flags are not touched");
        Rig r(PlayerMode::Bike);
        Bike::goPeRight = Bike::goPeLeft = true;
        r.frame({Key::D, Key::A});
        EXPECT_TRUE(Bike::goPeRight);
        EXPECT_TRUE(Bike::goPeLeft);
    }
    {
        SCOPED_TRACE("air: D and A lean, W, S and Space change nothing");
        Rig r(PlayerMode::Bike);
        Bike::chaoCheck = 1;
        Bike::goBack = true;  // a ground flag left set keeps its value in the air, key or no key
        r.frame({Key::W, Key::Space, Key::D, Key::A});
        EXPECT_TRUE(Bike::goPeRight);
        EXPECT_TRUE(Bike::goPeLeft);
        EXPECT_FALSE(Bike::goAcel);
        EXPECT_FALSE(Bike::goGrau);
        EXPECT_FALSE(Bike::goRight);
        EXPECT_FALSE(Bike::goLeft);
        EXPECT_TRUE(Bike::goBack);
        r.frame();  // lean keys up, buttons free: cleared
        EXPECT_FALSE(Bike::goPeRight);
        EXPECT_FALSE(Bike::goPeLeft);
        EXPECT_TRUE(Bike::goBack);
    }
}

// A released key clears its flag only while its drive button stands at scale x exactly 1.
TEST(PcJoy, ReleasedKeysLeaveAFlagThatItsButtonHolds) {
    struct Row {
        int mode;
        Key key;
        bool* flag;
        std::size_t button;
    };
    const Row rows[] = {
        {PlayerMode::Bike, Key::W, &Bike::goAcel, 0}, {PlayerMode::Bike, Key::S, &Bike::goBack, 1},
        {PlayerMode::Bike, Key::D, &Bike::goRight, 2}, {PlayerMode::Bike, Key::A, &Bike::goLeft, 3},
        {PlayerMode::Bike, Key::Space, &Bike::goGrau, 4}, {PlayerMode::Car, Key::W, &Car::goAcel, 0},
        {PlayerMode::Car, Key::S, &Car::goBack, 1},   {PlayerMode::Car, Key::D, &Car::goRight, 2},
        {PlayerMode::Car, Key::A, &Car::goLeft, 3},
    };
    struct Scale {
        float x;
        bool cleared;
    };
    const Scale scales[] = {{1, true}, {0.9f, false}, {0.999f, false}, {1.001f, false}};
    for (const Row& row : rows) {
        for (const Scale& sc : scales) {
            SCOPED_TRACE(testing::Message() << "mode " << row.mode << " " << Keyboard::name(row.key) << " scale " << sc.x);
            Rig r(row.mode);
            r.frame({row.key});
            ASSERT_TRUE(*row.flag);
            r.btn[row.button]->setLocalScale({sc.x, 1, 0});
            r.frame();
            EXPECT_EQ(*row.flag, !sc.cleared);
            r.frame();  // and the same every frame after
            EXPECT_EQ(*row.flag, !sc.cleared);
        }
    }
    // Without drive buttons in the scene the keys alone clear their flags.
    Rig r(PlayerMode::Car);
    r.joy->btnVeic = {};
    r.frame({Key::D});
    EXPECT_TRUE(Car::goRight);
    r.frame();
    EXPECT_FALSE(Car::goRight);
    // Space does nothing in the car.
    r.frame({Key::Space});
    EXPECT_FALSE(Bike::goGrau);
}

TEST(PcJoy, VSwitchesOneSpeedLabelForBothVehicles) {
    Rig r(PlayerMode::OnFoot);
    Bike::acel = 12.34f;
    Car::acel = -0.04f;
    r.velo->setText("x");
    for (int mode : {PlayerMode::OnFoot, PlayerMode::Kite}) {
        MovPlayer::movAct = mode;
        r.frame({Key::V});
        r.frame();
        EXPECT_FALSE(r.joy->velocimetro);
        EXPECT_EQ(r.velo->text(), "x");  // not touched outside the vehicles
    }
    MovPlayer::movAct = PlayerMode::Bike;
    r.frame();
    EXPECT_EQ(r.velo->text(), "");  // switched off: an empty label
    r.frame({Key::V});
    EXPECT_EQ(r.velo->text(), "12.3");
    Bike::acel = 7;
    r.frame({Key::V});  // still held: no second flip
    EXPECT_EQ(r.velo->text(), "7.0");
    MovPlayer::movAct = PlayerMode::Car;
    r.frame();
    EXPECT_EQ(r.velo->text(), "0.0");  // the car's speed without another press, never "-0.0"
    r.frame({Key::V});
    EXPECT_EQ(r.velo->text(), "");
}

TEST(PcJoy, KeyWalkIndicatorShowsWhereTheStickKnobRests) {
    struct Case {
        Vector2 move, knob;
        bool indicator;
        Vector2 at;
    };
    const Case cases[] = {
        {{0.7f, 0}, {0, 0}, true, {56, 0}},
        {{0.7f, 0}, {20, 0}, false, {}},    // the stick moved on that axis: its own walking
        {{0, 0.5f}, {20, 0}, true, {0, 40}},  // y walks while the knob's y rests
        {{-1, 1}, {0, 0}, true, {-80, 80}},
        {{0, 0}, {0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y << " knob " << c.knob.x << "," << c.knob.y);
        Rig r(PlayerMode::OnFoot);
        r.walk->setEnabled(false);
        r.joy->walk = nullptr;
        r.t[0]->setAnchoredPosition(c.knob);
        r.t[1]->setAnchoredPosition({5, 5});
        r.inp->move = c.move;
        r.frame();
        EXPECT_EQ(r.g[0]->activeSelf(), !c.indicator);
        EXPECT_EQ(r.g[1]->activeSelf(), c.indicator);
        EXPECT_EQ(r.t[1]->anchoredPosition(), (c.indicator ? c.at : Vector2{5, 5}));
    }
}

// W walks on foot only, and never against a finger on the move stick; elsewhere it dives or drives.
TEST(PcJoy, KeyboardWalkingRunsOnFootOnly) {
    for (int mode : {0, 1, 2, 3, 10, 11}) {
        SCOPED_TRACE(mode);
        Rig r(mode);
        Eixo::embol = 1;  // keep the dive keys out of the picture
        r.frame({Key::W});
        r.frame({Key::W});
        EXPECT_EQ(r.walk->enabled(), mode == 0);
        EXPECT_EQ(r.inp->move, (mode == 0 ? Vector2{0, 1} : Vector2{}));
    }
    {
        SCOPED_TRACE("paused");
        Rig r(PlayerMode::OnFoot);
        r.frame({Key::W});
        r.frame({Key::W});
        Menu::pause = true;
        r.frame({Key::W});
        EXPECT_FALSE(r.walk->enabled());
        EXPECT_EQ(r.inp->move, Vector2{});  // let go when the gate closed
    }
    {
        SCOPED_TRACE("move stick held");
        Rig r(PlayerMode::OnFoot);
        GameObject& canvas = r.w.create("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        GameObject& base = r.w.create("MoveStick", &canvas);
        base.addComponent<engine::ui::Image>();
        rectOn(base).setSizeDelta({200, 200});
        auto& stick = base.addComponent<UiVirtJoyMove>();
        stick.containerRect = &rectOn(base);
        stick.joystickOutputEvent.bind("move", [&r](Vector2 v) { r.inp->move = v; });
        r.joy->moveJoy = &stick;
        r.w.awake();
        r.w.down("Canvas/MoveStick");
        r.w.drag("Canvas/MoveStick", 40, 0);  // 0.2 of the size: the stick walks right at 0.5
        r.frame({Key::W});
        r.frame({Key::W});
        EXPECT_FALSE(r.walk->enabled());
        EXPECT_EQ(r.inp->move, (Vector2{0.5f, 0}));
        r.w.up("Canvas/MoveStick");
        r.frame({Key::W});
        r.frame({Key::W});
        EXPECT_EQ(r.inp->move, (Vector2{0, 1}));
    }
}
