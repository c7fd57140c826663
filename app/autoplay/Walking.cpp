// On foot: a look around now and then, a walk to the nearest pick-up (a landed kite, a bonus) for a
// while, then the inventory to fly. The errands on foot (Menus, Duels) come before the pick-ups.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/shared/Names.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

class Walking final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::OnFoot, [](Context& c) { return onFoot(c); }});
        turn.push_back({order::LookAround, [](Context& c) { return lookAround(c); }});
        turn.push_back({order::PickUps, [this](Context& c) { return pickUps(c); }});
        turn.push_back({order::GoFly, [](Context& c) { return goFly(c); }});
    }

    void onScene(Context& c) override {
        nextPickup_ = c.drawInt(5, 30) * kSecond;
        pickupUntil_ = 0;
    }

private:
    static bool onFoot(Context& c) {
        if (!Context::onFoot()) return false;
        if (c.held() == Hold::Look) return true;  // finish looking around
        if (c.held() != Hold::None) c.release();
        return false;
    }

    // Now and then look around with the look stick for a moment.
    static bool lookAround(Context& c) {
        if (!Context::onFoot() || c.errand || c.draw() >= 0.03f) return false;
        c.hold(Hold::Look, c.drawInt(20, 60));
        if (c.held() != Hold::Look) return false;
        c.drag("LookStick", engine::Vector2{(c.draw() - 0.5f) * 120, (c.draw() - 0.5f) * 40});
        return true;
    }

    // Now and then go to the nearest pick-up for a while before flying.
    bool pickUps(Context& c) {
        const engine::Transform* avatar = c.see().avatar();
        if (!Context::onFoot() || c.sceneFrame < nextPickup_ || !avatar || !c.scene()) return false;
        if (pickupUntil_ < c.sceneFrame - 2 * kSecond) pickupUntil_ = c.sceneFrame + 20 * kSecond;
        const Vector3 me = avatar->position();
        float best = 60;
        const engine::Transform* goal = nullptr;
        for (const auto& o : c.scene()->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (!(o->tag() == Tags::Bonus) && !(o->tag() == Tags::Pipa)) continue;
            // Something to see and take, not a zone that reacts to a kite.
            if (!o->getComponentInChildren<engine::Renderer>()) continue;
            const float d = Vector3::Distance(o->transform().position(), me);
            if (d > 1.5f && d < best) {
                best = d;
                goal = &o->transform();
            }
        }
        if (goal && c.sceneFrame < pickupUntil_ && c.walkToward(goal->position())) return true;
        c.stopWalking();
        nextPickup_ = c.sceneFrame + c.drawInt(20, 60) * kSecond;
        return false;
    }

    static bool goFly(Context& c) {
        if (!Context::onFoot()) return false;
        c.press("@MovPlayer::InventOn");
        return true;
    }

    long nextPickup_ = 0, pickupUntil_ = 0;  // the next walk to a pick-up, and its time limit
};

}  // namespace

std::unique_ptr<Behaviour> makeWalking(Context&) { return std::make_unique<Walking>(); }

}  // namespace app::autoplay
