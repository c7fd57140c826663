// The summary and its checks: the run's record (time, money, progress, respawns), the error and
// warning lines logged, NaN in any transform, the object count against the settled scene's, and
// the store read back at the end.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"

using engine::Vector3;

namespace app {

void AutoplaySummary::print(std::ostream& out) const {
    char buf[1600];
    std::snprintf(buf, sizeof buf,
                  "autoplay: %.2f game seconds, %ld frames, scene %s\n"
                  "autoplay: money %.2f, experience %d, level %d\n"
                  "autoplay: launches %d, contests won %d lost %d, tangles won %d lost %d open %d, tail cuts %d, catches %d\n"
                  "autoplay: line wins %d lost %d (one crossing can count several), experience earned %d (%d for the "
                  "wins), wears %d, unpaid wins %d\n"
                  "autoplay: duels %d won %d, respawns %d, pauses %d, travels %d, map starts %d, saves %d, dressing room %d\n"
                  "autoplay: chests %d, maps %d, jumps %d, landings %d, footsteps sand %d hard %d wood %d water %d, pedestrian falls %d\n"
                  "autoplay: rides %d, drives %d, crashes %d, nitro burns %d\n"
                  "autoplay: traffic hits %d, swaps %d, vehicle respawns %d\n"
                  "autoplay: gate openings %d, sky steps %d, coins %d\n"
                  "autoplay: errors %d, warnings %d, NaN frames %d, objects %zu (settled %zu, max %zu)%s\n",
                  seconds, frames, scene.c_str(), static_cast<double>(money), xp, level, launches, contestsWon,
                  contestsLost, tanglesWon, tanglesLost, tanglesOpen, tailCuts, catches, lineWins, lineLosses, xpEarned,
                  xpFromWins, wears, unpaidWins, duels, duelsWon, respawns, pauses,
                  travels, mapStarts, saves, dressings, chests, maps, jumps, landings, footsteps[0], footsteps[1], footsteps[2],
                  footsteps[3], pedestrianFalls, rides, drives, crashes, nitroBurns, trafficHits, swaps, vehicleRespawns, gateOpenings, skySteps, coins, errors, warnings, nanFrames, objects,
                  objectsSettled, objectsMax,
                  objectGrowth ? " GROWTH" : "");
    out << buf;
}

bool checkStore(const std::string& dir, const AutoplaySummary& s, std::string& why) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dir) / "prefs.txt";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "no store at " + file.string();
        return false;
    }
    // Read only: the check must not move the file it judges. A damaged file the run found at the
    // start and rightly kept aside is not the run's fault; the file the run wrote must be clean.
    engine::Prefs::open(dir, nullptr, engine::Prefs::Mode::ReadOnly);
    const bool damaged = engine::Prefs::loadedDamaged();
    const int xp = engine::Prefs::getInt("xp", -1);
    const int level = engine::Prefs::getInt("level", -1);
    engine::Prefs::close();
    if (damaged) {
        why = "the store the run wrote does not read back cleanly: " + file.string();
        return false;
    }
    // Progress that was never stored reads as missing; anything stored must be what the run ended with.
    if ((xp != -1 && xp != s.xp) || (level != -1 && level != s.level)) {
        why = "the store reads experience " + std::to_string(xp) + " level " + std::to_string(level) +
              ", the run ended with " + std::to_string(s.xp) + " and " + std::to_string(s.level);
        return false;
    }
    return true;
}

namespace autoplay {
namespace {

// The scene counts as settled (its object count the reference for leaks) this long after a load.
constexpr long kSettle = 20 * kSecond;

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Summary final : public Behaviour {
public:
    explicit Summary(Context& c) : sum_(c.sum) {
        // Count error lines, then hand every line on to whoever printed them before.
        previousSink_ = engine::Log::exchangeSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) ++sum_.errors;
            if (level == engine::LogLevel::Warning) ++sum_.warnings;
            if (previousSink_)
                previousSink_(level, text);
            else
                std::fprintf(stderr, "%s: %.*s\n", engine::Log::levelName(level), static_cast<int>(text.size()),
                             text.data());
        });
    }
    ~Summary() override { engine::Log::setSink(std::move(previousSink_)); }

    void steps(Turn&) override {}
    void onScene(Context&) override { sum_.objectsSettled = 0; }

    void observe(Context& c) override {
        if (MovPlayer::movAct == PlayerMode::RespawnWait && prevMovAct_ != PlayerMode::RespawnWait) ++sum_.respawns;
        prevMovAct_ = MovPlayer::movAct;
        engine::Scene& scene = *c.scene();
        checkTransforms(scene);
        std::size_t live = 0;
        for (const auto& o : scene.objects())
            if (!o->destroyed()) ++live;
        sum_.frames = c.frame;
        sum_.seconds = engine::Time::unscaledTime();
        sum_.scene = scene.name();
        sum_.money = Menu::din;
        if (const Menu* menu = c.see().menu()) {
            sum_.xp = menu->xpNow();
            sum_.level = menu->levelNow();
        }
        sum_.objects = live;
        if (c.sceneFrame == kSettle) sum_.objectsSettled = live;
        if (sum_.objectsSettled) {
            sum_.objectsMax = std::max(sum_.objectsMax, live);
            if (live > sum_.objectsSettled + Autoplay::kEffectsAlive) sum_.objectGrowth = true;
        }
    }

private:
    void checkTransforms(engine::Scene& scene) {
        for (const auto& o : scene.objects()) {
            if (o->destroyed()) continue;
            const engine::Transform& t = o->transform();
            const engine::Quaternion& q = t.localRotation();
            if (!finite(t.localPosition()) || !finite(t.localScale()) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
                !std::isfinite(q.z) || !std::isfinite(q.w)) {
                if (sum_.nanFrames == 0) engine::Log::warning("autoplay: a non-finite transform at " + o->path());
                ++sum_.nanFrames;
                return;
            }
        }
    }

    AutoplaySummary& sum_;
    int prevMovAct_ = -1;
    engine::Log::Sink previousSink_;
};

}  // namespace

std::unique_ptr<Behaviour> makeSummary(Context& c) { return std::make_unique<Summary>(c); }

}  // namespace autoplay
}  // namespace app
