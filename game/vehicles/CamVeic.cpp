/*
 * Places and turns the vehicle camera once per physics step, while lateUpdate adds the stick's own
 * turn after each frame. fixedUpdate first decides between manual look and auto-follow through
 * foco, then hands the step to the bicycle's or the car's branch. A probe contact starts the
 * camCol clock, and while it runs the branches use their pulled-in positions. Speed, air, wheelie
 * and nitro are only read, from the statics of Bike and Car. TrocaCam and leaving the vehicle both
 * go back to auto-follow with the pitch and height targets at zero.
 */
#include "game/vehicles/CamVeic.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/Drive.h"

using engine::Quaternion;
using engine::Vector3;
using engine::easeToward;
using slots::at;

namespace {

// Hashed at compile time and matched against the rider's animator in followBike; Tras and Parou
// are looked up on kRideLayer, the two turning states on layer 0.
constexpr std::uint32_t kStateTras = engine::nameHash("Tras");
constexpr std::uint32_t kStateParou = engine::nameHash("Parou");
constexpr std::uint32_t kStateViraD = engine::nameHash("BikeViraD");
constexpr std::uint32_t kStateViraE = engine::nameHash("BikeViraE");
constexpr int kRideLayer = 3;

bool inVehicle() { return PlayerMode::riding(MovPlayer::movAct); }

void easeLocal(engine::Transform* t, const Vector3& target, float rate, float dt) {
    if (t) t->setLocalPosition(easeToward(t->localPosition(), target, rate, dt));
}

void easeWorld(engine::Transform* t, const engine::Transform* target, float rate, float dt) {
    if (t && target) t->setPosition(easeToward(t->position(), target->position(), rate, dt));
}

// The boom turns to face the way the vehicle heads.
void headWith(engine::Transform* boom, const engine::Transform* heading, float rate, float dt) {
    if (boom && heading) drive::easeRotation(*boom, {0, heading->eulerAngles().y, 0}, rate, dt);
}

}  // namespace

void CamVeic::mount(int k) {
    engine::GameObject* c = at(camGo, 0);
    engine::GameObject* m = at(camGo, k);
    if (c && m) c->transform().setParent(&m->transform(), true);
}

void CamVeic::spinProbe(float dt) {
    if (colT) colT->rotate(Vector3{0, 500 * dt, 0}, engine::Space::Self);
}

void CamVeic::spinNitro(float dt) {
    if (Car::nitro >= 1 && ng) ng->rotate(Vector3{0, 0, (Car::goAcel ? -800.0f : -200.0f) * dt}, engine::Space::Self);
}

// Callers run this only once camCol is at least 0.1, so a resting clock stays at 0. A contact sets
// 0.2, and passing 1 ends the pull-in about 0.8 s later.
void CamVeic::countPullIn(float dt) {
    camCol += dt;
    if (camCol > 1) camCol = 0;
}

void CamVeic::blur(bool on) {
    if (posP && posP->blur() != on) posP->setBlur(on);
}

void CamVeic::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    // A new contact during a pull-in sets the clock back to 0.2, so the camera stays close until
    // about 0.8 s after the last one.
    if (g.compareTag(Tags::Cenario) || g.compareTag(Tags::Finish) || g.nameTag() == Names::NpcTrig) camCol = 0.2f;
}

void CamVeic::TrocaCam() {
    foco = true;
    defT = 0;
    quaX = 0;
    vecY = 0;
    slots::show(at(camTroca, 1), true);
}

// Redraws the two shake offsets in turn over 1.6 s: x at 0 and 0.8, y at 0.4 and 1.2, both at the
// end. They are only targets; followCar eases the anchor toward them, which turns the jumps into a
// sway.
engine::Sequence CamVeic::Tremular() {
    tremeX = engine::Random::range(-2.0f, 2.0f);
    co_await engine::wait(0.4f);
    tremeY = engine::Random::range(1.8f, 3.2f);
    co_await engine::wait(0.4f);
    tremeX = engine::Random::range(-2.0f, 2.0f);
    co_await engine::wait(0.4f);
    tremeY = engine::Random::range(1.8f, 3.2f);
    co_await engine::wait(0.4f);
    tremeX = engine::Random::range(-2.0f, 2.0f);
    tremeY = engine::Random::range(1.8f, 3.2f);
}

// ---- manual look, after each frame ----------------------------------------------------------

void CamVeic::lateUpdate() {
    if (Menu::pause || !inVehicle() || foco) return;
    if (!joy || !mouseH || !mouseV) return;
    const Vector3 knob = joy->localPosition();
    dir = {knob.x, knob.y};
    mouseH->rotate(Vector3{0, knob.x * sensi, 0}, engine::Space::Self);
    // The stick turns the pitch only inside its window (45 below to 80 above the horizon); outside it
    // the pitch eases back in. The steps read the pitch as it was before this frame's turn.
    const float p = mouseV->localEulerAngles().x;
    const float dt = engine::Time::deltaTime();
    if ((p >= 0 && p < 45) || (p > 280 && p <= 360)) {
        mouseV->setLocalRotation(Quaternion::Euler(p, 0, 0));
        mouseV->rotate(Vector3{-knob.y * sensi, 0, 0}, engine::Space::Self);
    }
    // A pitch of 50 is eased toward 28 and one of 270 toward 281, both inside the window, so the
    // stick gets hold of the pitch again.
    if (p > 45 && p < 180) drive::easeLocalRotation(*mouseV, {28, 0, 0}, 4, dt);
    if (p > 180 && p < 280) drive::easeLocalRotation(*mouseV, {281, 0, 0}, 4, dt);
    // A level pitch is moved off 0 toward 1, away from the seam where the angle wraps between 0
    // and 360.
    if (p <= 0 || p == 360) drive::easeLocalRotation(*mouseV, {1, 0, 0}, 4, dt);
    // Stored last, so each manual frame turns by the knob offset times the duration of the manual
    // frame before it; the very first one turns by 0.
    sensi = dt;
}

// ---- the physics step -----------------------------------------------------------------------

void CamVeic::fixedUpdate() {
    if (Menu::pause) return;
    const float dt = engine::Time::deltaTime();
    if (!inVehicle()) {
        mount(1);
        if (joy) joy->setLocalPosition(Vector3{});
        defT = 0;
        foco = true;
        quaX = 0;
        vecY = 0;
        return;
    }
    const Vector3 knob = joy ? joy->localPosition() : Vector3{};
    if (knob.x != 0 || knob.y != 0) {
        foco = false;
        defT = 0;
    } else {
        defT += dt;
        if (defT > 2) {
            foco = true;
            defT = 0;
        }
    }
    const bool bike = MovPlayer::movAct == PlayerMode::Bike;
    if (!foco) {
        // The follow rate restarts at 2 after manual look; followBike then works it up toward 4,
        // so the boom swings back gently at first.
        velo = 2;
        const float a = camB ? camB->localEulerAngles().y : 0;
        if (bike)
            manualBike(dt, a);
        else
            manualCar(dt);
        return;
    }
    followCommon(dt);
    if (bike)
        followBike(dt);
    else
        followCar(dt);
}

void CamVeic::manualBike(float dt, float a) {
    mount(2);
    spinProbe(dt);
    if (camCol < 0.1f) {
        easeLocal(camB, {0, 1.4f, 0.6f}, 4, dt);
        easeLocal(camT, {0, 0, -2}, 4, dt);
        return;
    }
    easeLocal(camT, {0, 0, -0.8f}, 10, dt);
    bobT += dt;
    countPullIn(dt);
    // Pedalling rocks the pulled-in view from side to side once a second.
    if (Bike::goAcel && camB) {
        const Vector3 e = camB->eulerAngles();
        if (bobT < 0.5f) drive::easeRotation(*camB, {e.x, e.y, -4}, 1, dt);
        if (bobT > 0.5f) drive::easeRotation(*camB, {e.x, e.y, 4}, 1, dt);
        if (bobT > 1) bobT = 0;
    }
    if (!Bike::goGrau) {
        // With the boom's local yaw within 45 degrees of straight ahead the pulled-in boom sits at
        // 1.4, otherwise at 1.2; a wheelie drops it to 0.02.
        const float h = (a >= 0 && a < 45) || (a > 315 && a <= 360) ? 1.4f : 1.2f;
        easeLocal(camB, {0, h, 0.6f}, 4, dt);
    } else {
        easeLocal(camB, {0, 0.02f, 0.04f}, 4, dt);
    }
}

void CamVeic::manualCar(float dt) {
    mount(3);
    spinProbe(dt);
    spinNitro(dt);
    if (!camB) return;
    Vector3 b = camB->localPosition();
    b.x = easeToward(b.x, 0, 4, dt);
    if (camCol < 0.1f) {
        b.y = easeToward(b.y, 1.8f, 4, dt);
        b.z = easeToward(b.z, 0.2f, 4, dt);
        camB->setLocalPosition(b);
        easeLocal(camT, {0, 0, -6}, 4, dt);
        return;
    }
    b.y = easeToward(b.y, 2.2f, 4, dt);
    b.z = easeToward(b.z, 0, 4, dt);
    camB->setLocalPosition(b);
    easeLocal(camT, {0, 0, -0.8f}, 10, dt);
    countPullIn(dt);
}

void CamVeic::followCommon(float dt) {
    mount(1);
    if (camT) {
        // quaX and vecY come from the step before, as followBike sets them after this runs;
        // followCar leaves them alone. The arm goes to depth 0 because in auto-follow the distance
        // comes from the anchor.
        drive::easeLocalRotation(*camT, {quaX, 0, 0}, 4, dt);
        easeLocal(camT, {0, vecY, 0}, 4, dt);
    }
    // The stick's turn does not outlive manual look: the view settles behind the vehicle again.
    if (mouseH) mouseH->setLocalRotation(engine::slerpToward(mouseH->localRotation(), Quaternion::identity(), 4, dt));
    if (mouseV) mouseV->setLocalRotation(engine::slerpToward(mouseV->localRotation(), Quaternion::identity(), 4, dt));
}

void CamVeic::followBike(float dt) {
    headWith(camB, at(tgt, 0), velo, dt);
    spinProbe(dt);
    if (cam) {
        const float f = cam->fieldOfView();
        // With the air timer past 1 the view widens toward 80. The way back stops at 60.01, so a
        // field of view at or below that is left alone.
        if (Bike::chaoCheck > 1)
            cam->setFieldOfView(easeToward(f, 80, 4, dt));
        else if (f > 60.01f)
            cam->setFieldOfView(easeToward(f, 60, 8, dt));
    }
    if (Bike::acel < 4) quaX = vecY = 0;
    if (Bike::acel > 4) {
        quaX = Bike::goGrau ? 16.0f : 18.0f;
        vecY = Bike::goGrau ? 0.6f : 0.9f;
    }
    engine::Transform* anchor = at(tgt, 1);
    const auto state = [&](int layer, std::uint32_t s) { return anim && anim->currentState(layer).isName(s); };
    if (camCol < 0.1f) {
        velo = easeToward(velo, 4, 1, dt);
        easeWorld(camB, anchor, velo, dt);
        // The anchor leans out to the side the rider turns to, and comes close when backing up.
        if (anchor) {
            if (state(kRideLayer, kStateTras))
                anchor->setLocalPosition({0.2f, 0.7f, -1});
            else if (state(0, kStateViraD))
                easeLocal(anchor, {0.6f, 0.8f, -0.5f}, 2, dt);
            else if (state(0, kStateViraE))
                easeLocal(anchor, {-0.4f, 0.8f, -0.5f}, 2, dt);
            else
                easeLocal(anchor, {0.4f, 0.8f, -0.5f}, 4, dt);
        }
    } else {
        easeWorld(camB, anchor, 8, dt);
        camCol += dt;
        if (camCol > 1) {
            if (colT) colT->setLocalRotation(Quaternion::identity());
            camCol = 0;
        }
        if (anchor) anchor->setLocalPosition(state(kRideLayer, kStateParou) ? Vector3{-0.2f, 0.8f, -0.4f} : Vector3{0, 0.8f, -0.4f});
    }
    // Clears a blur that a nitro run in the car may have left on.
    blur(false);
}

void CamVeic::followCar(float dt) {
    headWith(camB, at(tgt, 2), 3.2f, dt);
    spinProbe(dt);
    engine::Transform* anchor = at(tgt, 3);
    // The pull-in comes before the nitro test, so a contact suspends the shake and puts the anchor
    // at height 2 with no distance behind.
    if (camCol >= 0.1f) {
        if (anchor) anchor->setLocalPosition({0, 2, 0});
        easeWorld(camB, anchor, 8, dt);
        countPullIn(dt);
        return;
    }
    if (Car::nitro == 0) {
        easeWorld(camB, anchor, 4, dt);
        blur(false);
        // Higher and further at speed; lower for a moment after running into something.
        if (Car::acel > 4) {
            if (Car::atropelou != 0)
                easeLocal(anchor, {0, 1.8f, -4.5f}, 8, dt);
            else
                easeLocal(anchor, {0, 2.4f, -4.5f}, 1, dt);
        }
        // Below 4 the anchor settles 2.2 up and 5 back, a little lower and further behind than the
        // 2.4 and 4.5 it takes at speed.
        if (Car::acel < 4) easeLocal(anchor, {0, 2.2f, -5}, 1, dt);
        return;
    }
    easeLocal(anchor, {tremeX, tremeY, -4.4f}, 1, dt);
    easeWorld(camB, anchor, 6, dt);
    if (Menu::clockS % 2 == 0) startSequence(Tremular());
    spinNitro(dt);
    if (posP && posP->enabled()) blur(true);
}
