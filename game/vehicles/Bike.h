#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class OrbitRig;
class Rigidbody;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The player's bicycle. Mounted from its button near the parked bicycle, it is pedalled, braked,
// reversed, steered with a lean and ridden on its back wheel; every physics step moves its body along
// its own forward axis at `acel`, which eases toward the target the drive flags choose. A ground
// check by surface tag times the air; in the air only the lean steers. Scenery or a bot flyer met
// faster than 5.8 throws the rider off into the hit-and-respawn sequence. The drive flags and the
// four drive buttons are shared with the car: a handler acts only while the buttons show its
// pictures, and the vehicle being ridden puts its own pictures on them.
class Bike : public engine::Behaviour {
public:
    static inline float acel = 0;  // forward speed, units per second; negative reversing
    // Drive flags, set and cleared between physics steps by the drive buttons and the keys.
    static inline bool goAcel = false;     // pedal
    static inline bool goBack = false;     // brake and reverse
    static inline bool goRight = false;    // steer right on the ground
    static inline bool goLeft = false;     // steer left on the ground
    static inline bool goPeRight = false;  // air steer right (instead of goRight while airborne)
    static inline bool goPeLeft = false;   // air steer left
    static inline bool goGrau = false;     // wheelie
    // Air timer: 0 on touching ground, 0.2 on leaving it, then counting up; grounded below 1.
    static inline float chaoCheck = 0;

    // Scene references.
    // 0 the rider (re-parented), 1 its home parent, 2 the seat, 3 shown while grounded, 4 shown while
    // grounded and not in a wheelie, 5 and 6 the parked marker (6 spins while 5 is active), 7 shown
    // while parked, 8 and 9 hidden while parked (the mount button shows them).
    std::vector<engine::GameObject*> obj;
    engine::Transform* bkT = nullptr;      // the bicycle (yawed, leaned, tested for height)
    engine::Transform* euT = nullptr;      // the player character
    engine::Transform* bkPoint = nullptr;  // the rider point the player follows
    engine::Transform* trigEx = nullptr;   // follows the bicycle while ridden
    engine::Transform* pePos = nullptr;    // the pedal crank; its roll sways the ride
    engine::Animator* euAnim = nullptr;    // the rider's animator
    engine::Collider* cctr = nullptr;      // the player's character controller
    // 0 driven wheel, 1 the wheel lifted in a wheelie, 2 spins while ridden (scrape sparks appear
    // there), 3 the frame pivot that lifts in a wheelie
    std::vector<engine::Transform*> rod;
    engine::Animator* pdvAnim = nullptr;  // the pedals'
    engine::Animator* guiAnim = nullptr;  // the handlebar's
    engine::Rigidbody* rb = nullptr;
    std::vector<engine::Collider*> colBk;  // 0 the parked bicycle's collider
    // 0 accelerate, 1 back, 2 right, 3 left (the four shared drive buttons), 4 wheelie
    std::vector<engine::ui::RectTransform*> btn;
    engine::OrbitRig* fLook = nullptr;  // the on-foot camera rig
    std::vector<int> rbC;               // constraint sets: 0 riding, 1 tip guard, 2 paused
    std::vector<engine::Template> fx;   // 0 scrape spark, 1 and 2 crash effects
    engine::AudioSource* aud = nullptr;
    std::vector<engine::ui::Image*> img;          // the four shared drive button images
    std::vector<engine::ui::Sprite> sptBike;      // the bicycle's pictures for them
    engine::Transform* celin = nullptr;           // tilted one way while riding on the ground

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Drive buttons (press and release).
    void AcelOn();
    void AcelOff();
    void BackOn();
    void BackOff();
    void RightOn();
    void RightOff();
    void LeftOn();
    void LeftOff();
    void GrauOn();
    void GrauOff();
    // Mount and dismount buttons.
    void BikeEntra();
    void BikeSai();

    engine::Sequence PosEntra();
    void moveCharacter(const engine::Vector3& direction);

    float yawStep() const { return rot; }
    float wheelieAngle() const { return angGrau; }

private:
    void riding(float dt);
    void pedal(float dt, float crankRoll);
    void steer(float dt);
    void wheelie(float dt);
    void airTimer(float dt);
    void parked(float dt);
    void pausedStep();
    void crash(bool bot);
    void releaseAll();
    void constraints(int set);
    bool mine() const;
    bool press(int k, bool held);  // a drive handler acts: its button takes the scale
    bool grounded() const { return chaoCheck < 1; }
    bool layer3Is(std::uint32_t state) const;
    void homeRider(bool standPlayer);

    float rot = 0;            // yaw turn in degrees, applied once per physics step on the ground
    float movementSpeed = 1;  // scales the move
    engine::Vector3 movement{};
    float angRandT = 0;       // seconds since the wheelie angle was drawn
    float angGrau = 45;       // wheelie angle, degrees
    int grounds_ = 0;         // ground volumes the trigger touches
    bool thrown_ = false;     // the hit-and-respawn sequence threw the rider off
    engine::Vector3 riderHome_{};  // the rider's local position under its home parent
    engine::Vector3 playerScale_{1, 1, 1};  // the player's scale on foot, given back on leaving
};
