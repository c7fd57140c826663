#pragma once
// The autoplay: a computer player that goes through a session the way a person would, through the
// HUD's buttons and sticks and the keyboard only. It reads whatever it likes (the board values, the
// scene's objects and transforms) to decide, but it never writes game state, so a run exercises the
// same paths as a player's. Each behaviour looks its control up when it needs it and simply skips
// when the scene has no such control, so the autoplay grows with the game.
//
// This class is the driver: it holds the behaviours (app/autoplay/, one file each; Behaviour.h says
// how to add one), tells them of each new scene, asks their decisions every few frames and lets them
// count what happened after each frame.
//
// It also watches the run: error lines logged, NaN in any transform, the object count against the
// count of the settled scene. Its summary depends only on the seed (it draws from its own
// generator, never from the game's), so two runs with the same seed print the same summary.
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/Behaviour.h"

namespace engine {
class Scene;
}
namespace app::autoplay {
class Context;
}

namespace app {

struct AutoplaySummary {
    double seconds = 0;  // game seconds (unscaled)
    long frames = 0;
    std::string scene;   // the scene the run ended in
    float money = 0;
    int xp = 0;
    int level = 0;
    int contestsWon = 0, contestsLost = 0;
    int tanglesWon = 0, tanglesLost = 0, tanglesOpen = 0;  // open: ended without a result
    int catches = 0;
    int tailCuts = 0;  // bot tails whose outer half the line cut
    // The line's own counters (one per touching segment: a crossing can count several), the
    // experience that showed (all of it, and 10 for each win), the wears the winning line took and
    // the wins whose experience did not show.
    int lineWins = 0, lineLosses = 0;
    int xpEarned = 0, xpFromWins = 0;
    int wears = 0;
    int unpaidWins = 0;
    int duels = 0, duelsWon = 0;
    int respawns = 0;
    int launches = 0;
    int pauses = 0;
    int travels = 0;
    int mapStarts = 0;  // maps started from the start screen
    int saves = 0;
    int dressings = 0;  // visits to the dressing room
    int chests = 0;     // ad chests whose cash was taken
    int maps = 0;       // times the map screen was opened
    int jumps = 0;
    std::array<int, 4> footsteps{};  // footsteps heard by surface: sand or earth, hard, wood, water
    int landings = 0;                // landing sounds heard
    int pedestrianFalls = 0;
    int rides = 0, drives = 0;  // times on the bicycle and in the car
    int crashes = 0;            // thrown off a vehicle into the hit-and-respawn sequence
    int nitroBurns = 0;         // nitro charges lit
    int trafficHits = 0;      // hit-and-respawn sequences started by a traffic car
    int swaps = 0;            // car looks swapped at a parked car's or the clone car's door
    int vehicleRespawns = 0;  // the bicycle and the car brought back by a respawn pad
    int gateOpenings = 0;       // entrances of the gated street entered with the gates running
    int skySteps = 0;           // sky changes
    int coins = 0;              // coins picked up
    int errors = 0;      // error lines logged
    int warnings = 0;
    int nanFrames = 0;   // frames with a NaN or infinity in some transform
    std::size_t objects = 0, objectsSettled = 0, objectsMax = 0;
    bool objectGrowth = false;

    bool healthy() const { return errors == 0 && nanFrames == 0 && !objectGrowth && unpaidWins == 0; }
    void print(std::ostream& out) const;
    bool operator==(const AutoplaySummary&) const = default;
};

class Autoplay {
public:
    explicit Autoplay(std::uint64_t seed);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Before each frame's tick: look at the scene and work the controls.
    void act(engine::Scene& scene);
    // After each frame's tick: count what happened and check the scene's health.
    void observe(engine::Scene& scene);

    const AutoplaySummary& summary() const;

    // Objects the scene may hold above its settled count at any moment: effects and pop-ups alive at
    // once (cut pieces, sparkles, toasts). More than this at the end of a run is a leak.
    static constexpr std::size_t kEffectsAlive = 64;

private:
    void newScene(engine::Scene& scene);

    std::unique_ptr<autoplay::Context> ctx_;
    // In the order they draw their plans at each scene: a seed's run depends on it.
    std::vector<std::unique_ptr<autoplay::Behaviour>> behaviours_;
    autoplay::Turn turn_;  // every behaviour's decisions, in their order in a turn
};

// Re-opens the persisted store in `dir` read only and checks that it reads back: the file is a clean
// store (damaged files kept aside at the start do not count) and the progress keys hold what the run
// left (experience and level). Returns false with a reason.
bool checkStore(const std::string& dir, const AutoplaySummary& s, std::string& why);

}  // namespace app
