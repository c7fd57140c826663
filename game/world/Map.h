#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

// The overhead map: the map camera's base follows the player's ground position and turns with the
// view (the on-foot camera target on foot, the vehicle on the bicycle and in the car, nothing turns in
// other modes); the player's icon follows and pulses with the game clock's seconds; the shop and chest
// icons keep the turn the shop icon had before this step's turn; the map screen's objects show while
// the map flag Piso::map is set; the view-direction cue shows while the look control is off centre.
// The map button enables the component and the map's close button disables it 0.2 s after the flag
// clears (Piso), so its physics steps in between hide the screen again. Nothing moves while paused.
class Map : public engine::Behaviour {
public:
    engine::Transform* eu = nullptr;       // the player
    engine::Transform* camBase = nullptr;  // the map camera's base
    engine::Transform* camMap = nullptr;   // the map camera (not moved here)
    engine::Transform* camTgt = nullptr;   // the on-foot camera target
    engine::Transform* euIco = nullptr;    // the player's icon
    engine::ui::RectTransform* ctrView = nullptr;  // the look control, watched for being off centre
    engine::GameObject* viewDir = nullptr;         // the view-direction cue
    std::array<engine::Transform*, 5> lj{};        // shop icons [1..4]
    std::array<engine::Transform*, 5> bau{};       // chest icons [0..4]
    std::array<engine::GameObject*, 3> obj{};      // the map screen's objects

    static constexpr float kIconSmall = 6, kIconLarge = 8;

    void fixedUpdate() override;
    void describe(std::string& out) const override;
};
