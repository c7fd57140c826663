#pragma once
// Where the player's vehicles stand in each map (layout_vehicles.cpp): internal to the city builder.
#include <array>

#include "engine/math/Vector3.h"

namespace scenes::city {

// How high above its spot's ground point each vehicle's origin stands.
constexpr float kBikeLift = 0.5f;
constexpr float kCarLift = 0.75f;

struct VehicleSpot {
    engine::Vector3 at;  // the point on the ground under the vehicle's middle
    float yaw;           // degrees
};

struct VehicleLayout {
    // The bicycle's parking spots: 0 where it stands when the scene starts, 1..12 its spot in each
    // area (the respawn point an area change moves along, which the parked-vehicle respawn uses).
    std::array<VehicleSpot, 13> bike;
    VehicleSpot car;         // the car's spawn, off the road
    engine::Vector3 carOut;  // where traffic trouble puts the car back
};

const VehicleLayout& vehicleLayout(int map);

}  // namespace scenes::city
