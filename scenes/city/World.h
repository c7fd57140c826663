#pragma once
// The living city's own scene data, derived from the layout tables: where the ad chest stands in each
// area and the pedestrians' route of each route area.
#include <array>

#include "engine/math/Vector3.h"
#include "scenes/city/CityParts.h"

class Piso;

namespace scenes::city {

// The five route areas of the pedestrians (area 2 only on map 1).
constexpr std::array<int, 5> kRouteAreas{1, 2, 3, 5, 6};
constexpr int kRoutePoints = 33;
using Route = std::array<engine::Vector3, kRoutePoints>;

// The ad chest's place in area n (1..12): on open paving near the area's start location, clear of
// everything that stands in the city; `yaw` faces it toward the start.
engine::Vector3 chestPlace(const Layout& l, int area, float& yaw);
// Route n's 33 points along the area's pavement walk; false for an area that has none.
bool routeOf(const Layout& l, int area, Route& out);

// The sliding gates of the layout, their sound and the player's gate sensor, which the world sensor
// switches (gates.cpp).
void buildGates(City& c, Piso& piso);

}  // namespace scenes::city
