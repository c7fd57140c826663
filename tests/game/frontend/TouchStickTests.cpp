// The five touch sticks on a small canvas, driven by pointer events as the UI delivers them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/frontend/UiDesbic.h"
#include "game/frontend/UiPipaLook.h"
#include "game/frontend/UiVeicLook.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/frontend/UiVirtJoyMove.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/PlayerMode.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

enum class Kind { Move, Look, Dive, KiteCam, VehicleCam };

const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Move: return "move";
        case Kind::Look: return "look";
        case Kind::Dive: return "dive";
        case Kind::KiteCam: return "kite camera";
        case Kind::VehicleCam: return "vehicle camera";
    }
    return "?";
}

const Color kRest{0.1f, 0.2f, 0.3f, 0.4f};
const Color kHeld1{0.9f, 0.1f, 0.1f, 1};
const Color kHeld2{0.1f, 0.9f, 0.1f, 1};
const Color kOther{0.5f, 0.5f, 0.5f, 0.5f};

// One stick on a root canvas: a centre-anchored container with an image, optionally a knob image
// anchored at its centre. The output of the move and look sticks is recorded.
struct Rig {
    TestWorld w;
    GameObject* canvas = nullptr;
    TouchStick* stick = nullptr;
    OutputTouchStick* output = nullptr;
    RectTransform* box = nullptr;
    RectTransform* knob = nullptr;
    Image* img0 = nullptr;
    Image* img1 = nullptr;
    Vector2 out{};
    int outputs = 0;

    explicit Rig(Kind k, Vector2 size = {200, 200}, bool withKnob = true, float screenScale = 1) {
        if (screenScale != 1)
            engine::Screen::setResolution(static_cast<int>(1280 * screenScale), static_cast<int>(720 * screenScale), false);
        canvas = &w.create("Hud");
        canvas->addComponent<engine::ui::Canvas>();
        GameObject& c = w.create("Stick", canvas);
        img0 = &c.addComponent<Image>();
        box = c.getComponent<RectTransform>();
        box->setSizeDelta(size);
        img0->setColor(kOther);
        if (withKnob) {
            GameObject& kn = w.create("Knob", &c);
            img1 = &kn.addComponent<Image>();
            img1->setColor(kOther);
            knob = kn.getComponent<RectTransform>();
            knob->setSizeDelta({60, 60});
            knob->setAnchoredPosition({7, 7});
        }
        switch (k) {
            case Kind::Move: stick = output = &c.addComponent<UiVirtJoyMove>(); break;
            case Kind::Look: stick = output = &c.addComponent<UiVirtJoyLook>(); break;
            case Kind::Dive: stick = &c.addComponent<UiDesbic>(); break;
            case Kind::KiteCam: stick = &c.addComponent<UiPipaLook>(); break;
            case Kind::VehicleCam: stick = &c.addComponent<UiVeicLook>(); break;
        }
        stick->containerRect = box;
        stick->handleRect = knob;
        stick->img = {img0, img1};
        stick->cor = {kRest, kHeld1, kHeld2};
        if (output)
            output->joystickOutputEvent.bind("Rig::out", [this](Vector2 v) {
                out = v;
                ++outputs;
            });
        w.awake();
    }
    ~Rig() { engine::Input::clear(); }

    void send(engine::PointerEvent::Type t, int id, Vector2 p) {
        engine::Input::push({t, id, p});
        w.frames(1);
    }
    void down(Vector2 p, int id = 0) { send(engine::PointerEvent::Type::Down, id, p); }
    void drag(Vector2 p, int id = 0) { send(engine::PointerEvent::Type::Drag, id, p); }
    void up(Vector2 p, int id = 0) { send(engine::PointerEvent::Type::Up, id, p); }
    Vector2 pivot() const {
        const Vector3 p = box->worldPosition();
        return {p.x, p.y};
    }
    Vector2 knobAt() const { return knob->anchoredPosition(); }
    // The container placed at an anchored position, then pressed and released there.
    void tapAt(Vector2 anchored) {
        box->setAnchoredPosition(anchored);
        const Vector2 p = pivot();
        down(p);
        up(p);
    }
};

bool near(Vector2 a, Vector2 b, float eps = 1e-4f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }
float length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

::testing::AssertionResult showsColours(const Rig& r, const Color& c0, const Color& c1) {
    if (r.img0->color() == c0 && r.img1->color() == c1) return ::testing::AssertionSuccess();
    const Color a = r.img0->color(), b = r.img1->color();
    return ::testing::AssertionFailure() << "images show (" << a.r << "," << a.g << "," << a.b << "," << a.a << ") and (" << b.r
                                         << "," << b.g << "," << b.b << "," << b.a << ")";
}

}  // namespace

// At creation every stick rests: both images at the resting colour and the knob centred.
TEST(TouchStick, CreationRestsColoursAndKnob) {
    for (Kind k : {Kind::Move, Kind::Look, Kind::Dive, Kind::KiteCam, Kind::VehicleCam}) {
        SCOPED_TRACE(nameOf(k));
        Rig r(k);
        EXPECT_TRUE(showsColours(r, kRest, kRest));
        EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
    }
}

// 200 x 200 container, finger 40 units right of its centre: drag value (0.5, 0). The knob goes to
// the value times the stick's travel; the move output is the value, the look output the value times
// the look gain. A canvas scaled to the window (1.5 pixels per unit) gives the same in canvas units.
TEST(TouchStick, DragValueSetsKnobByRangeAndOutputByGain) {
    struct Case {
        Kind kind;
        float knobX;
        float outX;  // move and look only
    };
    const Case cases[] = {{Kind::Move, 25, 0.5f}, {Kind::Look, 50, 15}, {Kind::Dive, 50, 0}, {Kind::KiteCam, 50, 0}, {Kind::VehicleCam, 50, 0}};
    for (float scale : {1.0f, 1.5f})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(c.kind)) + " at scale " + std::to_string(scale));
            Rig r(c.kind, {200, 200}, true, scale);
            const Vector2 p = r.pivot();
            r.down(p);
            r.drag(p + Vector2{40 * scale, 0});
            EXPECT_TRUE(near(r.knobAt(), {c.knobX, 0})) << r.knobAt().x << "," << r.knobAt().y;
            if (r.output) {
                EXPECT_TRUE(near(r.out, {c.outX, 0})) << r.out.x << "," << r.out.y;
                // A finger held still keeps the last output: nothing is raised between drags.
                const int n = r.outputs;
                r.w.frames(10);
                EXPECT_EQ(r.outputs, n);
                EXPECT_TRUE(near(r.out, {c.outX, 0}));
            }
        }
}

// Beyond the knob's circle the knob stays on it while the move output keeps growing: a finger at 0.8
// of the container's size gives length 2. Exactly along an axis the other axis is exactly 0, and a
// value of length exactly 1 is not cut. The inversion flags negate the output, never the knob.
TEST(TouchStick, KnobStaysOnItsCircleWhileTheOutputIsUnclamped) {
    struct Case {
        Vector2 finger;  // offset from the pivot, canvas units, on a 200 x 200 container
        bool invX, invY;
        Vector2 knob, out;
    };
    const float d = 160 / std::sqrt(2.0f);
    const float k = 50 / std::sqrt(2.0f);
    const float o = 2 / std::sqrt(2.0f);
    const Case cases[] = {
        {{160, 0}, false, false, {50, 0}, {2, 0}},
        {{0, -160}, false, false, {0, -50}, {0, -2}},
        {{d, d}, false, false, {k, k}, {o, o}},
        {{80, 0}, false, false, {50, 0}, {1, 0}},          // length exactly 1
        {{-400, 0}, false, false, {-50, 0}, {-5, 0}},      // far outside the container
        {{160, -80}, true, false, {50 * 2 / std::sqrt(5.0f), -50 / std::sqrt(5.0f)}, {-2, -1}},
        {{40, 40}, true, true, {25, 25}, {-0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger " << c.finger.x << "," << c.finger.y);
        Rig r(Kind::Move);
        r.output->invertXOutputValue = c.invX;
        r.output->invertYOutputValue = c.invY;
        const Vector2 p = r.pivot();
        r.down(p);
        r.drag(p + c.finger);
        EXPECT_TRUE(near(r.knobAt(), c.knob, 1e-3f)) << r.knobAt().x << "," << r.knobAt().y;
        EXPECT_LE(length(r.knobAt()), 50 + 1e-3f);
        EXPECT_TRUE(near(r.out, c.out, 1e-4f)) << r.out.x << "," << r.out.y;
        if (c.finger.x == 0) {
            EXPECT_EQ(r.out.x, 0.0f);
        }
        if (c.finger.y == 0) {
            EXPECT_EQ(r.out.y, 0.0f);
        }
    }
}

// A press moves the container's pivot under the finger and raises (0, 0); the release raises (0, 0),
// centres the knob and leaves the container where the finger pressed when that is inside the bounds.
TEST(TouchStick, PressMovesTheContainerAndPressAndReleaseRaiseZero) {
    for (Kind k : {Kind::Move, Kind::Look}) {
        SCOPED_TRACE(nameOf(k));
        Rig r(k);
        const Vector2 finger = r.pivot() + Vector2{70, -30};
        r.down(finger);
        EXPECT_TRUE(near(r.pivot(), finger));
        EXPECT_EQ(r.outputs, 1);
        EXPECT_EQ(r.out, (Vector2{0, 0}));
        r.drag(finger + Vector2{30, 30});
        EXPECT_NE(r.out, (Vector2{0, 0}));
        r.up(finger + Vector2{30, 30});
        EXPECT_EQ(r.outputs, 3);
        EXPECT_EQ(r.out, (Vector2{0, 0}));
        EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
        EXPECT_EQ(r.box->anchoredPosition(), (Vector2{70, -30}));
    }
}

// The release sends the container home only when it stands strictly beyond the stick's bound.
TEST(TouchStick, ReturnBoundsAreStrictAndEachStickHasItsHome) {
    struct Case {
        Kind kind;
        Vector2 at;
        bool home;
    };
    const Case cases[] = {
        {Kind::Move, {620, 0}, false},      {Kind::Move, {620.5f, 0}, true},     {Kind::Move, {0, 620}, false},
        {Kind::Move, {0, 620.5f}, true},    {Kind::Move, {-600, -330}, false},
        {Kind::Look, {-441, 0}, true},      {Kind::Look, {-440, -300}, false},   {Kind::Look, {0, -300.5f}, true},
        {Kind::Look, {600, 330}, false},
        {Kind::Dive, {401, 0}, true},       {Kind::Dive, {400, 190}, false},     {Kind::Dive, {0, 190.5f}, true},
        {Kind::Dive, {-600, -330}, false},
        {Kind::KiteCam, {0, -210}, false},  {Kind::KiteCam, {-600, -210.5f}, true}, {Kind::KiteCam, {600, -211}, true},
        {Kind::KiteCam, {-600, 330}, false},
        {Kind::VehicleCam, {0, -210}, false}, {Kind::VehicleCam, {600, -211}, true}, {Kind::VehicleCam, {-600, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << nameOf(c.kind) << " at " << c.at.x << "," << c.at.y);
        Rig r(c.kind);
        r.tapAt(c.at);
        EXPECT_EQ(r.box->anchoredPosition(), c.home ? r.stick->home() : c.at);
        EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
    }
    const std::pair<Kind, Vector2> homes[] = {{Kind::Move, {180, 190}}, {Kind::Look, {0, 0}}, {Kind::Dive, {-120, 20}},
                                              {Kind::KiteCam, {390, 0}}, {Kind::VehicleCam, {450, 0}}};
    for (const auto& [k, h] : homes) {
        Rig r(k);
        EXPECT_EQ(r.stick->home(), h) << nameOf(k);
    }
}

// Colours and flags while held and after the release, by stick fade and stick visibility setting.
// Fade sticks swap colours with fade 0 and raise their fade flag instead otherwise; camera-type sticks
// show colour 1 only with the visibility on. Each setting is read at press and at release.
TEST(TouchStick, ColourRulesAndFlagsFollowTheSettings) {
    struct Case {
        Kind kind;
        int fade, eye;
        int fadeAtRelease;  // the setting changed while held
        Color held0, held1, after0, after1;
        bool fadeFlagHeld;
    };
    const Case cases[] = {
        {Kind::Move, 0, 1, 0, kHeld1, kHeld2, kRest, kRest, false},
        {Kind::Move, 1, 0, 1, kRest, kRest, kRest, kRest, true},
        {Kind::Move, 0, 0, 1, kHeld1, kHeld2, kHeld1, kHeld2, false},  // the release leaves the colours to the fade
        {Kind::Dive, 0, 0, 0, kHeld1, kHeld2, kRest, kRest, false},
        {Kind::Dive, 2, 1, 2, kRest, kRest, kRest, kRest, true},
        {Kind::Look, 1, 0, 1, kRest, kRest, kRest, kRest, false},
        {Kind::Look, 0, 1, 0, kHeld1, kHeld1, kRest, kRest, false},
        {Kind::KiteCam, 1, 1, 1, kHeld1, kHeld1, kRest, kRest, false},
        {Kind::KiteCam, 0, 0, 0, kRest, kRest, kRest, kRest, false},
        {Kind::VehicleCam, 0, 1, 0, kHeld1, kHeld1, kRest, kRest, false},
        {Kind::VehicleCam, 1, 0, 1, kRest, kRest, kRest, kRest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << nameOf(c.kind) << " fade " << c.fade << " eye " << c.eye);
        Rig r(c.kind);
        UiVirtJoyLook::fadeMode = c.fade;
        UiVirtJoyLook::viewEye = c.eye;
        const Vector2 p = r.pivot();
        r.down(p);
        EXPECT_TRUE(showsColours(r, c.held0, c.held1));
        EXPECT_EQ(MovPlayer::fadeMove, c.kind == Kind::Move && c.fadeFlagHeld);
        EXPECT_EQ(Eixo::fadeDesbic, c.kind == Kind::Dive && c.fadeFlagHeld);
        EXPECT_EQ(Eixo::desb, c.kind == Kind::Dive);
        EXPECT_EQ(UiDesbic::pressed, c.kind == Kind::Dive);
        EXPECT_EQ(UiVirtJoyLook::camMove, c.kind == Kind::Look);
        UiVirtJoyLook::fadeMode = c.fadeAtRelease;
        r.up(p);
        EXPECT_TRUE(showsColours(r, c.after0, c.after1));
        EXPECT_FALSE(MovPlayer::fadeMove);
        EXPECT_FALSE(Eixo::fadeDesbic);
        EXPECT_FALSE(Eixo::desb);
        EXPECT_FALSE(UiDesbic::pressed);
        EXPECT_FALSE(UiVirtJoyLook::camMove);
    }
}

// The move stick's test button shows it at home as if held, and only the next release undoes it.
TEST(TouchStick, TesteCtrShowsTheMoveStickHeldUntilItsNextRelease) {
    for (int fade : {0, 1}) {
        SCOPED_TRACE(fade);
        Rig r(Kind::Move);
        UiVirtJoyLook::fadeMode = fade;
        r.box->setAnchoredPosition({-300, 100});
        r.knob->setAnchoredPosition({10, 10});
        static_cast<UiVirtJoyMove*>(r.stick)->TesteCtr();
        EXPECT_EQ(r.box->anchoredPosition(), (Vector2{180, 190}));
        EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
        EXPECT_EQ(MovPlayer::fadeMove, fade != 0);
        EXPECT_TRUE(showsColours(r, fade == 0 ? kHeld1 : kRest, fade == 0 ? kHeld2 : kRest));
        r.w.frames(30);
        EXPECT_EQ(MovPlayer::fadeMove, fade != 0);
        const Vector2 p = r.pivot();
        r.down(p);
        r.up(p);
        EXPECT_FALSE(MovPlayer::fadeMove);
        EXPECT_TRUE(showsColours(r, kRest, kRest));
    }
}

// The look stick's zone step resizes its touch area on press and on release, on foot only.
TEST(TouchStick, ZoneStepResizesTheLookAreaOnFootOnly) {
    struct Case {
        int mode;
        int pack;  // 0 none, 1 shown, 2 hidden
        Vector2 size;
    };
    const Case cases[] = {{PlayerMode::OnFoot, 1, {1280, 1280}}, {PlayerMode::OnFoot, 2, {880, 600}}, {PlayerMode::OnFoot, 0, {880, 600}},
                          {PlayerMode::Kite, 1, {500, 400}},     {PlayerMode::Bike, 2, {500, 400}},  {PlayerMode::Car, 1, {500, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " pack " << c.pack);
        Rig r(Kind::Look);
        auto* look = static_cast<UiVirtJoyLook*>(r.stick);
        GameObject& area = r.w.create("Area", r.canvas);
        area.addComponent<Image>();
        look->floating = area.getComponent<RectTransform>();
        // Corner anchors: the size is what the rectangle spans, not its size delta.
        look->floating->setAnchors({0.5f, 0.5f}, {1, 1});
        look->floating->setSize({500, 400});
        GameObject& pack = r.w.create("Pack");
        pack.setActive(c.pack == 1);
        look->persoPack = c.pack == 0 ? nullptr : &pack;
        MovPlayer::movAct = c.mode;
        r.down(r.pivot());
        EXPECT_EQ(look->floating->size(), c.size);
        look->floating->setSize({500, 400});
        r.up(r.pivot());
        EXPECT_EQ(look->floating->size(), c.size);
    }
}

// Scene data the sticks cannot check: a container without size gives no drag value (no NaN for the
// walker or the knob), a stick without knob or with missing images still works.
TEST(TouchStick, BadSceneDataIsSkipped) {
    for (Vector2 size : {Vector2{0, 200}, Vector2{200, 0}, Vector2{-50, 200}}) {
        SCOPED_TRACE(::testing::Message() << "size " << size.x << "," << size.y);
        Rig r(Kind::Move, size);
        const Vector2 p = r.pivot();
        r.down(p);
        r.drag(p + Vector2{40, 40});
        EXPECT_EQ(r.outputs, 1) << "only the press raised";
        EXPECT_EQ(r.out, (Vector2{0, 0}));
        EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
        r.up(p);
        EXPECT_EQ(r.outputs, 2);
    }
    for (Kind k : {Kind::Move, Kind::Look, Kind::Dive, Kind::KiteCam}) {
        SCOPED_TRACE(nameOf(k));
        Rig r(k, {200, 200}, false);
        r.stick->img = {nullptr};
        r.stick->cor = {kRest};
        UiVirtJoyLook::viewEye = 1;
        r.box->setAnchoredPosition({0, -301});
        const Vector2 p = r.pivot();
        r.down(p);
        r.drag(p + Vector2{40, 0});
        if (r.output) {
            EXPECT_GT(r.out.x, 0);
        }
        r.up(p);
        EXPECT_EQ(r.outputs, r.output ? 3 : 0);
        const bool home = k == Kind::Look || k == Kind::KiteCam;  // below their bounds
        EXPECT_EQ(r.box->anchoredPosition(), (home ? r.stick->home() : Vector2{0, -301}));
    }
    Rig r(Kind::Move, {200, 200}, false);
    static_cast<UiVirtJoyMove*>(r.stick)->TesteCtr();
    EXPECT_EQ(r.box->anchoredPosition(), (Vector2{180, 190}));
}

// A stick hidden or disabled while held lets go at once: its flags and output clear, and the rest of
// that finger's movement does nothing. A scripted hold ends the same way.
TEST(TouchStick, HiddenWhileHeldLetsGo) {
    enum class Hide { Canvas, Object, Component };
    for (Hide h : {Hide::Canvas, Hide::Object, Hide::Component})
        for (bool scripted : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "hide " << static_cast<int>(h) << (scripted ? " scripted" : ""));
            Rig r(Kind::Dive);
            UiVirtJoyLook::fadeMode = 1;
            const Vector2 p = r.pivot();
            if (scripted) {
                ASSERT_TRUE(r.stick->scriptDown());
                ASSERT_TRUE(r.stick->scriptDrag({40, 0}));
            } else {
                r.down(p);
                r.drag(p + Vector2{40, 0});
            }
            ASSERT_TRUE(Eixo::desb && Eixo::fadeDesbic && UiDesbic::pressed);
            ASSERT_NE(r.knobAt(), (Vector2{0, 0}));
            switch (h) {
                case Hide::Canvas: r.canvas->setActive(false); break;
                case Hide::Object: r.box->gameObject().setActive(false); break;
                case Hide::Component: r.stick->setEnabled(false); break;
            }
            EXPECT_FALSE(Eixo::desb);
            EXPECT_FALSE(Eixo::fadeDesbic);
            EXPECT_FALSE(UiDesbic::pressed);
            EXPECT_FALSE(r.stick->held());
            r.w.frames(1);
            EXPECT_EQ(engine::ui::UiModule::get().heldPointers(), 0u);
            r.canvas->setActive(true);
            r.box->gameObject().setActive(true);
            r.stick->setEnabled(true);
            r.w.frames(1);
            if (scripted) {
                EXPECT_FALSE(r.stick->scriptDrag({0, 40}));
                EXPECT_FALSE(r.stick->scriptUp());
            } else {
                r.drag(p + Vector2{0, 40});
                r.up(p);
            }
            EXPECT_EQ(r.knobAt(), (Vector2{0, 0}));
            EXPECT_FALSE(Eixo::desb);
        }
}
