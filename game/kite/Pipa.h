#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class BoxCollider;
class Rigidbody;
class SkinnedMeshRenderer;
class ThirdPersonInput;
namespace ui {
class Slider;
}
}  // namespace engine

// The player's kite body and the lost kite. It owns the kite state: flying, docked or lost. A lost
// kite leaves the rod, drifts toward its fall target and tumbles until it lands as a real physics copy
// (the landed clone) that falls for a moment and then freezes as a pick-up; the player is put back on
// foot. It also reacts to the flying kite touching scenery, bends the kite models with the pull (blend
// shape 0), places the bridle point while the inventory is open, shows the titan model, switches the
// duel component and, in a duel, re-draws the opponent's line strength.
class Pipa : public engine::Behaviour {
public:
    static inline int deda = 0;      // kite state: 1 flying, 0 docked, -1 lost
    static inline bool hit = false;  // true for 0.4 s after the flying kite hits scenery
    static inline int x1 = 0;        // duel state: 1 a duel runs, -1 just closed, 0 none
    static inline int titan = 0;     // 1 while the titan kite model is chosen

    // Landing state: 0 airborne, 1 landed (set by the landing, cleared by a launch).
    int solo = 0;
    // Seconds spent lost; reset only when the loss puts the player on foot.
    float dedaTime = 0;
    // Flex weight (blend-shape scale 0..100) shared by the kite models.
    float prSpeed = 0;

    // Scene references.
    engine::GameObject* fullDock = nullptr;         // the kite assembly "MyFullDock"
    engine::Transform* eixoDock = nullptr;          // the rod end it docks on
    engine::Transform* pipVoad = nullptr;           // the flying kite that drifts and tumbles when lost
    engine::Transform* orig = nullptr;              // kite body pose: scenery-hit effect, landed clone
    engine::Transform* cai = nullptr;               // fall target of the lost kite
    engine::Transform* clone = nullptr;             // the landed clone "MeuClone"
    std::array<engine::GameObject*, 2> part{};      // [0] flying kite's visible part, [1] landed clone
    std::array<engine::MaterialRef, 2> mat{};       // [0] flying kite's material, [1] the clone's
    std::array<engine::Template, 1> fx{};           // [0] scenery-hit effect
    engine::BoxCollider* bcol = nullptr;            // landed clone's collider
    engine::Rigidbody* rbody = nullptr;             // and rigid body
    engine::BoxCollider* pipCol = nullptr;          // the flying kite's collider
    const engine::ThirdPersonInput* inp = nullptr;  // walking input record (its move vector)
    engine::Animator* anim = nullptr;               // kite animator
    engine::Component* mono = nullptr;              // the duel component
    std::array<engine::GameObject*, 3> pipRaia{};   // [0] ordinary kite group, [1] standard, [2] raia
    engine::GameObject* titanGo = nullptr;          // the titan model
    engine::SkinnedMeshRenderer* pipaSkin = nullptr;
    engine::SkinnedMeshRenderer* vPipaSkin = nullptr;
    engine::SkinnedMeshRenderer* raiaSkin = nullptr;
    engine::SkinnedMeshRenderer* vRaiaSkin = nullptr;
    engine::SkinnedMeshRenderer* skinTitan = nullptr;
    engine::Transform* cabreUp = nullptr;           // bridle point
    std::array<engine::ui::Slider*, 2> sli{};       // bridle sliders: [0] standard, [1] raia

    // Launch and relaunch (a scene control).
    void Retoma();
    // Duel re-draw of the opponent's line strength (a scene event).
    void HpX1();
    // Landing of the lost kite.
    void Solo1();

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

private:
    bool detached() const;
    void dockOnRod();
    void flexAndBridle(float dt);
    engine::Sequence PosSolo();
    engine::Sequence PosHit();
    engine::Sequence ProUp();
};
