#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
class CameraRigDriver;
class CharacterController;
class Collider;
class Component;
class GameObject;
class OrbitRig;
class PostEffect;
class Renderer;
class Rigidbody;
class ThirdPersonController;
class ThirdPersonInput;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The player mode director, on the player avatar. It owns the player mode (MovPlayer::movAct) and,
// every physics step, makes the avatar, the cameras and the HUD agree with it: which canvases and
// buttons show, which camera rig is live, whether the walking controller moves the avatar, which
// kite-side components run, the zoom and its image effects, the ragdoll limbs and the pause and
// cinematic view. Every write is repeated each step, so the order of components in a step does
// not matter.
class MovPlayer : public engine::Behaviour {
public:
    // Shared state.
    static inline int movAct = 0;       // player mode (PlayerMode)
    static inline int hitTip = 0;       // 2 while the hit-and-respawn sequence runs
    static inline float colEx = 0;      // scenery-bump lockout timer, seconds
    static inline bool fadeMove = false;  // the move stick is held
    static inline float airTime = 0;    // seconds in the avatar's "InAir" state
    static inline int ragDoll = 0;      // 1 ragdoll limbs physical, 0 animated
    static inline int zoomX = 0;        // zoom toggle

    // Scene references; the roles by index are the contract with the scene.
    // Kite-side components: 0-4 run in kite mode and during a duel; 0, 1, 4 stop 6 s after leaving
    // kite mode, 3 too while the tail is hidden, then 2 runs only with the inventory open; the kite
    // button starts 2, 6, 7; pause or controls off start 2.
    std::vector<engine::Component*> mono;
    std::vector<engine::GameObject*> canv;     // HUD canvases 0-7 (5 never switched)
    std::vector<engine::GameObject*> camPack;  // rigs: 1 on foot, 2 kite, 3 vehicle, 4 inventory
    std::vector<engine::Transform*> cam;       // 0 follow body, 1 kite camera body, 2 vehicle anchor
    // 0 follow point, 1 near kite point, 2 wide pose, 3 view point, 4 walk-back, 6 far kite, 8 vehicle
    std::vector<engine::Transform*> camTgt;
    std::vector<engine::Transform*> main;      // 0 main camera, 1 look transform
    std::vector<engine::Camera*> camMain;      // 1 the kite camera
    engine::OrbitRig* fLook = nullptr;
    engine::CameraRigDriver* cineB = nullptr;
    engine::CharacterController* cctr = nullptr;
    engine::ThirdPersonController* tpc = nullptr;
    engine::ThirdPersonInput* inp = nullptr;
    engine::Animator* anim = nullptr;
    std::vector<engine::ui::RectTransform*> btImg;  // 0 kite button, 1 and 2 on foot, 4 kite-view icon
    std::vector<engine::ui::Image*> btCor;   // 0 tinted button image, 1 switched on by Normalize
    std::vector<engine::ui::Image*> offBtn;  // 0 and 1: kite controls live only while flying
    engine::ui::RectTransform* zoomRect = nullptr;
    std::vector<engine::GameObject*> exHud;  // 0 zoom overlay, 1 slow-motion overlay
    std::vector<engine::PostEffect*> posP;   // 1 and 2 used
    std::vector<engine::ui::Image*> fadeJoy; // the move stick's two images
    // 0 stick idle, 1 and 4 held colours of stick images 0 and 1, 2 and 3 the tinted button's tints
    std::vector<engine::Color> cor;
    engine::Transform* euT = nullptr;   // the avatar
    engine::Transform* pipT = nullptr;  // the player's kite
    engine::GameObject* sbFake = nullptr;
    engine::BoxCollider* colT = nullptr;
    engine::AudioSource* audPass = nullptr;
    engine::Renderer* rostoRen = nullptr;
    std::vector<engine::Animator*> rostoAni;
    std::vector<engine::Transform*> pe;       // footstep points: 1 follows 3, 2 follows 4
    engine::Transform* trigAux = nullptr;     // follows the avatar
    std::vector<engine::Transform*> transEx;  // 1 follows 0, 3 follows 2 (positions only)
    std::vector<engine::Transform*> pnt;      // 0 aim point, 1 and 2 hand points
    engine::Transform* rotCol = nullptr;      // spun during a tangle
    std::vector<engine::GameObject*> membro;  // ragdoll limbs
    std::vector<engine::Collider*> col;
    std::vector<engine::Rigidbody*> rb;

    // Buttons.
    void InventOn();
    void PipOn();
    void mudaCam();
    void ZoomTroca();
    void Normalize();

    void awake() override;
    void fixedUpdate() override;

    float layerSpeed() const { return laySpeed; }
    float kiteComponentTimer() const { return pipOff; }
    float kiteButtonTimer() const { return invTime; }

    static constexpr std::uint32_t kLookX = engine::Animator::hash("LookX");
    static constexpr std::uint32_t kBkAct = engine::Animator::hash("BkAct");
    static constexpr std::uint32_t kInAir = engine::Animator::hash("InAir");
    static constexpr std::uint32_t kAndaTras = engine::Animator::hash("AndaTras");

private:
    void followers();
    void colourGrade();
    void onFoot(float dt);
    void kiteMode(float dt);
    void zoom(float dt);
    void vehicles(float dt);
    void ragdoll();
    void pauseView(float dt);
    void turnTowardKite(float dt);
    void rig(int i, bool on);
    void canvas(int i, bool on);
    void kiteComponent(int i, bool on);
    bool moving() const;
    bool inAir() const;
    bool inState(std::uint32_t state) const;

    float laySpeed = 0;
    float invTime = 0;
    float pipOff = 0;
    float distSusp = 0;
    engine::Quaternion euLook{};
};
