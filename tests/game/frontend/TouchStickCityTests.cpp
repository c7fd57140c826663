// The touch sticks in the real city scene, driven by pointer events as fingers would.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/frontend/UiDesbic.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/frontend/UiVirtJoyMove.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/Board.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

struct OnFoot {
    TestWorld w;
    engine::ThirdPersonInput* inp = nullptr;
    GameObject* avatar = nullptr;

    OnFoot() {
        EXPECT_TRUE(w.loadScene("DedaW01"));
        w.seconds(2);
        // The start-location chooser confirms the start: on foot, controls on.
        MovPlayer::movAct = 0;
        Menu::movOff = 0;
        w.seconds(0.5f);
        inp = w.scene().findComponent<engine::ThirdPersonInput>();
        if (auto* mov = w.scene().findComponent<MovPlayer>()) avatar = &mov->gameObject();
    }
    ~OnFoot() { engine::Input::clear(); }

    RectTransform& rectOf(const char* name) {
        GameObject* g = w.scene().findByName(name);
        EXPECT_NE(g, nullptr) << name;
        return *g->getComponent<RectTransform>();
    }
    static Vector2 pivotOf(const RectTransform& rt) {
        const Vector3 p = rt.worldPosition();
        return {p.x, p.y};
    }
    // Pointer events of one frame.
    void events(std::initializer_list<engine::PointerEvent> es) {
        for (const auto& e : es) engine::Input::push(e);
        w.frames(1);
    }
};

using T = engine::PointerEvent::Type;

}  // namespace

// Each stick rests at its home, with its knob a centre-anchored child (its local position is what the
// readers take), and scripts reach it by its object name.
TEST(TouchStickCity, SticksRestAtHomeWithCentredKnobsAndAnswerScripts) {
    OnFoot f;
    struct Case {
        const char* target;  // the scripts' name: the stick's touch area
        const char* container;
        const char* knob;
        Vector2 home;
    };
    const Case cases[] = {{"MoveStick", "MoveStick", "MoveKnob", {180, 190}},
                          {"LookStick", "LookStickBase", "LookKnob", {0, 0}},
                          {"DiveStick", "DiveStick", "DiveKnob", {-120, 20}},
                          {"KiteLookStick", "KiteLookStick", "KiteLookKnob", {390, 0}},
                          {"VehicleLookStick", "VehicleLookStick", "VehicleLookKnob", {450, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto* stick = dynamic_cast<TouchStick*>(engine::Script::findTarget(f.w.scene(), c.target));
        ASSERT_NE(stick, nullptr);
        RectTransform& box = f.rectOf(c.container);
        RectTransform& knob = f.rectOf(c.knob);
        EXPECT_EQ(stick->containerRect, &box);
        EXPECT_EQ(stick->handleRect, &knob);
        EXPECT_EQ(box.anchoredPosition(), c.home);
        EXPECT_EQ(stick->home(), c.home);
        knob.setAnchoredPosition({30, -20});
        EXPECT_EQ(knob.localPosition(), (Vector3{30, -20, 0}));
        knob.setAnchoredPosition({0, 0});
    }
}

// The move stick pushed forward walks the avatar; a second finger on the look stick meanwhile feeds
// the look value times the look gain and marks the view as held; lifting both stops both.
TEST(TouchStickCity, MoveAndLookFingersDriveTheWalkerTogether) {
    OnFoot f;
    ASSERT_NE(f.inp, nullptr);
    ASSERT_NE(f.avatar, nullptr);
    engine::ui::UiModule& ui = engine::ui::UiModule::get();
    const Vector2 move = f.pivotOf(f.rectOf("MoveStick"));
    const Vector2 look{800, 420};  // inside the look area, clear of the on-foot buttons
    ASSERT_EQ(ui.receiverAt(move), f.w.scene().findComponent<UiVirtJoyMove>());
    auto* lookStick = f.w.scene().findComponent<UiVirtJoyLook>();
    ASSERT_EQ(ui.receiverAt(look), lookStick);

    // 88 units up is 0.4 of the 220-unit stick: the drag value (0, 1).
    const Vector3 start = f.avatar->transform().position();
    f.events({{T::Down, 0, move}});
    f.events({{T::Drag, 0, move + Vector2{0, 88}}});
    EXPECT_EQ(f.inp->move, (Vector2{0, 1}));
    f.w.seconds(1);
    EXPECT_EQ(f.inp->move, (Vector2{0, 1})) << "a finger held still keeps walking";
    const Vector3 now = f.avatar->transform().position();
    EXPECT_GT(Vector3::Distance(Vector3{now.x, 0, now.z}, Vector3{start.x, 0, start.z}), 2.0f);

    // 36 units on the 180-unit look stick: (0.5, 0), times the look gain.
    f.events({{T::Down, 1, look}});
    EXPECT_TRUE(UiVirtJoyLook::camMove);
    EXPECT_EQ(lookStick->floating->size(), (Vector2{880, 600})) << "the zone step on foot";
    f.events({{T::Drag, 1, look + Vector2{36, 0}}});
    EXPECT_EQ(f.inp->look, (Vector2{0.5f * UiVirtJoyLook::sensi, 0}));
    EXPECT_EQ(f.inp->move, (Vector2{0, 1}));

    f.events({{T::Up, 0, move + Vector2{0, 88}}, {T::Up, 1, look + Vector2{36, 0}}});
    EXPECT_EQ(f.inp->move, (Vector2{0, 0}));
    EXPECT_EQ(f.inp->look, (Vector2{0, 0}));
    EXPECT_FALSE(UiVirtJoyLook::camMove);
    EXPECT_EQ(ui.heldPointers(), 0u);
}

// The look stick's large area lies beneath the on-foot screen's buttons: none of them loses its
// presses to it.
TEST(TouchStickCity, LookAreaTakesNoButtonsPresses) {
    OnFoot f;
    auto* lookStick = f.w.scene().findComponent<UiVirtJoyLook>();
    ASSERT_NE(lookStick, nullptr);
    engine::ui::UiModule& ui = engine::ui::UiModule::get();
    int buttons = 0;
    for (engine::ui::Button* b : f.w.scene().findComponents<engine::ui::Button>(false)) {
        if (!b->isActiveAndEnabled()) continue;
        ++buttons;
        const Vector2 p = f.pivotOf(*b->gameObject().getComponent<RectTransform>());
        EXPECT_NE(ui.receiverAt(p), lookStick) << b->gameObject().path();
    }
    EXPECT_GE(buttons, 3);
}

// A stick hidden while held gets its release: hiding the whole HUD or pausing (the director hides the
// stick canvases) clears the move output and the held flags, and the finger's later movement does
// nothing until it presses again.
TEST(TouchStickCity, HidingTheHudWhileHeldReleasesTheSticks) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "HUD hidden");
        OnFoot f;
        ASSERT_NE(f.inp, nullptr);
        UiVirtJoyLook::fadeMode = 1;
        const Vector2 move = f.pivotOf(f.rectOf("MoveStick"));
        const Vector2 look{800, 420};
        f.events({{T::Down, 0, move}, {T::Down, 1, look}});
        f.events({{T::Drag, 0, move + Vector2{0, 88}}, {T::Drag, 1, look + Vector2{36, 0}}});
        ASSERT_EQ(f.inp->move, (Vector2{0, 1}));
        ASSERT_TRUE(MovPlayer::fadeMove && UiVirtJoyLook::camMove);

        GameObject* hud = f.w.scene().findByName("HUD");
        ASSERT_NE(hud, nullptr);
        if (pause)
            Menu::pause = true;
        else
            hud->setActive(false);
        f.w.frames(2);
        EXPECT_EQ(f.inp->move, (Vector2{0, 0}));
        EXPECT_EQ(f.inp->look, (Vector2{0, 0}));
        EXPECT_FALSE(MovPlayer::fadeMove);
        EXPECT_FALSE(UiVirtJoyLook::camMove);
        EXPECT_EQ(engine::ui::UiModule::get().heldPointers(), 0u);

        Menu::pause = false;
        hud->setActive(true);
        f.w.frames(2);
        f.events({{T::Drag, 0, move + Vector2{60, 88}}, {T::Drag, 1, look + Vector2{60, 0}}});
        EXPECT_EQ(f.inp->move, (Vector2{0, 0}));
        EXPECT_EQ(f.inp->look, (Vector2{0, 0}));
        EXPECT_FALSE(MovPlayer::fadeMove);
    }
}

// The stick settings live for the whole run: a scene load keeps them, and a new run starts the look
// gain at 30. A stick held through a load lets go rather than leave its flags set for
// the next scene.
TEST(TouchStickCity, SettingsSurviveSceneLoadsAndAHeldStickLetsGoOnALoad) {
    OnFoot f;
    f.events({{T::Down, 1, Vector2{800, 420}}});
    ASSERT_TRUE(UiVirtJoyLook::camMove);
    UiVirtJoyLook::sensi = 33;
    UiVirtJoyLook::fadeMode = 1;
    UiVirtJoyLook::viewEye = 1;
    // A scene without settings pages, which would load the stored settings.
    engine::SceneManager::registerScene("StickTestEmpty", [](engine::Scene& s) { s.create("Empty"); });
    ASSERT_TRUE(f.w.loadScene("StickTestEmpty"));
    f.w.frames(2);
    EXPECT_FALSE(UiVirtJoyLook::camMove);
    EXPECT_EQ(UiVirtJoyLook::sensi, 33);
    EXPECT_EQ(UiVirtJoyLook::fadeMode, 1);
    EXPECT_EQ(UiVirtJoyLook::viewEye, 1);
    resetBoard();
    EXPECT_EQ(UiVirtJoyLook::sensi, 30);
    EXPECT_EQ(UiVirtJoyLook::viewEye, 0);
}
