// The touch sticks: the move stick on the common canvas, the look stick in its large touch area on the
// on-foot canvas, and the vehicle camera stick on the vehicle canvas. The move and look sticks drive
// the walking controller's input record; the dive stick (kite.cpp) and the kite camera stick
// (tail_camera.cpp) are wired beside their readers.
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/UiVeicLook.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/frontend/UiVirtJoyMove.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Persona.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

// The look stick is invisible at rest (it floats anywhere in its area); with the stick visibility
// setting on it shows while held. The vehicle camera stick rests faintly where it can be found.
const Color kLookRest{1, 1, 1, 0};
const Color kLookHeld{1, 1, 1, 0.5f};
const Color kCamRest{1, 1, 1, 0.35f};
const Color kCamHeld{1, 1, 1, 0.8f};

// The walker's move or look value follows the stick's output. The record is held by handle: the
// stick never writes into an avatar that is gone.
void bindOutput(OutputTouchStick& stick, engine::ThirdPersonInput* inp, bool move) {
    if (!inp) return;
    engine::Handle<engine::ThirdPersonInput> h(inp);
    if (move)
        stick.joystickOutputEvent.bind("ThirdPersonInput::move", [h](Vector2 v) {
            if (auto* i = h.get()) i->move = v;
        });
    else
        stick.joystickOutputEvent.bind("ThirdPersonInput::look", [h](Vector2 v) {
            if (auto* i = h.get()) i->look = v;
        });
}

}  // namespace

void buildLookStick(City& c) {
    engine::Scene& s = c.scene;
    GameObject* foot = c.canv[1];
    if (!foot) return;
    // The touch area: the right of the screen above the bottom row of buttons (y 190 up). Its top-right
    // corner stays put when the zone step resizes it.
    engine::ui::Image& area = image(s, "LookStick", foot, {1, 1}, {0, 70}, {880, 600}, Color{1, 1, 1, 0});
    area.rectTransform().setPivot(Vector2{1, 1});
    engine::ui::Image& base = image(s, "LookStickBase", &area.gameObject(), kCentre, {0, 0}, {180, 180}, kLookRest, "StickBase");
    engine::ui::Image& knob = image(s, "LookKnob", &base.gameObject(), kCentre, {0, 0}, {80, 80}, kLookRest, "StickKnob");
    auto& stick = area.gameObject().addComponent<UiVirtJoyLook>();
    stick.floating = &area.rectTransform();
    stick.containerRect = &base.rectTransform();
    stick.handleRect = &knob.rectTransform();
    stick.img = {&base, &knob};
    stick.cor = {kLookRest, kLookHeld};
    if (c.mov) bindOutput(stick, c.mov->inp, false);
    c.lookStick = &stick;
}

void buildSticks(City& c) {
    engine::Scene& s = c.scene;
    MovPlayer* mov = c.mov;

    // The move stick on the images the player mode director fades.
    if (mov && mov->fadeJoy.size() > 1 && mov->fadeJoy[0]) {
        engine::ui::Image& base = *mov->fadeJoy[0];
        auto& stick = base.gameObject().addComponent<UiVirtJoyMove>();
        stick.containerRect = &base.rectTransform();
        stick.handleRect = mov->fadeJoy[1] ? &mov->fadeJoy[1]->rectTransform() : nullptr;
        stick.img = {mov->fadeJoy[0], mov->fadeJoy[1]};
        if (mov->cor.size() > 4) stick.cor = {mov->cor[0], mov->cor[1], mov->cor[4]};
        bindOutput(stick, mov->inp, true);
    }

    // The look stick's area covers the whole screen while the dressing room's panel shows.
    if (c.lookStick)
        if (auto* room = s.findComponent<Persona>()) c.lookStick->persoPack = room->persoPack;

    // The vehicle camera stick, right of the middle of the vehicle canvas (its home).
    if (GameObject* veh = c.canv[6]) {
        GameObject& right = frame(s, "VehicleLookFrame", veh, Vector2{1, 0.5f}).gameObject();
        engine::ui::Image& base = image(s, "VehicleLookStick", &right, kCentre, {450, 0}, {160, 160}, kCamRest, "StickBase");
        engine::ui::Image& knob = image(s, "VehicleLookKnob", &base.gameObject(), kCentre, {0, 0}, {70, 70}, kCamRest, "StickKnob");
        knob.setRaycastTarget(false);
        auto& stick = base.gameObject().addComponent<UiVeicLook>();
        stick.containerRect = &base.rectTransform();
        stick.handleRect = &knob.rectTransform();
        stick.img = {&base, &knob};
        stick.cor = {kCamRest, kCamHeld};
        c.vehicleLookKnob = &knob.rectTransform();
    }
}

}  // namespace scenes::city
