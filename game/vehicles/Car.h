#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class OrbitRig;
class Renderer;
class Rigidbody;
class ThirdPersonController;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The player's car, on the bicycle's driving model: entered from its door trigger, throttled toward
// 20 straight (30 with a nitro charge burning) and capped lower while turning, braked and reversed,
// steered by the front wheels with the body rolling into the turn. It rights itself, sinks while in
// the air and puts the driver out when it lands on its side or falls off the world. Scenery met
// fast, or a traffic car's front, throws the driver out through a crash exit with a cracked
// windshield; bot flyers and pedestrians are run over. Traffic pushing the parked car around stands
// it up again and, after too many hits, puts it back at its return place.
class Car : public engine::Behaviour {
public:
    static inline float acel = 0;      // forward speed, units per second; negative reversing
    static inline int stockNitro = 0;  // nitro charges in stock (8 at every creation)
    static inline int nitro = 0;       // 1 while a charge burns
    // Drive flags, set and cleared between physics steps by the drive buttons and the keys.
    static inline bool goAcel = false;   // throttle
    static inline bool goBack = false;   // brake and reverse
    static inline bool goRight = false;  // steer right
    static inline bool goLeft = false;   // steer left
    static inline int atropelou = 0;     // 1 for 0.4 s after running into a pedestrian, a bot or a traffic front
    static inline int colCarOut = 0;     // 1 from a traffic front's ejection until the car is returned

    // Scene references.
    engine::Collider* cctr = nullptr;                  // the player's character controller
    engine::ThirdPersonController* tpc = nullptr;      // the player's walking controller
    engine::OrbitRig* fLook = nullptr;                 // the on-foot camera rig
    // 0 the driver (re-parented), 1 its home parent, 2 the seat, 3 the ground-contact object, 4 and 5
    // the parked marker (5 spins while 4 is active), 6 shown unless driving away with a braking exit
    // (the exit button), 7 shown while driven
    std::vector<engine::GameObject*> obj;
    engine::Transform* euT = nullptr;                  // the player character
    engine::Collider* enterCol = nullptr;              // the door trigger, off while driven
    engine::Transform* crashCol = nullptr;             // where hit effects appear
    std::vector<engine::Transform*> sai;               // exit points: 0 the door, 1 the crash exit
    engine::Vector3 outPos{};                          // where traffic trouble puts the car back
    engine::Rigidbody* rb = nullptr;
    std::vector<int> rbC;                              // 0 driving, 1 run over or parked off the ground, 2 paused or parked on it
    engine::Transform* carT = nullptr;
    engine::Transform* chassi = nullptr;               // the body, pitched and rolled on its own
    std::vector<engine::Transform*> baseR;             // 0 steered front-wheel base, 1 copies it, 2 a spun wheel
    std::vector<engine::Transform*> rod;               // 0 and 1 spun wheels
    std::vector<engine::Transform*> points;            // 2 the driver's seat point
    std::vector<engine::Transform*> trigEx;            // 0 follows the car while driven
    engine::Animator* euAnim = nullptr;                // the player's animator, off while driving
    engine::Camera* camVeic = nullptr;                 // the vehicle camera
    std::vector<std::uint32_t> cull;                   // culling masks: 0 on foot, 1 driving
    std::vector<engine::AudioSource*> aud;             // 0 engine, 1 crash
    std::vector<engine::AudioClipRef> som;             // crash sounds
    std::vector<engine::ui::Image*> img;               // the four shared drive button images
    std::vector<engine::ui::Sprite> sptCar;            // the car's pictures for them
    std::vector<engine::ui::RectTransform*> btn;       // 0 accelerate, 1 back, 2 right, 3 left
    std::vector<engine::Collider*> ai;                 // 1..4 the traffic cars' bodies
    std::vector<engine::Template> fx;                  // 0 crash, 1 hit, 3 crash exit
    std::vector<engine::GameObject*> nitroPack;        // 0 shown while driving without a charge burning, 1 while one burns
    engine::ui::Image* barGas = nullptr;               // the gas bar
    engine::ui::Text* quantNitro = nullptr;            // the charge count
    std::vector<engine::Color> cor;                    // gas bar: 0 draining, 1 burning
    int deLado = 0;                                    // 1 while the car lies on its side
    engine::Renderer* vidro = nullptr;                 // the windshield
    engine::MaterialRef texVidro;                      // the windshield after a crash exit

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;

    // Drive buttons (press and release).
    void AcelOn();
    void AcelOff();
    void BackOn();
    void BackOff();
    void RightOn();
    void RightOff();
    void LeftOn();
    void LeftOff();
    // Enter, exit, nitro and rev buttons.
    void CarEntra();
    void CarSai();
    void SaiuCar();
    void NitroOn();
    void GasEx();

    engine::Sequence PosEntra();
    engine::Sequence Diminuir();
    engine::Sequence HitCena();
    engine::Sequence Atropelo();
    engine::Sequence CrashOut();
    engine::Sequence StabEuler();
    void moveCharacter(const engine::Vector3& direction);

    // Read-only views for tests and the autoplay.
    float yawStep() const { return rot; }
    float airTimer() const { return chaoCheck; }
    float gasLeft() const { return gas; }
    float wheelSpin() const { return rodaGiro; }
    int trafficHits() const { return outHits; }
    bool braking() const { return diminui == 1; }

private:
    void driving(float dt);
    void throttle(float dt);
    void gasBar(float dt);
    void steer(float dt, const engine::Vector3& wheelEuler);
    void bands(float dt);
    void parked(float dt);
    void constraints(int set);
    void releaseAll();
    bool mine() const;
    bool press(int k, bool held);  // a drive handler acts: its button takes the scale
    bool grounded() const { return chaoCheck < 0.8f; }
    void fovToward(float target, float rate, float dt);
    void bodyToward(const engine::Vector3& euler, float rate, float dt);
    void crashExit();
    void playCrash();

    engine::Vector3 movement{};
    float air = 0;             // -0.8 while airborne: the car sinks along its own up axis
    float rot = 0;             // yaw turn in degrees per physics step on the ground
    float movementSpeed = 1;
    float chaoCheck = 0;       // air timer: 0 on ground contact, 0.2 on leaving, counting while driven
    float rodaGiro = 0;        // wheel spin, degrees per second
    float xChassi = 0;         // body pitch target, degrees
    float pitchAcel = 0;       // engine pitch target in the top speed band
    int outHits = 0;           // traffic contacts within one contact span
    int diminui = 0;           // 1 while a braking exit runs
    float gas = 0;             // the burning charge's gas, 0..1
    bool offInst = false;      // a run-over effect showed in the last 0.4 s
    int grounds_ = 0;          // ground volumes the trigger touches
    int shownNitro_ = -1;      // the charge count the label shows
    engine::Vector3 driverHome_{};
    engine::Vector3 playerScale_{1, 1, 1};  // the player's scale on foot, given back on leaving
};
