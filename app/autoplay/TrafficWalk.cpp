// Along the traffic: now and then on foot, walk down a traffic road for a while, against the cars, so
// their horns sound and now and then one hits; count the hits.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "app/autoplay/PathWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/session/Invent.h"
#include "game/world/Carros.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

// A traffic road farther away than this belongs to another part of the city.
constexpr float kNear = 150;

class TrafficWalk final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::TrafficWalk, [this](Context& c) { return walk(c); }}); }

    void onScene(Context& c) override {
        carros_ = c.scene() ? c.scene()->findComponent<Carros>() : nullptr;
        invent_ = c.scene() ? c.scene()->findComponent<Invent>() : nullptr;
        hits_ = 0;
        next_ = c.drawInt(40, 120) * kSecond;
        until_ = 0;
        point_ = -1;
    }

    void observe(Context& c) override {
        const int hits = invent_ ? invent_->trafficHits() : 0;
        c.sum.trafficHits += hits - hits_;
        hits_ = hits;
    }

    void trace(std::FILE* f) const override { std::fprintf(f, " trafficWalk=%ld/%d", next_ / kSecond, point_); }

private:
    bool walk(Context& c) {
        const engine::Transform* me = c.see().avatar();
        if (!Context::onFoot() || !carros_ || !me) return false;
        if (!c.errand && c.sceneFrame >= next_) {
            point_ = nearest(me->position());
            if (point_ < 0 || !walk_.plan(c, carros_->wpA[static_cast<std::size_t>(point_)]->position())) {
                point_ = -1;
                next_ = c.sceneFrame + c.drawInt(60, 120) * kSecond;
                return false;
            }
            c.errand = this;
            onRoad_ = false;
            until_ = c.sceneFrame + c.drawInt(30, 60) * kSecond;
            hitsBefore_ = hits_;
        }
        if (c.errand != this) return false;
        // A hit ends the walk (the respawn puts the player elsewhere).
        if (c.sceneFrame > until_ || hits_ != hitsBefore_) return done(c);
        // Round the blocks to the road, then along it from waypoint to waypoint, toward the cars coming.
        if (!onRoad_) {
            onRoad_ = !walk_.step(c);
            if (!onRoad_) return true;
            c.newWalk();
        }
        const engine::Transform* target = carros_->wpA[static_cast<std::size_t>(point_)];
        if (!c.walkToward(target->position())) point_ = point_ > 0 ? point_ - 1 : carros_->wayPointTotal;
        return true;
    }

    int nearest(const Vector3& at) const {
        int best = -1;
        float d = kNear;
        for (std::size_t i = 0; i < carros_->wpA.size(); ++i)
            if (const engine::Transform* t = carros_->wpA[i]) {
                const float e = Vector3::Distance(t->position(), at);
                if (e < d) d = e, best = static_cast<int>(i);
            }
        return best;
    }

    bool done(Context& c) {
        c.stopWalking();
        c.errand = nullptr;
        next_ = c.sceneFrame + c.drawInt(90, 240) * kSecond;
        return true;
    }

    Carros* carros_ = nullptr;
    Invent* invent_ = nullptr;
    PathWalk walk_;
    bool onRoad_ = false;
    int hits_ = 0, hitsBefore_ = 0, point_ = -1;
    long next_ = 0, until_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeTrafficWalk(Context&) { return std::make_unique<TrafficWalk>(); }

}  // namespace app::autoplay
