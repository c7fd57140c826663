// The coins: now and then on foot, walk to the nearest coin within reach of a short walk until it is
// picked up (or the walk takes too long). The summary counts the coins that went.
#include <string>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/world/RandBonus.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

constexpr float kNear = 70;

class Coins final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::Coins, [this](Context& c) { return visit(c); }}); }

    void onScene(Context& c) override {
        left_ = count(c);
        nextVisit_ = c.drawLateInt(5, 25) * kSecond;
        until_ = 0;
    }

    void observe(Context& c) override {
        if (c.sceneFrame % kSecond != 0) return;
        const int now = count(c);
        if (now < left_) c.sum.coins += left_ - now;
        left_ = now;
    }

private:
    static int count(Context& c) { return c.scene() ? static_cast<int>(c.scene()->findComponents<RandBonus>().size()) : 0; }

    bool visit(Context& c) {
        const engine::Transform* avatar = c.see().avatar();
        if (!Context::onFoot() || !avatar || !c.scene()) return false;
        if (!c.errand && c.sceneFrame >= nextVisit_) {
            nextVisit_ = c.sceneFrame + 30 * kSecond;
            if (engine::GameObject* g = nearest(c, avatar->position())) {
                goal_ = g->name();
                at_ = g->transform().position();
                c.errand = this;
                c.newWalk();
                until_ = c.sceneFrame + 40 * kSecond;
            }
        }
        if (c.errand != this) return false;
        // The coin goes once the reach touches it; looked up by name, as it may be gone.
        engine::GameObject* g = c.scene()->findByName(goal_);
        if (!g || g->destroyed() || c.sceneFrame > until_ || !c.walkToward(at_)) {
            c.stopWalking();
            c.errand = nullptr;
            nextVisit_ = c.sceneFrame + c.drawLateInt(30, 90) * kSecond;
        }
        return true;
    }

    static engine::GameObject* nearest(Context& c, const Vector3& me) {
        engine::GameObject* best = nullptr;
        float bestD = kNear;
        for (RandBonus* r : c.scene()->findComponents<RandBonus>()) {
            engine::GameObject& g = r->gameObject();
            if (g.destroyed() || !g.activeInHierarchy()) continue;
            const float d = Vector3::Distance(g.transform().position(), me);
            if (d < bestD) {
                bestD = d;
                best = &g;
            }
        }
        return best;
    }

    std::string goal_;
    Vector3 at_{};
    int left_ = 0;
    long nextVisit_ = 0, until_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeCoins(Context&) { return std::make_unique<Coins>(); }

}  // namespace app::autoplay
