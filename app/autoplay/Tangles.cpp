// Tangles and catches: in a tangle, tap the tug-of-war (sometimes walking back with it, sometimes
// missing a beat); a loose kite hanging on the line is reeled in. It also counts the line's results,
// since a cut counts as the tangle's when it lands during one, and the catches.
#include <cstdio>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

namespace app::autoplay {
namespace {

// A tangle's result may land a few frames after the tangle code clears.
constexpr int kTangleGrace = 30;

class Tangles final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::Tangle, [](Context& c) { return tangled(c); }});
        turn.push_back({order::Catch, [](Context& c) { return reelCatch(c); }});
    }

    void onScene(Context& c) override {
        const Linha* l = c.see().linha();
        prevWins_ = l ? l->wins() : 0;
        prevLosses_ = l ? l->losses() : 0;
    }

    void observe(Context& c) override {
        countResults(c);
        // Catches: a loose bot kite hooks onto the player's line.
        for (int id = kFirstBot; id <= kLastBot; ++id) {
            if (bb(id).aparo == 1 && prevAparo_[id] != 1) ++c.sum.catches;
            prevAparo_[id] = bb(id).aparo;
        }
    }

private:
    static bool tangled(Context& c) {
        if (!Context::flying()) return false;
        if (Eixo::embol == 0) {
            if (c.held() == Hold::WalkBack) c.release();
            return false;
        }
        if (c.held() != Hold::None && c.held() != Hold::WalkBack) c.release();
        if (c.held() == Hold::None && c.draw() < 0.1f) c.hold(Hold::WalkBack, c.drawInt(30, 90));
        if (c.draw() < 0.85f) c.press("@Eixo::puxEmbol");
        c.wait = c.drawInt(2, 6);
        return true;
    }

    // A loose kite hangs on the line: reel it in.
    static bool reelCatch(Context& c) {
        if (!Context::flying()) return false;
        for (int id = kFirstBot; id <= kLastBot; ++id)
            if (bb(id).aparo == 1) {
                if (c.held() != Hold::ReelIn && Eixo::dist > 2) c.hold(Hold::ReelIn, c.drawInt(30, 90));
                return true;
            }
        return false;
    }

    // Line contests and tangles, from the player's line counters.
    void countResults(Context& c) {
        AutoplaySummary& sum = c.sum;
        const Linha* line = c.see().linha();
        const int wins = line ? line->wins() : prevWins_;
        const int losses = line ? line->losses() : prevLosses_;
        const int dw = wins - prevWins_, dl = losses - prevLosses_;
        prevWins_ = wins;
        prevLosses_ = losses;
        if (c.trace && (dw || dl))
            std::fprintf(stderr, "frame %ld contest +%d -%d deda %d ativo %d dist %.1f hp %d\n", c.frame, dw, dl,
                         Pipa::deda, Eixo::ativo, Eixo::dist, Invent::hp);
        const bool inTangle = Eixo::embol != 0 || prevEmbol_ != 0 || tangleGrace_ > 0;
        if (Eixo::embol != 0 && prevEmbol_ == 0) {
            tangleWins0_ = sum.tanglesWon;
            tangleLosses0_ = sum.tanglesLost;
        }
        // The line's counters go up once per touching segment, so one crossing can add several: the
        // frame with any rise, and the rises of the next half second, are one result as the player
        // sees it (one line cut).
        const int won = dw > 0 && c.frame - lastWin_ > kTangleGrace ? 1 : 0;
        const int lost = dl > 0 && c.frame - lastLoss_ > kTangleGrace ? 1 : 0;
        if (dw > 0) lastWin_ = c.frame;
        if (dl > 0) lastLoss_ = c.frame;
        if (inTangle && (won || lost)) {
            sum.tanglesWon += won;
            sum.tanglesLost += lost;
        } else {
            sum.contestsWon += won;
            sum.contestsLost += lost;
        }
        if (Eixo::embol == 0 && prevEmbol_ != 0) tangleGrace_ = kTangleGrace;
        if (tangleGrace_ > 0 && --tangleGrace_ == 0 && sum.tanglesWon == tangleWins0_ &&
            sum.tanglesLost == tangleLosses0_)
            ++sum.tanglesOpen;
        if (c.trace && (Eixo::embol != prevEmbol_ || Eixo::escape != prevEscape_))
            std::fprintf(stderr, "frame %ld embol %d escape %d clock %d\n", c.frame, Eixo::embol, Eixo::escape,
                         Menu::clockS);
        // A tangle can start and shake loose within one frame: only its escape flag is left to see.
        if (Eixo::escape == 1 && prevEscape_ != 1 && prevEmbol_ == 0 && Eixo::embol == 0 && tangleGrace_ == 0)
            ++sum.tanglesOpen;
        prevEscape_ = Eixo::escape;
        prevEmbol_ = Eixo::embol;
    }

    int prevWins_ = 0, prevLosses_ = 0;
    long lastWin_ = -1000, lastLoss_ = -1000;
    int prevEmbol_ = 0;
    int prevEscape_ = 0;
    int tangleGrace_ = 0;
    int tangleWins0_ = 0, tangleLosses0_ = 0;
    int prevAparo_[kBotSlots] = {};
};

}  // namespace

std::unique_ptr<Behaviour> makeTangles(Context&) { return std::make_unique<Tangles>(); }

}  // namespace app::autoplay
