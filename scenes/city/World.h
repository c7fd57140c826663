#pragma once
// The living city's own scene data, beside the layout tables: where the ad chest, the tree groups,
// the traffic-off zone and the pedestrians' routes lie in each map, derived from the layout where the
// layout already says it.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

// The five route areas of the pedestrians (area 2 only on map 1).
constexpr std::array<int, 5> kRouteAreas{1, 2, 3, 5, 6};
constexpr int kRoutePoints = 33;
using Route = std::array<engine::Vector3, kRoutePoints>;

struct TreeGroup {
    engine::Vector3 centre;  // on the ground
    float radius;            // of the ring of trees; the zone reaches well beyond it
};

struct WorldLayout {
    std::array<TreeGroup, 4> trees;
    engine::Vector3 trafficOffCentre;  // the zone "Tr01"
    engine::Vector3 trafficOffSize;
};

const WorldLayout& worldLayout(int map);

// The ad chest's place in area n (1..12): on the pavement near the area's start location.
engine::Vector3 chestPlace(const Layout& l, int area, float& yaw);
// Route n's 33 points, a closed walk on the area's pavements; an empty optional for areas without one.
bool routeOf(const Layout& l, int area, Route& out);

}  // namespace scenes::city
