#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/bots/BotRoster.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

// The kite tail of one opponent (B01rabi .. B10rabi, Prorabi: one class, parameterised by bot id).
// Each physics step it first moves the eleven-point ribbon tail behind the bot's kite (a follow of
// each point toward its target on the kite, tighter while the bot pulls, bent onto the player's line
// while the player's line is tangled in it, the outer half gone once the player has cut it, parked in
// a column under the flyer while it must not be seen) and then runs the catch: a loose kite whose tail
// touches the player's line hangs on it as a copy (the caught clone), slides toward the player while
// the player reels in, pulls or is tangled, tears off after a long pull, drops when the player's kite
// is lost or the player walks, and lands with effects. Its state lives on the bot's blackboard record
// (catch state `aparo`, tail cut `cut`) and in its own scene objects.
//
// The duel opponent's tail (id 12) is the tail motion alone: no cut, no catch, drawn only during a
// duel and parked below the ground otherwise.
class BotRabi : public engine::Behaviour {
public:
    static constexpr int kPoints = 11;        // tail points 0 (the root on the kite) .. 10
    static constexpr int kTargets = 10;       // tail targets: point k follows target k - 1
    static constexpr int kCols = 4;           // tail colliders; 2 and 3 belong to the outer half
    static constexpr int kLinePoints = 20;    // the player's line points a clone can hang on (0: the hand)
    static constexpr int kClonePoints = 10;   // the caught clone's tail points
    static constexpr int kCloneTargets = 13;  // their targets; [10] the fall, [11] and [12] look targets
    static constexpr float kLanding = 19.0f;  // a dropped clone lands below this height

    explicit BotRabi(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }
    const BotSettings& settings() const { return *s_; }

    // --- Scene references: the tail -----------------------------------------------------------------
    engine::Transform* bot = nullptr;              // the flyer: the parked tail stands in its column
    std::array<engine::Transform*, kPoints> rab{};  // tail points; 0 rides on the kite and is never moved here
    std::array<engine::Transform*, kTargets> fim{};  // tail targets, travelling with the kite
    engine::LineRenderer* linR = nullptr;           // the ribbon, 11 world positions
    engine::MaterialRef fita;                       // the ribbon's material (city bots): its tiling shows the cut
    std::array<engine::Collider*, kCols> colRabi{};  // city bots: the tail colliders the player's line touches
    engine::GameObject* pipOri = nullptr;           // the bot's flying kite; its own active flag gates the tail
    engine::Transform* pivoEmbol = nullptr;         // the tangle point on the player's line

    // --- Scene references: the catch (city bots) -----------------------------------------------------
    std::array<engine::BoxCollider*, kLinePoints> bc{};  // the player's line boxes 1..19 ([0] never tested)
    std::array<engine::GameObject*, kLinePoints> linP{};  // the player's line point objects
    std::array<engine::Transform*, kLinePoints> linT{};   // the same points: the hang points
    engine::GameObject* cloneAparo = nullptr;  // the caught clone, shown exactly while a catch holds
    engine::GameObject* pontoRabi = nullptr;   // the catch anchor: rides on the line point of the catch
    engine::Transform* pivo = nullptr;         // where the clone's tail hooks on the player's line
    engine::Transform* apCol = nullptr;        // the clone's pick-up collider ("B01CloneAp" ..)
    std::array<engine::MaterialRef, 2> mat{};  // [0] the bot kite's material, [1] the clone's
    std::array<engine::Transform*, kClonePoints> rabC{};     // clone tail points; 0 carries the clone kite
    std::array<engine::Transform*, kCloneTargets> fimC{};    // clone targets ([11] also the tangle look target)
    engine::LineRenderer* linRclone = nullptr;  // the clone's ribbon, 10 world positions
    engine::Transform* pipApRot = nullptr;      // the clone's spinning part
    std::array<engine::Template, 3> fx{};       // [0] the tear effect, [1] and [2] the landing effects
    engine::AudioSource* aud = nullptr;         // plays the catch sound
    std::array<engine::AudioClipRef, 1> som{};  // [0] the catch sound

    // --- Working fields of the catch ---------------------------------------------------------------
    // Scene data may seed them (bots 6 to 9 store values for them), but the creation sets the hang
    // point and the pivot rate, so only the pull timer's stored value survives.
    int tgt = 0;          // the line point the pivot moves toward, 0..19
    float veloPivo = 0;   // the pivot's follow rate: 20 at a catch start, 2 once the clone slides
    float distPivo = 0;   // pivot to hang point, measured by each slide step
    float fatiTime = 0;   // seconds of unbroken pulling while hanging

    // Starts a catch when the rules allow it: the bot's kite is loose and no catch hangs.
    void PosAparo();
    // The tear effect at the pivot.
    void Fxpart();
    // The landing effects at the clone's collider.
    void AparoChao();

    // Dump text: the catch state, hang point and tail cut of a city bot.
    void describe(std::string& out) const override;

protected:
    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void tailStep(float h);
    void tailFollow(float h, bool pulling, bool whole);
    void tangleShape(float h, bool whole);
    void park(float top);
    void applyCut(bool isCut);
    void ribbon();
    void catchStep(float h);
    void hang(float h);
    void drop(float h);
    void display();

    int id_;
    const BotSettings* s_;
    std::string name_;
};
