// Among the pedestrians: now and then on foot, walk along their route for a while, crossing the
// paths of those walking it, and count the pedestrians who fall.
#include <vector>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/world/Pedestre.h"
#include "game/world/Piso.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

class Pedestrians final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::Pedestrians, [this](Context& c) { return stroll(c); }}); }

    void onScene(Context& c) override {
        peds_.clear();
        if (c.scene()) peds_ = c.scene()->findComponents<Pedestre>();
        falls_ = 0;
        nextStroll_ = c.drawInt(20, 60) * kSecond;
        strollUntil_ = 0;
    }

    void observe(Context& c) override {
        int falls = 0;
        for (const Pedestre* p : peds_) falls += p->falls();
        c.sum.pedestrianFalls += falls - falls_;
        falls_ = falls;
    }

private:
    // Walk from route point to route point (the shared route the pedestrians walk), against their
    // direction, for up to half a minute.
    bool stroll(Context& c) {
        const Piso* piso = c.see().piso();
        const engine::Transform* me = c.see().avatar();
        if (!Context::onFoot() || !piso || !me) return false;
        if (!c.errand && c.sceneFrame >= nextStroll_) {
            c.errand = this;
            c.newWalk();
            strollUntil_ = c.sceneFrame + c.drawInt(10, 30) * kSecond;
            point_ = nearest(*piso, me->position());
        }
        if (c.errand != this) return false;
        const engine::Transform* target = point_ >= 0 ? piso->pedWp[static_cast<std::size_t>(point_)] : nullptr;
        if (!target || c.sceneFrame > strollUntil_) {
            c.stopWalking();
            c.errand = nullptr;
            nextStroll_ = c.sceneFrame + c.drawInt(60, 150) * kSecond;
            return true;
        }
        if (!c.walkToward(target->position())) point_ = (point_ + 32) % 33;  // there: on to the one before
        return true;
    }

    static int nearest(const Piso& piso, const Vector3& at) {
        int best = -1;
        float d = 120;  // a route farther away is another area's
        for (std::size_t i = 0; i < piso.pedWp.size(); ++i)
            if (const engine::Transform* t = piso.pedWp[i]) {
                const float e = Vector3::Distance(t->position(), at);
                if (e < d) d = e, best = static_cast<int>(i);
            }
        return best;
    }

    std::vector<Pedestre*> peds_;
    int falls_ = 0, point_ = -1;
    long nextStroll_ = 0, strollUntil_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makePedestrians(Context&) { return std::make_unique<Pedestrians>(); }

}  // namespace app::autoplay
