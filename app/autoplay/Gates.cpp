// The gated street (map 1): once in a while, when the player is on foot near one end of the lane,
// walk to that end and up the lane into the nearest gate's entrance, wait there while the gate slides
// open, and walk on. The places come from the scene: the lane runs through the entrance of the
// cross gate ("Ent05") between the ends of the zone "Gates".
#include <cmath>
#include <cstdio>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/kite/Pipa.h"
#include "game/world/Portoes.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

// The walk starts only this close to an end of the lane.
constexpr float kNear = 700;

class Gates final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::Gates, [this](Context& c) { return visit(c); }}); }

    void onScene(Context& c) override {
        gates_ = nullptr;
        legs_ = 0;
        prevEnt_ = 0;
        nextVisit_ = c.drawLateInt(150, 200) * kSecond;  // after the opening minutes' fights and trips
        engine::Scene* s = c.scene();
        if (!s) return;
        engine::GameObject* zone = s->findByName("Gates");
        engine::GameObject* cross = s->findByName("Ent05");
        const engine::Transform* sensor = nullptr;
        if (engine::GameObject* g = s->findByName("PortaoSensor")) {
            gates_ = g->getComponent<Portoes>();
            sensor = &g->transform();
        }
        if (!zone || !cross || !gates_ || !sensor) {
            gates_ = nullptr;
            return;
        }
        const auto* box = zone->getComponent<engine::BoxCollider>();
        const float half = box ? box->size().z * zone->transform().lossyScale().z / 2 : 0;
        laneX_ = cross->transform().position().x;
        ends_[0] = Vector3{laneX_, 0, zone->transform().position().z - half - 2};
        ends_[1] = Vector3{laneX_, 0, zone->transform().position().z + half + 2};
        // Each end's nearest side entrance, its lane half.
        for (int e = 0; e < 2; ++e) {
            float best = 1e9f;
            for (int k : {1, 2, 3, 4, 6, 7, 8, 10}) {
                engine::GameObject* ent = s->findByName(k == 10 ? "Ent10" : "Ent0" + std::to_string(k));
                if (!ent) continue;
                const Vector3 p = ent->transform().position();
                const float d = std::fabs(p.z - ends_[e].z);
                if (d < best) {
                    best = d;
                    doors_[e] = Vector3{laneX_ + (p.x < laneX_ ? -3.0f : 3.0f), 0, p.z};
                }
            }
        }
    }

    void observe(Context& c) override {
        if (!gates_) return;
        const int ent = gates_->entrance();
        if (ent != 0 && prevEnt_ == 0 && gates_->enabled()) ++c.sum.gateOpenings;
        prevEnt_ = ent;
    }

    void trace(std::FILE* f) const override {
        if (gates_) std::fprintf(f, " gates=%d/%d ent=%d", legs_, end_, gates_->entrance());
    }

private:
    bool visit(Context& c) {
        const engine::Transform* avatar = c.see().avatar();
        if (!gates_ || !Context::onFoot() || !avatar) return false;
        const Vector3 me = avatar->position();
        // Sent elsewhere (fast travel, a respawn, a duel's start): the walk is over.
        if (c.errand == this && Vector3::Distance(me, last_) > 20) return done(c);
        last_ = me;
        if (!c.errand && Pipa::x1 == 0 && c.sceneFrame >= nextVisit_) {
            nextVisit_ = c.sceneFrame + 20 * kSecond;
            for (int e = 0; e < 2; ++e) {
                Vector3 flat = ends_[e] - me;
                flat.y = 0;
                if (flat.magnitude() > kNear) continue;
                end_ = e;
                legs_ = 1;
                until_ = c.sceneFrame + 200 * kSecond;
                c.errand = this;
                c.newWalk();
                break;
            }
        }
        if (c.errand != this) return false;
        if (c.sceneFrame > until_) return done(c);
        // The legs: along the player's street to the end's cross street, along it to the lane's
        // mouth, up the lane to the door, a wait while the gate opens.
        const Vector3 legs[3] = {Vector3{me.x, me.y, ends_[end_].z}, Vector3{laneX_, me.y, ends_[end_].z},
                                 Vector3{doors_[end_].x, me.y, doors_[end_].z}};
        if (legs_ <= 3) {
            if (legs_ == 1 && std::fabs(me.x - laneX_) < 4) legs_ = 2;  // already in the lane's line
            const Vector3 goal = legs[legs_ - 1];
            if (!c.walkToward(goal)) {
                ++legs_;
                c.newWalk();
                if (legs_ == 4) waitUntil_ = c.sceneFrame + 4 * kSecond;
            }
            return true;
        }
        c.stopWalking();
        if (c.sceneFrame >= waitUntil_) return done(c);
        return true;
    }

    bool done(Context& c) {
        c.stopWalking();
        c.errand = nullptr;
        legs_ = 0;
        nextVisit_ = c.sceneFrame + c.drawLateInt(60, 150) * kSecond;
        return true;
    }

    Portoes* gates_ = nullptr;
    float laneX_ = 0;
    Vector3 ends_[2]{}, doors_[2]{}, last_{};
    int end_ = 0, legs_ = 0, prevEnt_ = 0;
    long nextVisit_ = 0, until_ = 0, waitUntil_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeGates(Context&) { return std::make_unique<Gates>(); }

}  // namespace app::autoplay
