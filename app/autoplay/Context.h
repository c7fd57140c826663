#pragma once
// What every autoplay behaviour shares, in one place: its dice, its hands on the controls, its
// sight of the scene, the frame counts and the summary it fills. Behaviours keep their own plans
// and counters; only what two of them must agree on lives here.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine
class Eixo;
class Linha;
class Menu;
class BotLin;
class BotRabi;
class Piso;
class ProAi;

namespace app::autoplay {

class Behaviour;

constexpr long kSecond = 60;
// The farthest bot kite worth going for, from the hand (the line's maximum is 180).
constexpr float kReach = 150;
// Above this height a loose kite's tail can still meet the line (the street is at 21).
constexpr float kAirborne = 24;
// A tangle holds only with its knot above 38 (17 over the street): a little higher is where to catch
// a flying kite's tail.
constexpr float kFightHeight = 42;
// The ten city bots; the duel opponent has an id of its own above them.
constexpr int kFirstBot = 1, kLastBot = 10;
constexpr int kBotSlots = 13;

// What a hold keeps pressed: a button of the rod, a stick, or the diving keys.
enum class Hold { None, LetOut, ReelIn, Pull, Dive, KeyDive, Look, WalkBack };

// What the decisions read of the scene, found again after each load. Each getter checks the
// object is still alive and gives nullptr when the scene has no such thing, so a behaviour simply
// skips what is missing.
class Sight {
public:
    void find(engine::Scene& scene);
    // The session's menu or rod went away under us (the scene rebuilt them): find everything again.
    bool stale() const { return (menuP_ && !menu_) || (eixoP_ && !eixo_); }

    Eixo* eixo() const { return eixo_.get(); }
    Linha* linha() const { return linha_.get(); }
    Menu* menu() const { return menu_.get(); }
    BotLin* botLine(int id) const { return valid(id) ? botLin_[id].get() : nullptr; }
    BotRabi* botTail(int id) const { return valid(id) ? botRabi_[id].get() : nullptr; }
    Piso* piso() const { return piso_.get(); }
    ProAi* proTalk() const { return proTalk_.get(); }
    engine::ui::RectTransform* moveStick() const { return moveStick_.get(); }
    // The player's body and the walking controller's heading reference.
    engine::Transform* avatar() const { return avatar_; }
    engine::Transform* walkView() const { return walkView_; }
    // The duel opponent's body, active while it waits or duels.
    engine::GameObject* proShown() const { return proShown_; }

private:
    static bool valid(int id) { return id >= 0 && id < kBotSlots; }

    Eixo* eixoP_ = nullptr;
    Menu* menuP_ = nullptr;
    engine::Handle<Eixo> eixo_;
    engine::Handle<Linha> linha_;
    engine::Handle<Menu> menu_;
    engine::Handle<BotLin> botLin_[kBotSlots];
    engine::Handle<BotRabi> botRabi_[kBotSlots];
    engine::Handle<Piso> piso_;
    engine::Handle<ProAi> proTalk_;
    engine::Handle<engine::ui::RectTransform> moveStick_;
    engine::Transform* avatar_ = nullptr;
    engine::Transform* walkView_ = nullptr;
    engine::GameObject* proShown_ = nullptr;
};

class Context {
public:
    Context(std::uint64_t seed, bool trace);

    // --- The dice: the autoplay's own generator, never the game's, so a seed replays a run.
    float draw();               // uniform [0, 1)
    int drawInt(int a, int b);  // uniform [a, b]
    // A second stream for the behaviours that came last (the gates, the sky, the coins), so that their
    // draws leave the others' runs as they were.
    float drawLate();
    int drawLateInt(int a, int b);

    // --- The scene and the frames.
    // A scene loaded (or its menu or rod rebuilt): let go of everything and look again.
    void attach(engine::Scene& scene);
    // The run is over and the scene may be gone: only the keys are let go.
    void detach();
    bool changed(engine::Scene& scene) const;
    engine::Scene* scene() const { return scene_; }
    const std::string& sceneName() const { return sceneName_; }
    const Sight& see() const { return sight_; }
    bool stale() const { return sight_.stale(); }

    long frame = 0;       // frames since the run began
    long sceneFrame = 0;  // frames since the current scene loaded
    int wait = 0;         // frames until the next decision (a decision may set it longer)
    const bool trace;     // KITECITY_AUTOPLAY_TRACE set: print the decision state now and then

    // --- What the player is doing, as the game's own flags say.
    static bool onFoot();
    static bool inInventory();  // the kite mode with the inventory open
    static bool flying();       // the kite mode with the inventory closed

    // --- The hands: every control is worked through the scene's script targets, as a finger would.
    bool has(std::string_view path) const;
    bool press(std::string_view path);
    bool down(std::string_view path);
    void drag(std::string_view path, engine::Vector2 delta);
    // Holds a rod button or a stick for some frames (letting go of what was held before).
    void hold(Hold h, int frames);
    // Holds the diving keys for a direction (x right, y up) for some frames.
    void holdDiveKeys(engine::Vector2 dir, int frames);
    Hold held() const { return hold_; }
    // A button, a stick or the walking keys are held.
    bool busy() const { return hold_ != Hold::None || keyW_; }
    // Lets go of whatever is held: the hold buttons send their release, the sticks their up.
    void release();
    // Counts the hold down by a frame; lets go when it runs out.
    void tick();

    // --- The legs. Walks toward a point as a player would (false: there already, or no body).
    bool walkToward(const engine::Vector3& target);
    void stopWalking();
    // A new walk: forget the last one's progress check and detour.
    void newWalk() { walkCheckAt_ = 0, detourUntil_ = 0; }

    // --- What the behaviours agree on.
    // The behaviour whose errand on foot is under way (nullptr: none); others leave the player be.
    const Behaviour* errand = nullptr;
    // The frame since which no bot was in reach of the kite (-1: one is): travel comes sooner.
    long idleSince = -1;
    // The vehicle trips (Riding, Driving) take turns: how many there were in this scene, and the
    // scene frame at which the next may start.
    int vehicleTrips = 0;
    long nextVehicleTrip = 0;
    AutoplaySummary sum;

private:
    std::uint64_t rng_;
    std::uint64_t lateRng_;
    engine::Scene* scene_ = nullptr;
    std::string sceneName_;
    Sight sight_;

    Hold hold_ = Hold::None;
    int holdLeft_ = 0;
    bool keyW_ = false;              // the walking keys are held
    engine::Vector2 keyDive_{};      // the direction a dive with the keys holds
    bool walkStick_ = false;         // the move stick is held by the walk
    engine::Vector2 stickAt_{};      // its finger's offset from the press, in screen pixels
    long walkCheckAt_ = 0, detourUntil_ = 0;
    float walkCheckDist_ = 0;
    float detourSide_ = 1;
};

}  // namespace app::autoplay
