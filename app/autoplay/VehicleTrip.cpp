#include "app/autoplay/VehicleTrip.h"

#include <cmath>

#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Keyboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

using engine::Key;
using engine::Vector3;

namespace app::autoplay {
namespace {

// The drive buttons and the keys that do the same: accelerate, back, right, left, and the
// bicycle's wheelie.
constexpr const char* kButtons[5] = {"DriveAccel", "DriveBack", "DriveRight", "DriveLeft", "BikeWheelie"};
constexpr Key kKeys[5] = {Key::W, Key::S, Key::D, Key::A, Key::Space};
// Farther than this the vehicle is not worth the walk this time.
constexpr float kWalkReach = 2000;

float yawOf(const Vector3& d) { return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg; }

}  // namespace

void VehicleTrip::steps(Turn& turn) {
    turn.push_back({order::VehicleWalk, [this](Context& c) { return walk(c); }});
    turn.push_back({order::VehicleOutOfInventory, [this](Context& c) { return outOfInventory(c); }});
    turn.push_back({order::VehicleReelIn, [this](Context& c) { return reelIn(c); }});
    turn.push_back({order::Ride, [this](Context& c) { return ride(c); }});
}

void VehicleTrip::onScene(Context& c) {
    ctx_ = &c;
    stage_ = Stage::Idle;
    body_ = c.scene() ? c.scene()->findByName(kind_ == Kind::Bike ? "MyBike" : "MyCar") : nullptr;
    other_ = c.scene() ? c.scene()->findByName(kind_ == Kind::Bike ? "MyCar" : "MyBike") : nullptr;
    // Where the enter button shows: all round the bicycle, at the car's door.
    door_ = c.scene() ? c.scene()->findByName(kind_ == Kind::Bike ? "BikeEnter" : "CarDoor") : nullptr;
    for (bool& h : held_) h = false;
    // The first trip comes early, while the player is still near the vehicles' spots; the bicycle
    // goes first.
    if (kind_ == Kind::Bike) {
        c.vehicleTrips = 0;
        c.nextVehicleTrip = c.drawInt(20, 40) * kSecond;
    }
}

bool VehicleTrip::mine() const {
    return MovPlayer::movAct == (kind_ == Kind::Bike ? PlayerMode::Bike : PlayerMode::Car);
}

const engine::Transform* VehicleTrip::body(const Context&) const {
    engine::GameObject* g = body_.get();
    return g ? &g->transform() : nullptr;
}

bool VehicleTrip::due(const Context& c) const {
    const bool myTurn = (c.vehicleTrips % 2 == 0) == (kind_ == Kind::Bike);
    return myTurn && stage_ == Stage::Idle && c.sceneFrame >= c.nextVehicleTrip && Pipa::x1 == 0 && Eixo::embol == 0 &&
           !c.errand;
}

// Closing the inventory (or reeling the kite home) leaves the player on foot for the trip.
bool VehicleTrip::outOfInventory(Context& c) { return Context::inInventory() && due(c) && c.press("@Invent::FechaInv"); }

bool VehicleTrip::reelIn(Context& c) {
    if (!Context::flying() || !due(c)) return false;
    if (c.held() == Hold::None) c.hold(Hold::ReelIn, c.drawInt(60, 120));
    return true;
}

// Walk up to the vehicle until its enter button shows, and press it.
bool VehicleTrip::walk(Context& c) {
    if (!Context::onFoot()) return false;
    // Back on foot after the trip (got off, or thrown off and put back): the other vehicle next.
    if (stage_ == Stage::Ride || stage_ == Stage::Leave) end(c);
    const engine::Transform* v = body(c);
    if (stage_ == Stage::Idle) {
        if (!due(c) || !v || !c.see().avatar()) return false;
        if (Vector3::Distance(v->position(), c.see().avatar()->position()) > kWalkReach) {
            c.nextVehicleTrip = c.sceneFrame + 30 * kSecond;  // too far now: later
            return false;
        }
        stage_ = Stage::Walk;
        until_ = c.sceneFrame + 150 * kSecond;
        bestDist_ = 1e9f;
        progressAt_ = c.sceneFrame;
        atDoor_ = 0;
        stepOutUntil_ = 0;
        c.errand = this;
        c.newWalk();
    }
    if (stage_ != Stage::Walk) return false;
    const char* button = kind_ == Kind::Bike ? "BikeEnterButton" : "CarEnterButton";
    // The button shows (and takes the press) once the player stands at the vehicle.
    if (c.press(button)) {
        c.stopWalking();
        start(c, v);
        return true;
    }
    const engine::GameObject* door = door_.get();
    const Vector3 at = door ? door->transform().position() : v->position();
    const float d = c.see().avatar() ? Vector3::Distance(c.see().avatar()->position(), at) : 0;
    if (d < bestDist_ - 2) {
        bestDist_ = d;
        progressAt_ = c.sceneFrame;
    }
    // Too long, or no nearer for a while (a block in the way): this trip is off.
    if (c.sceneFrame > until_ || !v || c.sceneFrame - progressAt_ > 25 * kSecond) {
        end(c);
        return false;
    }
    // The button shows on walking into the trigger on foot: one reached while flying, or standing
    // there since, shows nothing, so step out and come back.
    if (c.sceneFrame < stepOutUntil_) {
        c.walkToward(at + (at - v->position()).normalized() * 6.0f + Vector3{0.5f, 0, 0.5f});
        return true;
    }
    if (!c.walkToward(at)) {
        c.stopWalking();
        if (++atDoor_ > 6) {
            atDoor_ = 0;
            stepOutUntil_ = c.sceneFrame + 2 * kSecond;
        }
    }
    return true;
}

// On board: the trip's length, its extras, the input it drives with and its goal.
void VehicleTrip::start(Context& c, const engine::Transform* v) {
    stage_ = Stage::Ride;
    keys_ = c.draw() < 0.5f;
    const long length = c.drawInt(20, 40) * kSecond;
    until_ = c.sceneFrame + length;
    turnBackAt_ = c.sceneFrame + length / 2;
    nextLook_ = c.sceneFrame + c.drawInt(3, 8) * kSecond;
    nextExtra_ = c.sceneFrame + c.drawInt(2, 6) * kSecond;
    home_ = v ? v->position() : Vector3{};
    // Now and then straight at a tree (a crash, at speed); else to the other vehicle when it
    // stands a ride away (so the two stay near each other and the next trip's walk is short);
    // else out toward a point ahead and back.
    goal_ = home_ + (v ? v->forward() : Vector3::forward()) * static_cast<float>(c.drawInt(70, 140));
    toOther_ = false;
    bool tree = false;
    // The first drive always looks for a tree: a run of a few trips would otherwise often end
    // without a single crash. (The ride comes first, so a crash there would keep the car waiting.)
    const bool firstDrive = kind_ == Kind::Car && trips_ == 0;
    const bool atTree = c.draw() < 0.5f || firstDrive;
    const float reach = firstDrive ? 150.0f : 90.0f;  // the start's trees can stand a little further
    ++trips_;
    if (atTree && c.scene()) {
        float best = 1e9f;
        for (const auto& o : c.scene()->objects()) {
            if (o->destroyed() || !o->compareTag(engine::Tag("Cenario")) || !o->getComponent<engine::Collider>()) continue;
            const Vector3 p = o->transform().position();
            const float d = Vector3::Distance(p, home_);
            if (d > 25 && d < reach && d < best) best = d, goal_ = p, tree = true;
        }
    }
    if (engine::GameObject* o = other_.get(); o && !tree) {
        const float d = Vector3::Distance(o->transform().position(), home_);
        if (d > 40 && d < 250) {
            goal_ = o->transform().position();
            toOther_ = true;
        }
    }
    if (tree || toOther_) turnBackAt_ = until_;  // straight on: no turning back
}

void VehicleTrip::setButton(Context& c, int k, bool on) {
    if (held_[k] == on) return;
    held_[k] = on;
    if (keys_) {
        engine::Keyboard::setKey(kKeys[k], on);
        return;
    }
    if (!c.scene()) return;
    if (engine::ScriptTarget* t = engine::Script::findTarget(*c.scene(), kButtons[k])) {
        if (on)
            t->scriptDown();
        else
            t->scriptUp();
    }
}

void VehicleTrip::letGo(Context& c) {
    for (int k = 0; k < 5; ++k) setButton(c, k, false);
    if (lookUntil_ > 0 && c.scene())
        if (engine::ScriptTarget* t = engine::Script::findTarget(*c.scene(), "VehicleLookStick")) t->scriptUp();
    lookUntil_ = 0;
}

// Turns toward the goal: the buttons or keys for right or left while it lies more than a little to
// one side.
void VehicleTrip::steer(Context& c, float angle) {
    setButton(c, 2, angle > 12);
    setButton(c, 3, angle < -12);
}

bool VehicleTrip::ride(Context& c) {
    if (!mine()) return false;
    if (stage_ == Stage::Idle || stage_ == Stage::Walk) {
        // In the vehicle without a plan (a scene script, a test): take the ride from here.
        stage_ = Stage::Ride;
        until_ = c.sceneFrame + 20 * kSecond;
        turnBackAt_ = until_;
        const engine::Transform* v = body(c);
        home_ = v ? v->position() : Vector3{};
        goal_ = home_ + (v ? v->forward() : Vector3::forward()) * 80.0f;
    }
    if (stage_ == Stage::Leave) {
        // The car brakes before it lets the driver out; press again now and then.
        if (c.sceneFrame > until_) {
            c.press(kind_ == Kind::Bike ? "BikeGetOff" : "CarGetOut");
            until_ = c.sceneFrame + 3 * kSecond;
        }
        return true;
    }
    const engine::Transform* v = body(c);
    if (!v || c.sceneFrame > until_) {
        letGo(c);
        stage_ = Stage::Leave;
        leaving_ = true;
        c.press(kind_ == Kind::Bike ? "BikeGetOff" : "CarGetOut");
        until_ = c.sceneFrame + 3 * kSecond;
        return true;
    }
    const Vector3 target = c.sceneFrame >= turnBackAt_ ? home_ : goal_;
    Vector3 to = target - v->position();
    to.y = 0;
    const float angle = engine::Mathf::DeltaAngle(yawOf(v->forward()), yawOf(to));
    const float speed = kind_ == Kind::Bike ? Bike::acel : Car::acel;
    // Pushing against something without moving: back away turning, then on again.
    if (held_[0] && speed < 1) {
        if (stuckSince_ < 0) stuckSince_ = c.sceneFrame;
        if (c.sceneFrame - stuckSince_ > 2 * kSecond) {
            backUntil_ = c.sceneFrame + c.drawInt(60, 100);
            stuckSince_ = -1;
        }
    } else {
        stuckSince_ = -1;
    }
    if (c.sceneFrame < backUntil_) {
        setButton(c, 0, false);
        setButton(c, 4, false);
        setButton(c, 1, true);
        steer(c, -angle);
        return true;
    }
    setButton(c, 1, false);
    // A pause (or a jump) let go of the flag the held button gave: press it again.
    const bool going = kind_ == Kind::Bike ? Bike::goAcel || Bike::goGrau : Car::goAcel;
    if (!keys_ && (held_[0] || held_[4]) && !going) {
        setButton(c, 0, false);
        setButton(c, 4, false);
    }
    if (held_[4] && c.sceneFrame >= wheelieUntil_) setButton(c, 4, false);
    // At the other vehicle: get off beside it.
    if (toOther_ && to.magnitude() < 10 && speed < 6) until_ = c.sceneFrame;
    // Close to a goal that is not a tree: slow down to turn round it.
    const bool near = to.magnitude() < 12;
    setButton(c, 0, !held_[4] && !(near && speed > 4));
    steer(c, angle);
    // Now and then: a wheelie on the bicycle, the nitro in the car.
    if (c.sceneFrame >= nextExtra_) {
        nextExtra_ = c.sceneFrame + c.drawInt(5, 12) * kSecond;
        if (kind_ == Kind::Car) {
            c.press("CarNitro");
        } else {
            setButton(c, 0, false);
            setButton(c, 4, true);
            wheelieUntil_ = c.sceneFrame + c.drawInt(60, 150);
        }
    }
    // A look round with the vehicle camera stick, which hands back to the follow by itself.
    if (lookUntil_ == 0 && c.sceneFrame >= nextLook_ && c.down("VehicleLookStick")) {
        lookUntil_ = c.sceneFrame + c.drawInt(30, 90);
        c.drag("VehicleLookStick", engine::Vector2{(c.draw() - 0.5f) * 160, (c.draw() - 0.5f) * 60});
    } else if (lookUntil_ > 0 && c.sceneFrame >= lookUntil_) {
        if (c.scene())
            if (engine::ScriptTarget* t = engine::Script::findTarget(*c.scene(), "VehicleLookStick")) t->scriptUp();
        lookUntil_ = 0;
        nextLook_ = c.sceneFrame + c.drawInt(6, 14) * kSecond;
    }
    return true;
}

// The trip is over (got off, thrown off, or the walk took too long): the other vehicle's turn next.
void VehicleTrip::end(Context& c) {
    letGo(c);
    if (stage_ == Stage::Walk) c.stopWalking();
    if (c.errand == this) c.errand = nullptr;
    if (stage_ != Stage::Idle) {
        // The first drive follows the first ride at once, while the two still stand together.
        c.nextVehicleTrip = c.sceneFrame + (c.vehicleTrips == 0 ? 0 : c.drawInt(90, 180)) * kSecond;
        ++c.vehicleTrips;
    }
    stage_ = Stage::Idle;
}

void VehicleTrip::observe(Context& c) {
    const int mode = MovPlayer::movAct;
    const int mineMode = kind_ == Kind::Bike ? PlayerMode::Bike : PlayerMode::Car;
    if (mode == mineMode && prevMode_ != mineMode) {
        if (kind_ == Kind::Bike) ++c.sum.rides;
        else ++c.sum.drives;
    }
    // Off the vehicle without asking, into the hit-and-respawn sequence: a crash.
    if (prevMode_ == mineMode && mode != mineMode) {
        offAt_ = leaving_ ? -1 : c.frame;
        leaving_ = false;
        if (stage_ != Stage::Idle) {
            letGo(c);
            if (stage_ == Stage::Ride) stage_ = Stage::Leave;
        }
    }
    if (offAt_ >= 0 && MovPlayer::hitTip == 2) {
        ++c.sum.crashes;
        offAt_ = -1;
    }
    if (offAt_ >= 0 && c.frame - offAt_ > kSecond) offAt_ = -1;
    if (kind_ == Kind::Car) {
        if (Car::nitro == 1 && prevNitro_ != 1) ++c.sum.nitroBurns;
        prevNitro_ = Car::nitro;
    }
    prevMode_ = mode;
}

void VehicleTrip::trace(std::FILE* f) const {
    std::fprintf(f, " %s=%d", kind_ == Kind::Bike ? "ride" : "drive", static_cast<int>(stage_));
    if (kind_ == Kind::Car && ctx_) std::fprintf(f, " trips=%d next=%ld", ctx_->vehicleTrips, ctx_->nextVehicleTrip / kSecond);
}

}  // namespace app::autoplay
