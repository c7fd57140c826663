#pragma once
// The first city as the benchmarks measure it: a fresh store and board, the scenes registered, and
// the player's kite taken into the air through the HUD's controls as a player would, with the bots'
// kites up on their lines. Shared by the headless city benchmark and the window benchmark.
#include <filesystem>
#include <random>
#include <string>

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
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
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
