// Duels: when one is due, bring the kite home (or leave the inventory), walk up to a flyer standing
// in the city (or the waiting duel opponent) until the challenge shows, and accept it. The duel
// itself is flown as any fight (Flying aims at the opponent while a duel is on).
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/session/ProAi.h"
#include "game/session/X1arena.h"
#include "game/world/Piso.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

class Duels final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::DuelChallenge, [this](Context& c) { return answer(c); }});
        turn.push_back({order::DuelWalk, [this](Context& c) { return walk(c); }});
        turn.push_back({order::DuelOutOfInventory, [this](Context& c) { return outOfInventory(c); }});
        turn.push_back({order::DuelReelIn, [this](Context& c) { return reelIn(c); }});
    }

    void onScene(Context& c) override {
        nextDuel_ = c.drawInt(40, 120) * kSecond;
        duelUntil_ = 0;
    }

    void observe(Context& c) override {
        if (Pipa::x1 == 1 && prevX1_ != 1) ++c.sum.duels;
        if (Pipa::x1 != 1 && prevX1_ == 1 && X1arena::final == 1) ++c.sum.duelsWon;
        prevX1_ = Pipa::x1;
    }

private:
    bool due(const Context& c) const {
        return Pipa::x1 == 0 && X1arena::final == 0 && c.sceneFrame >= nextDuel_ && Eixo::embol == 0;
    }

    // A duel challenge on the screen: accept it when a duel is what the player walked up for, decline
    // it when the player only brushed past a flyer (the bots stand about the start locations).
    bool answer(Context& c) {
        if (Pipa::x1 != 0) return false;
        const bool wanted = c.errand == this || due(c);
        if (!c.press(wanted ? "@ProAi::Gox1" : "@ProAi::Nox1")) return false;
        c.release();
        return true;
    }

    // Walk up to a flyer (or the waiting duel opponent) until the challenge shows. A duel started,
    // or the walk took too long: plan the next one.
    bool walk(Context& c) {
        if (!Context::onFoot()) return false;
        if (!c.errand && due(c)) {
            c.errand = this;
            duelUntil_ = c.sceneFrame + 60 * kSecond;
            c.newWalk();
        }
        if (c.errand != this) return false;
        if (Pipa::x1 != 0 || c.sceneFrame > duelUntil_) {
            c.stopWalking();
            c.errand = nullptr;
            // A duel is a few minutes of one fight: most of the time goes to the city's kites.
            nextDuel_ = c.sceneFrame + c.drawInt(180, 300) * kSecond;
            return true;
        }
        Vector3 goal;
        if (goalOf(c, goal) && c.walkToward(goal)) return true;
        c.stopWalking();  // there: wait for the dialog
        return true;
    }

    // Closing the inventory leaves the player on foot, to walk to the duel.
    bool outOfInventory(Context& c) { return Context::inInventory() && due(c) && c.press("@Invent::FechaInv"); }

    // The kite docks at the hand when reeled all the way in, and the player stands on foot.
    bool reelIn(Context& c) {
        if (!Context::flying() || !due(c)) return false;
        if (c.held() == Hold::None) c.hold(Hold::ReelIn, c.drawInt(60, 120));
        return true;
    }

    // Where to walk for a duel: the waiting duel opponent when it shows, else the nearest city bot's
    // flyer standing in the city (touching it on foot offers a duel against its look).
    static bool goalOf(const Context& c, Vector3& out) {
        const Sight& see = c.see();
        if (!see.avatar() || !c.scene()) return false;
        const Vector3 me = see.avatar()->position();
        float best = 1e9f;
        if (const Piso* piso = see.piso())
            for (int id = kFirstBot; id <= kLastBot; ++id) {
                const engine::Collider* col = piso->botCol[static_cast<std::size_t>(id)];
                if (!col || !col->isActiveAndEnabled()) continue;
                const Vector3 p = col->transform().position();
                const float d = Vector3::Distance(p, me);
                if (d < best) {
                    best = d;
                    out = p;
                }
            }
        const ProAi* pro = see.proTalk();
        if (pro && see.proShown() && see.proShown()->activeInHierarchy()) {
            const Vector3 p = pro->transform().position();
            if (Vector3::Distance(p, me) < best + 30) {
                best = 0;
                out = p;
            }
        }
        return best < 1e9f;
    }

    long nextDuel_ = 0, duelUntil_ = 0;  // when the next duel is due, and how long its walk may take
    int prevX1_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeDuels(Context&) { return std::make_unique<Duels>(); }

}  // namespace app::autoplay
