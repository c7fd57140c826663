#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

// The parked cars and the look of the player's car. Each city area the player enters shows its own
// map cars at its parking spots (and hides the others). Walking up to a map car's door makes the
// player's car take that car's look (paints and plate) and its place; the player's previous car stays
// behind as the clone car, whose door swaps the two back. A respawn trigger returns the bicycle and
// the car to their spots and clears a cracked windshield. The component travels with the player and
// reacts to the named triggers its volume enters; nothing of it is saved.
//
// A look is the main texture of the three paint materials and of the plate material; a swap copies
// textures between materials, so every renderer that shares a material changes with it.
class Respveic : public engine::Behaviour {
public:
    static constexpr int kMapCars = 6;

    engine::Vector3 spawCar{};    // the player's car's spawn (always with no rotation)
    engine::Vector3 spawClone{};  // where the hidden clone car waits (and respTrig rests)
    std::vector<engine::GameObject*> bike;   // [0] the player's bicycle
    std::vector<engine::GameObject*> car;    // [0] the player's car, [1..6] the map cars
    engine::GameObject* carClone = nullptr;
    engine::Transform* respTrig = nullptr;   // sent back to spawClone after each respawn
    std::vector<engine::Transform*> mybkResp;  // the bicycle's respawn point by Save::playerArea, 0..12
    // The parking spots of areas 1..12 (area01..area12): in each list entry k is where map car k stands.
    std::array<std::vector<engine::Transform*>, 13> area{};
    std::array<engine::MaterialRef, 3> mycarMat{};  // the player's car's three paints
    std::array<engine::MaterialRef, 3> cloneMat{};  // the clone car's
    std::array<engine::MaterialRef, 4> saveMat{};   // a look held during the swap back: three paints, the plate
    std::vector<engine::MaterialRef> mapcarMat;     // paint i of map car k at k + 10 i (1..6, 11..16, 21..26)
    std::vector<engine::MaterialRef> placaMat;      // plates: [0] the player's car, [k] map car k
    engine::MaterialRef placaClone;                 // the clone car's plate
    // 0 carries a box collider, on while the clone shows; 1 shown and hidden with the clone; 2 hidden
    // while the swap back runs.
    std::array<engine::GameObject*, 3> cols{};
    std::array<engine::Transform*, 2> lastPos{};    // poses held during the swap back
    engine::Component* carMono = nullptr;           // enabled while the player's car is in use
    engine::Renderer* vidro = nullptr;              // the player's car's windshield
    engine::MaterialRef texVidro;                   // the windshield a respawn gives it

    void awake() override;
    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Ends every layout: the clone car hidden and parked, the player's car home unless in use.
    void HideClone();
    engine::Sequence PosEnterCar();
    engine::Sequence TrocaClone();
    engine::Sequence PosResp();

    // The map cars area n shows on this map: 'P' placed at its spot, 'H' hidden, 'K' left as it is
    // (one letter per map car 1..6; null outside 1..12).
    static const char* layoutOf(int map, int n);

    // Read-only views for tests and the autoplay.
    int lastArea() const { return respArea; }
    bool swapping() const { return swapping_; }
    int swaps() const { return swaps_; }        // looks taken from map cars and swaps back
    int respawns() const { return respawns_; }  // respawn triggers met
    void describe(std::string& out) const override;

private:
    void applyLayout(int n);
    void place(int k, int n);

    int enterCar = 0;  // the map car whose look is being taken, 0 for the swap back
    int respArea = 0;  // the area whose layout an area trigger last applied
    bool swapping_ = false;
    int swaps_ = 0;
    int respawns_ = 0;
    engine::Collider* cloneBox_ = nullptr;  // cols[0]'s box collider
};
