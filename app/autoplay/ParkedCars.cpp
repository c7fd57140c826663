// The parked cars: now and then on foot, walk up to the door of a map car parked nearby, which gives
// the player's car its look (or, with the clone car near, to the clone's door to swap back); and now
// and then step on the area's respawn pad and press its use button, which brings the bicycle and the
// car back. Count the swaps and the vehicle respawns.
#include <string>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "app/autoplay/PathWalk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/session/Save.h"
#include "game/vehicles/Respveic.h"

using engine::GameObject;
using engine::Vector3;

namespace app::autoplay {
namespace {

// A pad farther away than this is not worth the walk.
constexpr float kNear = 90;
// Parking bays lie a few streets from the start locations.
constexpr float kNearCar = 240;
constexpr int kAreas = 12;

std::string two(const char* prefix, int n) { return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n); }

class ParkedCars final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::CarSwap, [this](Context& c) { return swap(c); }});
        turn.push_back({order::RespawnPad, [this](Context& c) { return pad(c); }});
    }

    void onScene(Context& c) override {
        engine::Scene* s = c.scene();
        rv_ = s ? s->findComponent<Respveic>() : nullptr;
        for (int k = 1; k <= Respveic::kMapCars; ++k) {
            car_[k] = s ? s->findByName(two("MapCar", k)) : nullptr;
            door_[k] = s ? s->findByName(two("EnterCar", k)) : nullptr;
        }
        clone_ = s ? s->findByName("CarClone") : nullptr;
        cloneDoor_ = s ? s->findByName("CloneCarEnter") : nullptr;
        for (int n = 1; n <= kAreas; ++n) pads_[n] = s ? s->findByName(two("RespawnPad", n)) : nullptr;
        use_ = s ? s->findByName("RespawnUse") : nullptr;
        swaps_ = respawns_ = 0;
        nextSwap_ = c.drawInt(30, 90) * kSecond;
        nextPad_ = c.drawInt(60, 180) * kSecond;
        goal_ = nullptr;
    }

    void observe(Context& c) override {
        if (!rv_) return;
        c.sum.swaps += rv_->swaps() - swaps_;
        c.sum.vehicleRespawns += rv_->respawns() - respawns_;
        swaps_ = rv_->swaps();
        respawns_ = rv_->respawns();
    }

    void trace(std::FILE* f) const override {
        std::fprintf(f, " parked=%ld/%ld/%s", nextSwap_ / kSecond, nextPad_ / kSecond, goal_ ? goal_->name().c_str() : "-");
    }

private:
    // Walk up to a door until its swap is done.
    bool swap(Context& c) {
        const engine::Transform* me = c.see().avatar();
        if (!Context::onFoot() || !rv_ || !me) return false;
        if (!c.errand && c.sceneFrame >= nextSwap_) {
            goal_ = chooseDoor(c, me->position());
            if (!goal_ || !walk_.plan(c, goal_->transform().position())) {
                goal_ = nullptr;
                nextSwap_ = c.sceneFrame + c.drawInt(30, 60) * kSecond;
                return false;
            }
            start(c, 80);
            kind_ = Kind::Swap;
        }
        if (c.errand != this || kind_ != Kind::Swap) return false;
        if (rv_->swaps() != swapsBefore_ || !goal_->activeInHierarchy() || c.sceneFrame > until_) {
            nextSwap_ = c.sceneFrame + c.drawInt(90, 240) * kSecond;
            return done(c);
        }
        walk_.step(c);
        return true;
    }

    // Walk onto the area's respawn pad, then press its use button.
    bool pad(Context& c) {
        const engine::Transform* me = c.see().avatar();
        if (!Context::onFoot() || !rv_ || !use_ || !me) return false;
        if (!c.errand && c.sceneFrame >= nextPad_) {
            const int a = Save::playerArea;
            goal_ = a >= 1 && a <= kAreas ? pads_[a] : nullptr;
            if (!goal_ || Vector3::Distance(goal_->transform().position(), me->position()) > kNear ||
                !walk_.plan(c, goal_->transform().position())) {
                goal_ = nullptr;
                nextPad_ = c.sceneFrame + c.drawInt(30, 60) * kSecond;
                return false;
            }
            start(c, 40);
            kind_ = Kind::Pad;
        }
        if (c.errand != this || kind_ != Kind::Pad) return false;
        if (rv_->respawns() != respawnsBefore_ || c.sceneFrame > until_) {
            nextPad_ = c.sceneFrame + c.drawInt(120, 300) * kSecond;
            return done(c);
        }
        if (use_->activeInHierarchy()) {
            c.stopWalking();
            c.press("RespawnUse");
            return true;
        }
        walk_.step(c);
        return true;
    }

    // A shown map car's door within reach (the nearest), or now and then the clone car's.
    GameObject* chooseDoor(Context& c, const Vector3& at) {
        if (clone_ && clone_->activeInHierarchy() && cloneDoor_ && cloneDoor_->activeInHierarchy() && c.draw() < 0.3f &&
            Vector3::Distance(cloneDoor_->transform().position(), at) < kNearCar)
            return cloneDoor_;
        GameObject* best = nullptr;
        float d = kNearCar;
        for (int k = 1; k <= Respveic::kMapCars; ++k)
            if (car_[k] && door_[k] && car_[k]->activeInHierarchy()) {
                const float e = Vector3::Distance(door_[k]->transform().position(), at);
                if (e < d) d = e, best = door_[k];
            }
        return best;
    }

    void start(Context& c, int seconds) {
        c.errand = this;
        until_ = c.sceneFrame + seconds * kSecond;
        swapsBefore_ = rv_->swaps();
        respawnsBefore_ = rv_->respawns();
    }

    bool done(Context& c) {
        c.stopWalking();
        c.errand = nullptr;
        goal_ = nullptr;
        return true;
    }

    enum class Kind { Swap, Pad };
    Respveic* rv_ = nullptr;
    GameObject* car_[Respveic::kMapCars + 1] = {};
    GameObject* door_[Respveic::kMapCars + 1] = {};
    GameObject* clone_ = nullptr;
    GameObject* cloneDoor_ = nullptr;
    GameObject* pads_[kAreas + 1] = {};
    GameObject* use_ = nullptr;
    GameObject* goal_ = nullptr;
    PathWalk walk_;
    Kind kind_ = Kind::Swap;
    int swaps_ = 0, respawns_ = 0, swapsBefore_ = 0, respawnsBefore_ = 0;
    long nextSwap_ = 0, nextPad_ = 0, until_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeParkedCars(Context&) { return std::make_unique<ParkedCars>(); }

}  // namespace app::autoplay
