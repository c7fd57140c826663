// Flying and fighting: the inventory (now and then another kite, then the launch), the relaunch
// after a kite is lost, and the fight: choose the nearest bot kite (a loose one first, for its
// tail), let the line out until it reaches past the target, then dive the kite so the line sweeps
// through it, and pull when it is there.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/line/BotLin.h"
#include "game/bots/tail/BotRabi.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/shared/LineSag.h"
#include "game/shared/PlayerMode.h"

using engine::Vector3;

namespace app::autoplay {
namespace {

class Flying final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::Inventory, [](Context& c) { return inventory(c); }});
        turn.push_back({order::ChooseKite, [this](Context& c) { return chooseKite(c); }});
        turn.push_back({order::Relaunch, [this](Context& c) { return relaunch(c); }});
        turn.push_back({order::Fight, [this](Context& c) { return fight(c); }});
    }

    void onScene(Context& c) override {
        nextView_ = c.drawInt(15, 30) * kSecond;
        nextSlot_ = 0;
        targetBot_ = 0;
        retarget_ = 0;
        kiteWait_ = 0;
    }

    // Launches and the bot tails whose outer half the line cut.
    void observe(Context& c) override {
        for (int id = kFirstBot; id <= kLastBot; ++id) {
            if (bb(id).cut == 1 && prevCut_[id] != 1) ++c.sum.tailCuts;
            prevCut_[id] = bb(id).cut;
        }
        if (Eixo::ativo == 1 && prevAtivo_ != 1) ++c.sum.launches;
        prevAtivo_ = Eixo::ativo;
    }

    void trace(std::FILE* out) const override { std::fprintf(out, " tgt=%d want=%.0f", targetBot_, wantDist_); }

private:
    static bool inventory(Context& c) {
        if (Context::inInventory() && c.held() != Hold::None) c.release();
        return false;
    }

    // Now and then try another kite (locked slots just do nothing), then fly.
    bool chooseKite(Context& c) {
        if (!Context::inInventory()) return false;
        if (c.sceneFrame >= nextSlot_) {
            nextSlot_ = c.sceneFrame + c.drawInt(60, 180) * kSecond;
            char path[32];
            std::snprintf(path, sizeof path, "@Invent::Slot%02d", c.drawInt(1, 8));
            c.press(path);
            return true;
        }
        c.press("@Invent::InvReady");
        return true;
    }

    // No kite in the air (not launched, or lost): after a moment reopen the inventory and relaunch.
    bool relaunch(Context& c) {
        if (!Context::flying()) return false;
        if (Eixo::ativo == 1 && Pipa::deda != KiteState::Lost) {
            kiteWait_ = 0;
            return false;
        }
        if (c.held() != Hold::None) c.release();
        kiteWait_ += c.wait + 1;
        if (kiteWait_ > 3 * kSecond) {
            kiteWait_ = 0;
            c.press("@MovPlayer::InventOn");
        }
        return true;
    }

    bool fight(Context& c) {
        if (!Context::flying()) return false;
        if (c.held() != Hold::None) return true;  // finish the move in hand
        Eixo* rod = c.see().eixo();

        if (c.sceneFrame >= nextView_) {
            nextView_ = c.sceneFrame + c.drawInt(20, 60) * kSecond;
            c.press("@MovPlayer::mudaCam");
        }
        const bool targetGone = !targetBot_ || (bb(targetBot_).deda != 1 && bb(targetBot_).deda != -1) ||
                                bb(targetBot_).aparo != 0;
        // A kite just cut loose falls right by the line that cut it: go for its tail at once.
        const bool targetLoose = targetBot_ && bb(targetBot_).deda == -1 && !aimTail_;
        if (c.sceneFrame >= retarget_ || targetGone || targetLoose) {
            targetBot_ = chooseBot(c);
            retarget_ = c.sceneFrame + c.drawInt(4, 9) * kSecond;
            aimTail_ = (targetBot_ && bb(targetBot_).deda == -1) || c.draw() < 0.5f;
            wantDist_ = static_cast<float>(c.drawInt(35, 90));
        }
        // The line must reach past what it is to cross: the kite then sweeps the line through it.
        Vector3 aim{};
        const bool haveAim = targetBot_ && rod && rod->eixoIni && aimPoint(c, targetBot_, aim);
        if (haveAim) {
            const float reach = Vector3::Distance(aim, rod->eixoIni->position());
            wantDist_ = std::clamp(reach + 6, 25.0f, kReach + 10);
        }
        if (Eixo::dist < wantDist_ - 4) {
            c.hold(Hold::LetOut, c.drawInt(20, 60));
            return true;
        }
        if (Eixo::dist > wantDist_ + 20) {
            c.hold(Hold::ReelIn, c.drawInt(20, 45));
            return true;
        }
        if (haveAim)
            c.idleSince = -1;
        else if (c.idleSince < 0)
            c.idleSince = c.sceneFrame;
        if (!haveAim) {
            // Nobody to fight: fly about.
            if (c.draw() < 0.3f && rod && rod->eixoFim) {
                const Vector3 k = rod->eixoFim->position();
                steerDive(c, k + Vector3{c.draw() * 20 - 10, c.draw() * 10, c.draw() * 20 - 10});
            }
            return true;
        }
        // Steer the kite to where the line, seen from the hand, passes through the aim point.
        const Vector3 hand = rod->eixoIni->position();
        const Vector3 goal = hand + (aim - hand).normalized() * Eixo::dist;
        const float d = Vector3::Distance(goal, rod->eixoFim->position());
        if (d < 6 && c.draw() < 0.5f)
            c.hold(Hold::Pull, c.drawInt(15, 40));
        else
            steerDive(c, goal);
        return true;
    }

    // The nearest bot kite in the air with its line out (during a duel, the duel opponent).
    static int chooseBot(const Context& c) {
        const Sight& see = c.see();
        if (Pipa::x1 == 1) return see.botLine(bots::kDuelId) && bb(bots::kDuelId).ativo == 1 ? bots::kDuelId : 0;
        const Eixo* rod = see.eixo();
        if (!rod || !rod->eixoIni) return 0;
        // Measured from the hand: a kite out of the line's reach is no target.
        const Vector3 k = rod->eixoIni->position();
        int best = 0;
        float bestD = 1e9f;
        // A loose kite close by is worth more than a fight: its tail can hang on the line.
        for (int id = kFirstBot; id <= kLastBot; ++id) {
            BotRabi* r = see.botTail(id);
            if (!r || bb(id).deda != -1 || bb(id).aparo != 0 || !r->rab[BotRabi::kPoints - 1]) continue;
            // Still in the air: a kite that came down is put away below the street until it respawns.
            if (r->rab[BotRabi::kPoints - 1]->position().y < kAirborne) continue;
            const float d = Vector3::Distance(r->rab[BotRabi::kPoints - 1]->position(), k);
            if (d < 120 && d < bestD) {
                bestD = d;
                best = id;
            }
        }
        if (best) return best;
        for (int id = kFirstBot; id <= kLastBot; ++id) {
            BotLin* l = see.botLine(id);
            if (!l || bb(id).ativo != 1 || bb(id).deda != 1 || bb(id).cutLin != 0) continue;
            if (!l->col[linesag::kPoints - 1]) continue;
            const float d = Vector3::Distance(l->col[linesag::kPoints - 1]->position(), k);
            if (d < kReach && d < bestD) {
                bestD = d;
                best = id;
            }
        }
        return best;
    }

    // A point of the target to cross: its tail (a loose kite's always), or a point along its line. A
    // flying kite's tail is worth going for only up where kites fight: a knot low over the street
    // slips off at once.
    bool aimPoint(Context& c, int id, Vector3& out) const {
        if (aimTail_)
            if (BotRabi* r = c.see().botTail(id)) {
                const engine::Transform* t = r->rab[static_cast<std::size_t>(c.drawInt(4, BotRabi::kPoints - 1))];
                const float lowest = bb(id).deda == -1 ? kAirborne : kFightHeight;
                if (t && t->position().y >= lowest) {
                    out = t->position();
                    return true;
                }
            }
        BotLin* line = c.see().botLine(id);
        if (bb(id).deda != 1 || !line) return false;
        // Mostly just below the kite: a kite cut there falls with its tail across the line that cut it.
        const int from = c.draw() < 0.7f ? linesag::kPoints - 4 : linesag::kPoints / 2;
        const engine::Transform* p = line->col[static_cast<std::size_t>(c.drawInt(from, linesag::kPoints - 2))];
        if (!p) return false;
        out = p->position();
        return true;
    }

    // Drags the dive stick toward the target as the kite sees it: the stick's direction is the roll
    // the kite dives along, in the rod's frame without its roll (x right, y up).
    static bool steerDive(Context& c, const Vector3& target) {
        const Eixo* rod = c.see().eixo();
        if (!rod || !rod->eixoIni || !rod->eixoFim) return false;
        const Vector3 e = rod->eixoIni->eulerAngles();
        const engine::Quaternion frame = engine::Quaternion::Euler(e.x, e.y, 0);
        const Vector3 local = engine::Quaternion::Inverse(frame) * (target - rod->eixoFim->position());
        engine::Vector2 dir{local.x, local.y};
        const float m = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        if (m < 1e-3f) return false;
        // A little of a person's imprecision.
        const float jitter = (c.draw() - 0.5f) * 0.5f;
        const float cs = std::cos(jitter), sn = std::sin(jitter);
        dir = engine::Vector2{(dir.x * cs - dir.y * sn) / m, (dir.x * sn + dir.y * cs) / m};
        // Now and then with the keys, as on a desktop.
        if (c.draw() < 0.3f) {
            c.holdDiveKeys(dir, c.drawInt(20, 70));
            return c.held() == Hold::KeyDive;
        }
        c.hold(Hold::Dive, c.drawInt(20, 70));
        if (c.held() != Hold::Dive) return false;
        c.drag("DiveStick", engine::Vector2{dir.x * 80, dir.y * 80});
        return true;
    }

    long nextView_ = 0, nextSlot_ = 0;
    int targetBot_ = 0;
    long retarget_ = 0;
    bool aimTail_ = false;  // this approach goes for the target's tail rather than its line
    float wantDist_ = 60;
    long kiteWait_ = 0;  // frames spent in kite mode without a kite in the air
    int prevCut_[kBotSlots] = {};
    int prevAtivo_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeFlying(Context&) { return std::make_unique<Flying>(); }

}  // namespace app::autoplay
