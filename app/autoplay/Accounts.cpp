// The line's accounts: its own win and loss counters, which go up once for every segment that
// touched (so one crossing of two lines can count two or three wins or losses at once, and the
// contests of the summary count such a crossing once), the experience that shows for the wins (10
// each, however many one crossing counts), and the wear the winning line takes (1 to 8 a time, at
// most once every 0.8 s, however many wins fall into that time). A win whose experience does not
// show is an unpaid win, and fails the run.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Linha.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

namespace app::autoplay {
namespace {

constexpr int kXpPerWin = 10;
constexpr int kMostWear = 8;

class Accounts final : public Behaviour {
public:
    explicit Accounts(Context& c) : sum_(c.sum) {}

    void steps(Turn&) override {}

    void onScene(Context& c) override {
        const Linha* l = c.see().linha();
        prevWins_ = l ? l->wins() : 0;
        prevLosses_ = l ? l->losses() : 0;
        prevXp_ = Menu::xpShow;
        prevHp_ = Invent::hp;
        prevHit_ = Pipa::hit;
        for (int id = kFirstBot; id <= kLastBot; ++id) prevAparo_[id] = bb(id).aparo;
    }

    void observe(Context& c) override {
        const Linha* l = c.see().linha();
        const int wins = l ? l->wins() : prevWins_, losses = l ? l->losses() : prevLosses_;
        const int dw = wins - prevWins_, dl = losses - prevLosses_;
        // The toast hands its amount over by going back to 0: only rises are gains.
        const int dx = Menu::xpShow - prevXp_;
        if (dx > 0) sum_.xpEarned += dx;
        if (dw > 0) {
            sum_.lineWins += dw;
            const int paid = dx >= kXpPerWin * dw ? dw : (dx > 0 ? dx / kXpPerWin : 0);
            sum_.xpFromWins += kXpPerWin * paid;
            sum_.unpaidWins += dw - paid;
        }
        if (dl > 0) sum_.lineLosses += dl;

        // Wear: the strength drops by 1 to 8 with no catch (8) or scenery hit (20) in the frame.
        bool caught = false;
        for (int id = kFirstBot; id <= kLastBot; ++id) {
            caught = caught || (bb(id).aparo == 1 && prevAparo_[id] != 1);
            prevAparo_[id] = bb(id).aparo;
        }
        const bool hit = Pipa::hit && !prevHit_;
        const int dh = prevHp_ - Invent::hp;
        if (dh >= 1 && dh <= kMostWear && !caught && !hit) ++sum_.wears;

        prevWins_ = wins;
        prevLosses_ = losses;
        prevXp_ = Menu::xpShow;
        prevHp_ = Invent::hp;
        prevHit_ = Pipa::hit;
    }

private:
    AutoplaySummary& sum_;
    int prevWins_ = 0, prevLosses_ = 0;
    int prevXp_ = 0;
    int prevHp_ = 0;
    bool prevHit_ = false;
    int prevAparo_[kBotSlots] = {};
};

}  // namespace

std::unique_ptr<Behaviour> makeAccounts(Context& c) { return std::make_unique<Accounts>(c); }

}  // namespace app::autoplay
