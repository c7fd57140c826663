// The ad chest: now and then, on foot with nothing else to do and the chest within reach, walk up to
// it until it opens and its cash button shows, and press the button.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/session/Menu.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

// The chest is visited only when it is this close.
constexpr float kNear = 60;

class AdChest final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::AdChest, [this](Context& c) { return visit(c); }}); }

    void onScene(Context& c) override {
        chest_ = c.scene() ? c.scene()->findByName("AdChest") : nullptr;
        button_ = c.scene() ? c.scene()->findByName("CashButton") : nullptr;
        nextVisit_ = c.drawInt(10, 40) * kSecond;
        visitUntil_ = 0;
    }

    void observe(Context& c) override {
        if (Menu::bau == -1 && prevBau_ != -1) ++c.sum.chests;
        prevBau_ = Menu::bau;
    }

private:
    bool visit(Context& c) {
        if (!Context::onFoot() || !chest_ || !c.see().avatar()) return false;
        const Vector3 at = chest_->transform().position();
        if (!c.errand && c.sceneFrame >= nextVisit_ && Menu::bau == 0 &&
            Vector3::Distance(at, c.see().avatar()->position()) < kNear) {
            c.errand = this;
            c.newWalk();
            visitUntil_ = c.sceneFrame + 40 * kSecond;
        }
        if (c.errand != this) return false;
        // The button shows at the open chest: press it (the chest then parks until the next minute).
        if (button_ && button_->activeInHierarchy() && Menu::bau == 1) {
            c.stopWalking();
            c.press("CashButton");
            return done(c);
        }
        if (Menu::bau != 0 && Menu::bau != 1) return done(c);
        if (c.sceneFrame > visitUntil_) return done(c);
        if (!c.walkToward(at)) c.stopWalking();
        return true;
    }

    bool done(Context& c) {
        c.stopWalking();
        c.errand = nullptr;
        nextVisit_ = c.sceneFrame + c.drawInt(60, 150) * kSecond;
        return true;
    }

    engine::GameObject* chest_ = nullptr;
    engine::GameObject* button_ = nullptr;
    long nextVisit_ = 0, visitUntil_ = 0;
    int prevBau_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeAdChest(Context&) { return std::make_unique<AdChest>(); }

}  // namespace app::autoplay
