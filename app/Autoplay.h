#pragma once
// The autoplay: a computer player that goes through a session the way a person would, through the
// HUD's buttons and sticks and the keyboard only. It reads whatever it likes (the board values, the
// scene's objects and transforms) to decide, but it never writes game state, so a run exercises the
// same paths as a player's. Each behaviour looks its control up when it needs it and simply skips
// when the scene has no such control, so the autoplay grows with the game.
//
// It also watches the run: error lines logged, NaN in any transform, the object count against the
// count of the settled scene. Its summary depends only on the seed (it draws from its own
// generator, never from the game's), so two runs with the same seed print the same summary.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class ScriptTarget;
class Transform;
}  // namespace engine
class Eixo;
class Linha;
class Menu;
class BotLin;
class BotRabi;
class Piso;
class ProAi;
namespace engine::ui {
class RectTransform;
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
    int duels = 0, duelsWon = 0;
    int respawns = 0;
    int launches = 0;
    int pauses = 0;
    int travels = 0;
    int mapStarts = 0;  // maps started from the start screen
    int saves = 0;
    int dressings = 0;  // visits to the dressing room
    int errors = 0;      // error lines logged
    int warnings = 0;
    int nanFrames = 0;   // frames with a NaN or infinity in some transform
    std::size_t objects = 0, objectsSettled = 0, objectsMax = 0;
    bool objectGrowth = false;

    bool healthy() const { return errors == 0 && nanFrames == 0 && !objectGrowth; }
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

    const AutoplaySummary& summary() const { return sum_; }

    // Objects the scene may hold above its settled count at any moment: effects and pop-ups alive at
    // once (cut pieces, sparkles, toasts). More than this at the end of a run is a leak.
    static constexpr std::size_t kEffectsAlive = 64;

private:
    enum class Hold { None, LetOut, ReelIn, Pull, Dive, KeyDive, Look, WalkBack };
    // The errands on foot, in their order: save, maybe the dressing room.
    enum class Errand { None, Save, Dress, Dressing, Duel };

    void rescan(engine::Scene& scene);
    bool press(std::string_view path);
    bool down(std::string_view path);
    void release();
    void hold(Hold h, int frames);
    bool has(std::string_view path);
    float draw();                 // uniform [0, 1) from the autoplay's own generator
    int drawInt(int a, int b);    // uniform [a, b]

    void onFoot();
    void frontScreens();
    void inInventory();
    void flying();
    void tangled();
    int chooseBot() const;
    bool steerDive(const engine::Vector3& target);
    bool aimPoint(int id, engine::Vector3& out);
    bool walkToward(const engine::Vector3& target);
    void stopWalking();
    bool duelDue() const;
    bool duelGoal(engine::Vector3& out) const;
    void countEvents();
    void checkTransforms(engine::Scene& scene);

    std::uint64_t rng_;
    bool trace_;  // KITECITY_AUTOPLAY_TRACE set: the decision state every 5 s and each tangle change
    engine::Scene* scene_ = nullptr;
    std::string sceneName_;
    long frame_ = 0;       // frames since the run began
    long sceneFrame_ = 0;  // frames since the current scene loaded
    int wait_ = 0;         // frames until the next decision
    Hold hold_ = Hold::None;
    int holdLeft_ = 0;
    bool keyW_ = false;
    engine::Vector2 keyDive_{};     // the direction a dive with the keys holds
    bool walkStick_ = false;        // the move stick is held by the walk
    engine::Vector2 stickAt_{};     // its finger's offset from the press, in screen pixels

    // What the decisions read of the scene (found again after each scene load).
    engine::Handle<engine::Component> eixo_, linha_, menu_;
    Eixo* eixoP_ = nullptr;
    Linha* linhaP_ = nullptr;
    Menu* menuP_ = nullptr;
    engine::Handle<engine::Component> bots_[13];
    BotLin* botLin_[13] = {};
    engine::Handle<engine::Component> tails_[13];
    BotRabi* botRabi_[13] = {};
    bool aimTail_ = false;  // this approach goes for the target's tail rather than its line
    engine::Transform* avatar_ = nullptr;
    engine::Transform* walkView_ = nullptr;  // the walking controller's heading reference
    engine::Handle<engine::Component> piso_, proTalk_, moveStick_;
    Piso* pisoP_ = nullptr;
    ProAi* proTalkP_ = nullptr;
    engine::ui::RectTransform* moveStickP_ = nullptr;
    engine::GameObject* proShown_ = nullptr;  // the duel opponent's body, active while it waits or duels

    // Session plans, in frames of the current scene.
    long nextPause_ = 0, pauseUntil_ = -1;
    long nextTravel_ = 0, nextErrand_ = 0, nextView_ = 0, nextSlot_ = 0;
    Errand errand_ = Errand::None;
    int dressPresses_ = 0;
    int errandTries_ = 0;
    int chooserSteps_ = -1;  // presses of the chooser's next (or previous) button still to do
    bool chooserBack_ = false;
    int targetBot_ = 0;
    long retarget_ = 0;
    float wantDist_ = 60;
    // Leaving for the start screen (through the pause menu) and the map to start there next.
    long nextExit_ = 0;
    bool exiting_ = false;
    int nextMap_ = 1;
    long nextPickup_ = 0, pickupUntil_ = 0;  // the next walk to a pick-up, and its time limit
    // The walk to a duel: when it is due, how long it may take, and the detour when it stops gaining.
    long nextDuel_ = 0, duelUntil_ = 0;
    long walkCheckAt_ = 0, detourUntil_ = 0;
    float walkCheckDist_ = 0;
    float detourSide_ = 1;
    long idleSince_ = -1;   // frame since which no bot was in reach
    long kiteWait_ = 0;      // frames spent in kite mode without a kite in the air

    // Edge detection of the board values.
    int prevWins_ = 0, prevLosses_ = 0;
    long lastWin_ = -1000, lastLoss_ = -1000;
    int prevEmbol_ = 0;
    int prevEscape_ = 0;
    int tangleGrace_ = 0;
    int tangleWins0_ = 0, tangleLosses0_ = 0;
    int prevAparo_[13] = {};
    int prevCut_[13] = {};
    int prevBotDeda_[13] = {};
    int prevX1_ = 0;
    int prevMovAct_ = -1;
    int prevAtivo_ = 0;

    AutoplaySummary sum_;
    engine::Log::Sink previousSink_;
};

// Re-opens the persisted store in `dir` and checks that it reads back: the file has its header and
// the progress keys hold what the run left (experience and level). Returns false with a reason.
bool checkStore(const std::string& dir, const AutoplaySummary& s, std::string& why);

}  // namespace app
