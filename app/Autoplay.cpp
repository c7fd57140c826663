#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/Context.h"
#include "engine/core/Scene.h"
#include "engine/platform/Keyboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

namespace app {
namespace {

// Decisions come every few frames, as a person's would; holds run for their own number of frames.
constexpr int kDecideMin = 3;
constexpr int kDecideMax = 8;

}  // namespace

Autoplay::Autoplay(std::uint64_t seed)
    : ctx_(std::make_unique<autoplay::Context>(seed, std::getenv("KITECITY_AUTOPLAY_TRACE") != nullptr)) {
    using namespace autoplay;
    // The order here is the order in which the behaviours draw their plans when a scene loads, so a
    // seed's run depends on it: add a new behaviour at the end. The order of their decisions within
    // a turn is `order` in Behaviour.h.
    using Make = std::unique_ptr<Behaviour> (*)(Context&);
    const Make makers[] = {makeMenus, makeFlying, makeWalking, makeFrontScreens, makeDuels, makeTangles, makeSummary,
                           makeAccounts, makeAdChest, makeMapScreen, makeJumping, makePedestrians, makeRiding,
                           makeDriving, makeTrafficWalk, makeParkedCars,
                           makeGates, makeSkies, makeCoins};
    for (Make make : makers) {
        behaviours_.push_back(make(*ctx_));
        behaviours_.back()->steps(turn_);
    }
    std::stable_sort(turn_.begin(), turn_.end(), [](const Step& a, const Step& b) { return a.place < b.place; });
}

Autoplay::~Autoplay() {
    ctx_->detach();
    behaviours_.clear();  // before the context they count into
}

const AutoplaySummary& Autoplay::summary() const { return ctx_->sum; }

void Autoplay::newScene(engine::Scene& scene) {
    ctx_->attach(scene);
    for (auto& b : behaviours_) b->onScene(*ctx_);
}

void Autoplay::act(engine::Scene& scene) {
    autoplay::Context& c = *ctx_;
    ++c.frame;
    // The autoplay plays with a keyboard attached, as on a desktop.
    engine::Keyboard::setPresent(true);
    if (c.changed(scene) || c.stale()) newScene(scene);
    ++c.sceneFrame;
    if (c.trace && c.sceneFrame % 300 == 0) {
        std::fprintf(stderr, "t=%ld mov=%d off=%d inv=%d ativo=%d dist=%.1f deda=%d embol=%d hold=%d pause=%d x1=%d area=%d",
                     c.sceneFrame / 60, MovPlayer::movAct, Menu::movOff, Invent::open, Eixo::ativo, Eixo::dist,
                     Pipa::deda, Eixo::embol, static_cast<int>(c.held()), Menu::pause, Pipa::x1, Save::playerArea);
        for (const auto& b : behaviours_) b->trace(stderr);
        std::fputc('\n', stderr);
    }
    c.tick();
    if (c.wait-- > 0) return;
    c.wait = c.drawInt(kDecideMin, kDecideMax);
    for (const autoplay::Step& s : turn_)
        if (s.decide(c)) return;
    c.release();  // a turn nobody took
}

void Autoplay::observe(engine::Scene& scene) {
    autoplay::Context& c = *ctx_;
    if (c.changed(scene)) newScene(scene);
    for (auto& b : behaviours_) b->observe(c);
}

}  // namespace app
