#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class BoxCollider;
class CharacterController;
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// Flies the player's kite on a rigid rod: a pivot at the hand (eixoIni) whose child, the rod end
// (eixoFim), sits at local z = line length with the kite docked on it. There is no aerodynamics; the
// actions only turn the pivot and move the rod end along its z. Each physics step the rod rests while
// the flight is off, and while it flies it follows the wind, keeps the line's length band and runs
// the actions the HUD buttons, the dive stick and the keys ask for.
//
// The pivot's parent must have the identity world rotation (a position-only follower of the hand):
// the flight reads the pivot's local Euler angles and slerps its world rotation toward targets built
// from them.
class Eixo : public engine::Behaviour {
public:
    // Shared state.
    static inline int ativo = 0;  // 1 the kite flies on the rod, 0 the rod rests
    static inline bool vai = false;   // let out held
    static inline bool vem = false;   // reel in held
    static inline bool puxa = false;  // pull held
    static inline bool desb = false;  // dive requested
    static inline bool anda = false;  // walking with the kite
    static inline bool susp = false;  // idle pose variant
    static inline bool fadeDesbic = false;  // the dive stick is held while the sticks fade
    static inline int lastAct = 0;  // last kite action for the lost-kite tumble: 0, 1 or 2
    static inline float dist = 0;   // line length
    static inline int distInt = 0;  // line-length band 0..5
    static inline int embol = 0;    // tangle code: 0 none, a bot id otherwise
    static inline int escape = 0;   // 1 for 0.2 s after the kite escapes a tangle

    // Scene references (see the index roles in the comments).
    engine::Transform* eixoIni = nullptr;  // rod pivot at the hand
    engine::Transform* eixoFim = nullptr;  // rod end
    // 0 let out, 1 reel in, 2 pull, 3 the dive stick's base (home (-120, 20)), 4 walk back, 5 walk
    std::vector<engine::ui::RectTransform*> btn;
    engine::ui::RectTransform* joyDesb = nullptr;  // the dive stick's knob
    std::vector<engine::ui::Image*> fadeJoy;       // the dive stick's two images
    // 0, 1, 2, 4, 5, 6 live in flight; 4 shows the spin option; 7 the flight/walking sprite
    std::vector<engine::ui::Image*> offBtn;
    std::vector<engine::ui::Sprite> spt;  // 0, 1 image 7's two states; 2 spin on, 3 spin off
    // 0 readout, 1 readout at maximum, 2 dive stick idle, 3 and 4 held, 5 while pulling or reeling
    std::vector<engine::Color> cor;
    engine::ui::RectTransform* jardHud = nullptr;  // line-length readout bar
    engine::ui::Image* jardCor = nullptr;          // its image
    engine::GameObject* viewGo = nullptr;  // kite-view control
    engine::GameObject* desbGo = nullptr;  // dive stick
    engine::GameObject* desloc = nullptr;  // walk-with-kite toggle
    engine::GameObject* carrGo = nullptr;  // the reel in the hand
    engine::Transform* carrT = nullptr;    // its body
    engine::Transform* carrGir = nullptr;  // its spinning part
    std::vector<engine::Transform*> carrMao;  // hand points 0 and 1
    engine::Transform* baseLin = nullptr;     // the line's start at the hand
    std::vector<engine::Transform*> dedo;     // finger points 1 and 2
    engine::Animator* euAnim = nullptr;       // the player's animator
    engine::Animator* pipAnim = nullptr;      // the kite's animator
    engine::CharacterController* cctr = nullptr;  // the player's (minimum move distance 0 = walking)
    engine::BoxCollider* box = nullptr;           // the kite's box collider
    engine::Transform* rotComb = nullptr;  // combat point pivot
    engine::Transform* tgtComb = nullptr;  // and its child
    engine::Transform* lookRot = nullptr;  // given a random heading while stabilising
    engine::AudioSource* aud = nullptr;    // the kite's sound
    std::vector<engine::AudioClipRef> som;  // 1 pulling, 2 diving
    // Tangle (its step is in EixoTangle.cpp).
    // Markers moved by the tangle step: 0 the knot point, 1 the rod pivots' midpoint, 2 the
    // opponent's aim point.
    std::vector<engine::Transform*> embP;
    // Tangle anchors by tangle code: 0 on the player's side, 1..10 and 12 on the opponents' sides.
    std::vector<engine::Transform*> air;
    // The opponents' rod pivots by tangle code (1..10, 12).
    std::vector<engine::Transform*> eixoBot;
    std::vector<engine::GameObject*> embPack;  // 0 the tug-of-war panel
    engine::ui::Image* barDuel = nullptr;      // the tug-of-war bar; its fill amount is the bar value
    // 0 the bouncing tap hint, 1 its arrow, 2 the bar's marker.
    std::vector<engine::ui::RectTransform*> dispEmb;
    std::vector<engine::Template> fx;  // 0 the escape effect
    engine::Transform* euT = nullptr;  // the player avatar (walks back during a tangle)

    // Buttons.
    void vaiOn();
    void vaiOff();
    void vemOn();
    void vemOff();
    void puxaOn();
    void puxaOff();
    void rodaOn();
    void Deslocar();
    void RepoBtn();
    // Tangle buttons: the walk-back hold button and the tug-of-war tap.
    void puxTrasOn();
    void puxTrasOff();
    void puxEmbol();

    void awake() override;
    void fixedUpdate() override;

    // Read-only views of the flight state, for the HUD dump and tests.
    int spinOption() const { return rotPos; }
    bool spinning() const { return posPuxa; }
    bool stabilising() const { return estab; }
    int diveControl() const { return desbControl; }
    float smoothedWind() const { return ventY; }
    float pitchTurn() const { return veloP; }
    float tangleTime() const { return embolTime; }
    float escapeTime() const { return escTime; }
    bool walkBackHeld() const { return puxTras; }

    static constexpr std::uint32_t kPipAct = engine::Animator::hash("PipAct");
    static constexpr std::uint32_t kExY = engine::Animator::hash("ExY");
    static constexpr std::uint32_t kAct = engine::Animator::hash("Act");

private:
    void restPose();
    void flightSetUp();
    void flightCore(float dt);
    void dive(float dt);
    void tangleStep(float dt);
    void escapeTimer(float dt);
    void slerpRod(float x, float y, float z, float f);
    void turnRod(float x, float y, float z);
    void moveRodEnd(float dz);
    void setActs(int pipAct, int act);
    void playClip(std::size_t k);
    engine::Sequence PosDesloc();

    float rotX = 0, rotY = 0, rotZ = 0;
    float ventY = 0;
    float veloP = 0;
    float giroZ = 0;
    float tempPp = 0;
    int angCol = 1;
    bool posPuxa = false;
    bool estab = false;
    int rotPos = 0;
    int desbDir = 0;
    int desbControl = 0;
    float desbTime = 0;
    float offDesb = 0;
    // Tangle (its step comes with the tangle and tug-of-war).
    float embolTime = 0;
    float escTime = 0;
    bool puxTras = false;
};
