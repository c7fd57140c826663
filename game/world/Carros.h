#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

// Road traffic: four cars drive one closed loop of waypoints. Each turns toward its current waypoint
// (about the vertical only), drives forward at a speed chosen by its distance to it and takes the
// next one once within 4. While a car is on screen its front wheels steer, its wheels spin and its
// body leans into the curve; its engine fades in while its sound range is on screen; its horn sounds
// when the player's body touches the car's horn trigger (the areas set `horn`). On foot the cars move
// every frame; while the player rides or drives, every physics step. A car stands while the player
// was thrown out of the car by one (Car::colCarOut), unless the player rides or drives again.
//
// One component drives all four cars: every per-car field is an array used at 1..4 (entry 0 is
// never read). The cars hurt the player only through the names others test ("Car01mov".."Car04mov",
// "ColCar01".."ColCar04", "HitCarF"). The component stands outside the traffic group the start
// locations switch, so a horn that is sounding when the group goes off still ends on time.
class Carros : public engine::Behaviour {
public:
    static constexpr int kCars = 4;
    static inline int horn = 0;  // traffic car 1..4 whose horn should sound, 0 none

    // The loop, shared by the four cars: waypoints 0..wayPointTotal.
    int wayPointTotal = 0;
    std::vector<engine::Transform*> wpA;

    // Per car, at 1..4.
    std::array<engine::GameObject*, kCars + 1> carGo{};      // driven only while its object is active
    std::array<engine::Transform*, kCars + 1> carT{};        // turned and translated
    std::array<engine::Transform*, kCars + 1> trig{};        // the horn trigger, put onto the car
    std::array<engine::Renderer*, kCars + 1> carVejo{};      // the body: wheels animate while it is seen
    std::array<engine::Renderer*, kCars + 1> somDist{};      // the sound range: the engine runs while it is seen
    std::array<engine::AudioSource*, kCars + 1> aud{};       // the engine
    std::array<engine::AudioSource*, kCars + 1> hornBz{};    // the horn
    std::array<int, kCars + 1> curr{};                       // the target waypoint (the scene gives the first)
    // roda: 1 the steering pivot (first front wheel), 2 the second front wheel, 3 the straight-ahead
    // reference, 4 the body that leans. rodaRot: 1..3 the spinning wheel meshes.
    std::array<std::array<engine::Transform*, 5>, kCars + 1> roda{};
    std::array<std::array<engine::Transform*, 4>, kCars + 1> rodaRot{};
    // The wheel the front wheels aim from: 1 the steering pivot, 2 the second front wheel.
    std::array<int, kCars + 1> aimWheel{0, 1, 2, 1, 1};

    std::vector<engine::AudioClipRef> bz;  // horn clips, 1..9

    void awake() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

    engine::Sequence Bibi(int n);  // car n's horn: sounds 2.5 s

    // Read-only views for tests and the autoplay: car n's distance to its waypoint at the last
    // frame, its steering timer and its wheel spin.
    float distance(int n) const { return valid(n) ? carDist[static_cast<std::size_t>(n)] : 0; }
    float steering(int n) const { return valid(n) ? tmCurve[static_cast<std::size_t>(n)] : 0; }
    float spin(int n) const { return valid(n) ? giraRoda[static_cast<std::size_t>(n)] : 0; }
    void describe(std::string& out) const override;

    // The band speed of a car this far from its waypoint: 12 above 10, 11 strictly between 4 and 10,
    // 10 below 4, none at exactly 4 or 10.
    static float bandSpeed(float distance);

private:
    static bool valid(int n) { return n >= 1 && n <= kCars; }
    void carStep(int n, float dt, bool onFoot);
    void wheelStep(int n, float dt);
    void soundStep(int n, float dt);

    std::array<float, kCars + 1> carDist{};   // distance to the target waypoint, measured each frame
    std::array<float, kCars + 1> tmCurve{};   // seconds in the current steering phase
    std::array<float, kCars + 1> giraRoda{};  // wheel spin, degrees per second
};
