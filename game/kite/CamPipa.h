#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class PostEffect;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

// The kite camera. While the kite flies it aims at the kite and narrows the view the longer the line
// (and with the zoom), raising the look point while the player pulls or dives; the kite camera stick
// lets the player look around and the view swings back to the wind on release. With the rod at rest
// it shows the lost kite, turns over the city during the intro, or watches the player while the
// controls are off (the hit-and-respawn sequence, duel starts, teleports).
//
// Rig: camB (base) -> mouseH (yaw pivot) -> mouseV (pitch pivot) -> camT (aimed, carries cam).
// Aim, views and field of view run in the physics step (not while paused); the stick runs after each
// frame, in kite mode outside the free view, paused or not.
class CamPipa : public engine::Behaviour {
public:
    static inline int ang = 0;        // kite view: 0 behind the player, 1 fixed, 2 free
    static inline bool foco = false;  // the kite camera stick is centred

    // Scene references.
    engine::Camera* cam = nullptr;       // the kite camera (field of view)
    engine::Transform* camB = nullptr;   // the rig's base
    engine::Transform* camT = nullptr;   // the aimed camera transform
    engine::Transform* tgT = nullptr;    // look target, a child of the kite
    engine::Transform* tgT2 = nullptr;   // tangle look target
    engine::Transform* eu = nullptr;     // the player character
    engine::Transform* ragD = nullptr;   // the ragdoll's root
    engine::ui::RectTransform* joy = nullptr;  // the kite camera stick's knob
    engine::Transform* mouseH = nullptr;  // yaw pivot
    engine::Transform* mouseV = nullptr;  // pitch pivot
    // 0 look point of the controls-off view, 1 camera place of view 1, 2 look point in a duel
    std::vector<engine::Transform*> angTgt;
    engine::PostEffect* posP = nullptr;       // colour look-up-table strength
    std::vector<engine::GameObject*> exTela;  // 0 the slow-motion overlay

    // Tuning and state.
    engine::Vector2 dir{};  // knob offset in the last frame the stick was used
    float sensi = 1.0f;     // degrees per knob unit per frame
    float sensiLvl = 0.0f;  // 0: the sensitivity becomes the frame time after each used frame
    float downLmt = 45.0f;  // lower pitch limit of the stick, 30 or 45

    void fixedUpdate() override;
    void lateUpdate() override;

    // One band's rule: where it aims, how fast, and the field of view it eases toward.
    struct Rule {
        float lookUp;       // look target height above the kite (pull and dive rules)
        float aimRate;      // slerp factor per second
        bool fov;           // false: the field of view is left alone
        float fovOff, fovZoom;
        float fovRate, fovRateZoom;  // per second
    };
    struct Band {
        Rule idle, tangled, pull, dive;
    };
    // The rules of line-length band 1, 2, 3 and 4-and-above (index 0..3).
    static const Band kBands[4];

private:
    void restStep(float dt);
    void flightStep(float dt);
    void applyRule(const Rule& r, engine::Transform* target, float aimRate, float dt);
    void aimAt(const engine::Vector3& point, float factor);
    void fovToward(float target, float factor);
};
