#pragma once
// The first city as the benchmarks measure it: a fresh store and board, the scenes registered, and
// the player's kite taken into the air through the HUD's controls as a player would, with the bots'
// kites up on their lines. Shared by the headless city benchmark and the window benchmark.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Time.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/kite/Eixo.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/shared/Board.h"
#include "game/shared/PlayerMode.h"
#include "scenes/Scenes.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetUs = 1e6 / 60.0;

// A fresh store and board, and the scenes registered, for each benchmark.
struct Fresh {
    std::filesystem::path dir;
    engine::LogCapture quiet;
    Fresh() {
        dir = std::filesystem::temp_directory_path() / ("kitecity-bench-" + std::to_string(std::random_device{}()));
        engine::Prefs::open(dir);
        engine::Random::seed(1);
        engine::Keyboard::reset();
        engine::Time::setTimeScale(1);
        resetBoard();
        scenes::registerAll();
    }
    ~Fresh() {
        engine::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline bool control(engine::Scene& s, const char* path, bool press) {
    engine::ScriptTarget* t = engine::Script::findTarget(s, path);
    return t && (press ? t->scriptPress() : t->scriptDown());
}

inline void run(engine::Runtime& rt, float seconds) {
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) rt.tick(kFrame);
}

inline int botsFlying() {
    int n = 0;
    for (int id = 1; id <= 10; ++id) n += bb(id).ativo == 1 && bb(id).deda == 1;
    return n;
}

// The city bots' controls of a scene (every rig; the duel opponent left out), looked up once.
inline std::vector<const BotEixo*> cityBotControls(engine::Scene& s) {
    std::vector<const BotEixo*> out;
    for (const BotEixo* e : s.findComponents<BotEixo>())
        if (!e->settings().isDuel()) out.push_back(e);
    return out;
}

// How many of them have their kite up on its line.
inline int rigsFlying(const std::vector<const BotEixo*>& controls) {
    int n = 0;
    for (const BotEixo* e : controls) n += bb(e->botId()).ativo == 1 && bb(e->botId()).deda == 1;
    return n;
}

// Keeps the player's kite in the air through the HUD's buttons, as the autoplay does: whenever the
// kite is not up (not launched yet, or lost), three seconds later it opens the inventory, launches,
// and lets the line out for twelve seconds. Call frame() once before each frame's tick.
class Pilot {
public:
    void frame(engine::Scene& s) {
        const bool kiteMode = MovPlayer::movAct == PlayerMode::Kite;
        const bool up = kiteMode && !Invent::open && Eixo::ativo == 1 && Pipa::deda != KiteState::Lost;
        ++wait_;
        switch (stage_) {
            case Stage::Down:
                if (up) {
                    stage_ = Stage::Flying;
                } else if (wait_ >= (launches_ == 0 ? 60 : 180) && control(s, "@MovPlayer::InventOn", true)) {
                    stage_ = Stage::Opening;
                    wait_ = 0;
                } else if (wait_ >= 180) {
                    wait_ = 0;  // the button is not there now (a respawn runs): try again later
                }
                break;
            case Stage::Opening:
                if (wait_ >= 18) {
                    if (kiteMode && Invent::open && control(s, "@Invent::InvReady", true)) ++launches_;
                    stage_ = Stage::Settling;
                    wait_ = 0;
                }
                break;
            case Stage::Settling:
                if (wait_ >= 30) {
                    stage_ = up && control(s, "@Eixo::vaiOn", false) ? Stage::LettingOut : Stage::Down;
                    wait_ = 0;
                }
                break;
            case Stage::LettingOut:
                if (wait_ >= 12 * 60 || !up) {
                    if (engine::ScriptTarget* t = engine::Script::findTarget(s, "@Eixo::vaiOff")) t->scriptUp();
                    stage_ = up ? Stage::Flying : Stage::Down;
                    wait_ = 0;
                }
                break;
            case Stage::Flying:
                if (!up) {
                    stage_ = Stage::Down;
                    wait_ = 0;
                }
                break;
        }
        up_ = up;
    }
    // The kite was up at the last frame().
    bool up() const { return up_; }
    int launches() const { return launches_; }
    // Launches after the first.
    int relaunches() const { return launches_ > 0 ? launches_ - 1 : 0; }

private:
    enum class Stage { Down, Opening, Settling, LettingOut, Flying };
    Stage stage_ = Stage::Down;
    int wait_ = 0;
    int launches_ = 0;
    bool up_ = false;
};

// The fight as the player sees it, counted frame by frame: line contests (the player's line counts
// a win or a loss per touching segment, so the rises of half a second are one contest, as the
// autoplay counts them) and tangles begun.
class FightCount {
public:
    void frame(engine::Scene& s) {
        if (!line_) {
            const auto lines = s.findComponents<Linha>();
            if (lines.empty()) return;
            line_ = lines.front();
            wins_ = line_->wins();
            losses_ = line_->losses();
        }
        ++frame_;
        const int rise = (line_->wins() - wins_) + (line_->losses() - losses_);
        wins_ = line_->wins();
        losses_ = line_->losses();
        if (rise > 0) {
            if (frame_ - last_ > 30) ++contests_;
            last_ = frame_;
        }
        if (Eixo::embol != 0 && embol_ == 0) ++tangles_;
        embol_ = Eixo::embol;
    }
    int contests() const { return contests_; }
    int tangles() const { return tangles_; }

private:
    const Linha* line_ = nullptr;
    int wins_ = 0, losses_ = 0;
    long frame_ = 0, last_ = -1000;
    int contests_ = 0, tangles_ = 0;
    int embol_ = 0;
};

// Map 1 at the first-run settings of a fresh store (difficulty 3: the bots attack), flown by the
// pilot for the given seconds.
inline void enterFirstCity(engine::Runtime& rt, Pilot& pilot, FightCount& fight, float seconds) {
    rt.loadSceneNow("DedaW01");
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) {
        pilot.frame(rt.scene());
        rt.tick(kFrame);
        fight.frame(rt.scene());
    }
}

// Loads map 1 and stands a second at the start, on foot in the street. A difficulty of 0: the bots
// fly but never attack, so no contest ends the player's flight halfway through a measurement. It is
// below every choice of the gameplay page, so it is set on the board once the page has loaded the
// stored one (in the second frame). False when the player is not on foot.
inline bool standInFirstCity(engine::Runtime& rt) {
    engine::Prefs::setInt("defGp", 1);
    engine::Prefs::setInt("dif", 2);
    rt.loadSceneNow("DedaW01");
    run(rt, 2 * kFrame);
    Menu::dif = 0;
    run(rt, 1);
    return MovPlayer::movAct == PlayerMode::OnFoot;
}

// From the start on foot: the kite button, the launch button, 12 s of letting the line out, then 20 s
// for the bots to get their kites up. False when the kite is not up.
inline bool flyFromTheStart(engine::Runtime& rt) {
    control(rt.scene(), "@MovPlayer::InventOn", true);
    run(rt, 0.3f);
    control(rt.scene(), "@Invent::InvReady", true);
    run(rt, 0.5f);
    control(rt.scene(), "@Eixo::vaiOn", false);
    run(rt, 12);
    if (auto* t = engine::Script::findTarget(rt.scene(), "@Eixo::vaiOff")) t->scriptUp();
    run(rt, 20);
    return MovPlayer::movAct == PlayerMode::Kite && Eixo::ativo == 1;
}

inline bool flyInFirstCity(engine::Runtime& rt) {
    standInFirstCity(rt);
    return flyFromTheStart(rt);
}

}  // namespace bench
