#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/bots/BotRoster.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class Renderer;
class Rigidbody;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The kite body of one bot (B01pip .. B10pip, Propip: one class, parameterised by bot id). It owns the
// bot's kite state and carries the kite through its life: flying on the rod, loose after the line is
// lost, falling and tumbling, landed as a physics copy (the landed clone) or caught on the player's
// line, and respawned on the rod with a new design and line strength. It makes the flying kite dive
// away from paved ground, scenery and the player, and draws the marker that shows the player where
// the bot's kite is.
//
// It sits on the kite assembly (fullDock), which carries the kinematic body of the kite's trigger
// and stays active while the flying kite itself (part[0]) is hidden, so the loose timers keep running.
class BotPip : public engine::Behaviour {
public:
    explicit BotPip(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }
    const BotSettings& settings() const { return *s_; }

    // Scene references.
    engine::GameObject* fullDock = nullptr;  // the kite assembly, docked on the rod end while in hand
    engine::Transform* eixoDock = nullptr;   // the rod end
    engine::Transform* pipVoad = nullptr;    // what moves and turns while the kite is loose
    engine::Transform* cai = nullptr;        // the fall target
    std::vector<engine::Transform*> caiPos;  // read by nothing
    engine::Transform* clone = nullptr;      // the landed clone
    engine::Transform* orig = nullptr;       // the kite model: the clone takes its pose
    std::array<engine::GameObject*, 2> part{};   // 0 the flying kite, 1 the landed clone
    std::array<engine::MaterialRef, 2> mat{};    // their materials
    std::vector<std::string> tex;                // kite designs; 1..21 are drawn at respawn
    engine::BoxCollider* bcol = nullptr;         // the clone's collider
    engine::Rigidbody* rbody = nullptr;          // the clone's body
    engine::GameObject* boxEx = nullptr;         // shown at respawn, hidden while loose
    engine::Renderer* kiteRend = nullptr;        // the flying kite's renderer (its visibility runs anim)
    engine::Animator* anim = nullptr;            // the kite's animator
    // The marker.
    engine::ui::RectTransform* rectHud = nullptr;
    engine::Camera* myCam = nullptr;
    engine::ui::Image* hudImg = nullptr;
    engine::Transform* alvo = nullptr;  // the tracked point
    engine::Transform* myT = nullptr;   // where its range is measured from
    bool fix = true;                    // keep the marker inside the screen border
    engine::Vector3 foraFoco{};         // world offset added before projecting to the screen
    engine::Vector2 bord{};             // border margins in pixels
    std::vector<engine::ui::Sprite> spt;  // read by nothing
    std::array<engine::Color, 3> cor{};  // 0 on screen, 1 off screen flying, 2 off screen loose

    // Marker state, written each step.
    bool alvoTela = false;  // the tracked point is inside the camera view
    engine::Vector3 camTela{};
    engine::Vector3 foraPos{};
    engine::Vector3 dentroPos{};

    // Seconds the kite has been loose (reset by the loose timers and by every respawn).
    float dedaTime = 0;

    // Respawn: the kite back on the rod with a new design and line strength. Bots 6, 8, 10 and the
    // duel opponent also take it from scene events.
    void Retomada();
    // Landing: the landed clone drops where the kite is.
    void Solo1();
    // Caught on the player's line (city bots).
    void Aparada();

    // Landing state: 0 airborne, 1 landed (or stood down), 2 caught.
    int solo() const;

protected:
    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence PosSolo();
    engine::Sequence PosAparo();
    void dock();
    void looseTimers(float dt, bool& skipLater);
    void fall(float dt);
    void marker(float dt);
    void respawnIfAllowed();

    int id_;
    const BotSettings* s_;
    std::string name_;
    bool seen_ = false;  // the flying kite's renderer was visible at the last step
};
