#pragma once
// A trip on one of the player's vehicles, shared by the Riding and Driving behaviours: when it is its
// turn, bring the kite home (or leave the inventory), walk up to the vehicle until its enter button
// shows and press it, ride or drive 20 to 40 s out toward a point ahead and back, with the drive
// buttons or the keys, now and then the vehicle camera stick (and the wheelie or the nitro), sometimes
// straight at a tree, then get off. The two take turns, one trip every 90 to 180 s outside duels.
#include <memory>

#include "app/autoplay/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app::autoplay {

class VehicleTrip final : public Behaviour {
public:
    enum class Kind { Bike, Car };
    explicit VehicleTrip(Kind k) : kind_(k) {}

    void steps(Turn& turn) override;
    void onScene(Context& c) override;
    void observe(Context& c) override;
    void trace(std::FILE* f) const override;

private:
    enum class Stage { Idle, Walk, Ride, Leave };
    bool due(const Context& c) const;
    bool walk(Context& c);  // also ends a trip once back on foot
    void start(Context& c, const engine::Transform* v);
    bool outOfInventory(Context& c);
    bool reelIn(Context& c);
    bool ride(Context& c);
    void end(Context& c);
    void steer(Context& c, float angle);
    void setButton(Context& c, int k, bool on);
    void letGo(Context& c);
    bool mine() const;  // the player rides this kind of vehicle now
    const engine::Transform* body(const Context& c) const;

    const Kind kind_;
    const Context* ctx_ = nullptr;  // for the trace line
    engine::Handle<engine::GameObject> body_;   // "MyBike" or "MyCar"
    engine::Handle<engine::GameObject> other_;  // the other one
    engine::Handle<engine::GameObject> door_;   // its enter trigger
    int trips_ = 0;                             // trips begun on this vehicle
    bool toOther_ = false;                      // this trip ends at the other vehicle
    Stage stage_ = Stage::Idle;
    long until_ = 0;          // the stage's time limit
    float bestDist_ = 0;      // the walk's closest approach so far, and when it last improved
    long progressAt_ = 0;
    int atDoor_ = 0;          // decisions spent at the trigger without the button
    long stepOutUntil_ = 0;   // stepping out of the trigger to walk in again
    long turnBackAt_ = 0;     // the ride heads back from here on
    long stuckSince_ = -1;    // slow while pushing since
    long backUntil_ = 0;      // backing away from something until
    long lookUntil_ = 0, nextLook_ = 0, nextExtra_ = 0, wheelieUntil_ = 0;
    bool keys_ = false;       // this trip drives with the keys, not the buttons
    bool held_[5] = {};       // accelerate, back, right, left, wheelie (buttons or keys)
    engine::Vector3 goal_{}, home_{};
    // For the summary: the mode and the nitro a frame ago, and when the player last got off.
    int prevMode_ = 0, prevNitro_ = 0;
    long offAt_ = -1;
    bool leaving_ = false;
};

}  // namespace app::autoplay
