#include "game/frontend/PcJoy.h"

#include "engine/character/KeyboardWalk.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Locale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/TouchStick.h"
#include "game/frontend/UiDesbic.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

using engine::Key;
using engine::Keyboard;
using engine::Vector2;
using engine::Vector3;

namespace {

bool held(Key k) { return Keyboard::isPressed(k); }

using slots::show;

// A drive button stands at scale 0.9 under a finger and at exactly 1 otherwise; only a free button
// lets a released key clear its flag. A missing button is never held.
bool free(const engine::ui::RectTransform* b) { return !b || b->localScale().x == 1.0f; }

// One drive key: held, the flag is set; up, it is cleared unless the key's button holds it.
void drive(bool& flag, Key k, const engine::ui::RectTransform* button) {
    if (held(k))
        flag = true;
    else if (free(button))
        flag = false;
}

}  // namespace

void PcJoy::update() {
    gateWalk();
    // 1.
    if (Menu::pause || !Keyboard::present()) return;
    // 2. C skips the respawn wait and leaves the city overview.
    if (Keyboard::wasPressedThisFrame(Key::C) && MovPlayer::movAct > 9) {
        MovPlayer::movAct = PlayerMode::OnFoot;
        Menu::movOff = ControlsOff::On;
    }
    // 3 to 6, each reading the mode afresh.
    if (MovPlayer::movAct == PlayerMode::OnFoot) keyWalkIndicator();
    if (MovPlayer::movAct == PlayerMode::Kite && !Invent::open && !Eixo::anda && Eixo::embol == 0 && !Eixo::puxa &&
        !Eixo::vem)
        diveKeys();
    if (MovPlayer::movAct == PlayerMode::Bike) bikeKeys();
    if (MovPlayer::movAct == PlayerMode::Car) carKeys();
}

// W, A, S and D walk only on foot, and not while a finger is on the move stick: in kite mode the
// walking controller may still run (a look-stick view), and the same keys must then only dive.
void PcJoy::gateWalk() {
    if (!walk) return;
    const bool stickHeld = moveJoy && moveJoy->held();
    walk->setEnabled(!Menu::pause && MovPlayer::movAct == PlayerMode::OnFoot && !stickHeld);
}

void PcJoy::keyWalkIndicator() {
    const Vector2 move = inp ? inp->move : Vector2{};
    const Vector2 knob = handT[0] ? handT[0]->anchoredPosition() : Vector2{};
    // A walking value on an axis where the stick's knob rests did not come from the stick.
    if ((move.x != 0 && knob.x == 0) || (move.y != 0 && knob.y == 0)) {
        show(handG[0], false);
        show(handG[1], true);
        if (handT[1]) handT[1]->setAnchoredPosition(Vector2{80 * move.x, 80 * move.y});
    } else {
        show(handG[0], true);
        show(handG[1], false);
    }
}

void PcJoy::diveKeys() {
    const bool w = held(Key::W), a = held(Key::A), s = held(Key::S), d = held(Key::D);
    // The eight rules in order; the last that applies wins (so W and S together dive down, A and D
    // together right, three keys the diagonal of the later pair).
    bool any = false;
    Vector2 k{};
    auto rule = [&](bool applies, Vector2 v) {
        if (applies) k = v, any = true;
    };
    rule(w && !a && !d, {0, 100});
    rule(s && !a && !d, {0, -100});
    rule(a && !w && !s, {-100, 0});
    rule(d && !w && !s, {100, 0});
    rule(w && a, {-80, 80});
    rule(w && d, {80, 80});
    rule(s && a, {-80, -80});
    rule(s && d, {80, -80});
    if (any) {
        if (joyPip) joyPip->setLocalPosition(Vector3{k.x, k.y, 0});
        Eixo::desb = true;
        return;
    }
    // No dive key: a finger on the dive stick owns the dive and its knob, whatever the fade setting.
    if (UiDesbic::pressed) return;
    if (Eixo::fadeDesbic) {
        Eixo::desb = true;
    } else {
        Eixo::desb = false;
        if (joyPip) joyPip->setLocalPosition(Vector3{0, 0, 0});
    }
}

void PcJoy::bikeKeys() {
    speedLabel(Bike::acel);
    if (Bike::chaoCheck < 1) {
        // On the ground; the air flags are left alone. Pedalling waits for the wheelie to end.
        if (held(Key::W)) {
            if (!Bike::goGrau) Bike::goAcel = true;
        } else if (free(btnVeic[0])) {
            Bike::goAcel = false;
        }
        drive(Bike::goBack, Key::S, btnVeic[1]);
        drive(Bike::goRight, Key::D, btnVeic[2]);
        drive(Bike::goLeft, Key::A, btnVeic[3]);
        drive(Bike::goGrau, Key::Space, btnVeic[4]);
    } else {
        // In the air only the lean keys count; the ground flags keep their values.
        drive(Bike::goPeRight, Key::D, btnVeic[2]);
        drive(Bike::goPeLeft, Key::A, btnVeic[3]);
    }
}

void PcJoy::carKeys() {
    speedLabel(Car::acel);
    drive(Car::goAcel, Key::W, btnVeic[0]);
    drive(Car::goBack, Key::S, btnVeic[1]);
    drive(Car::goRight, Key::D, btnVeic[2]);
    drive(Car::goLeft, Key::A, btnVeic[3]);
}

void PcJoy::speedLabel(float speed) {
    if (Keyboard::wasPressedThisFrame(Key::V)) velocimetro = !velocimetro;
    if (!hudVelo) return;
    // One decimal, never "-0.0"; formatted only when the speed or the switch changed.
    if (velocimetro) {
        if (!labelOn_ || speed != labelSpeed_) hudVelo->setText(engine::Locale::format1(speed));
        labelSpeed_ = speed;
    } else if (!hudVelo->text().empty()) {
        hudVelo->setText("");
    }
    labelOn_ = velocimetro;
}
