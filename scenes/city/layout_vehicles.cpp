#include "scenes/city/CityParts.h"
#include "scenes/city/VehicleLayout.h"

namespace scenes::city {

namespace {

// Each area's bicycle spot stands just to the right of its start location, the way the player faces
// there, so a player who starts or respawns there stands at its mount trigger.
VehicleLayout fromLayout(const Layout& l, VehicleSpot car, engine::Vector3 carOut) {
    VehicleLayout v{};
    auto beside = [](engine::Vector3 p, float yaw) {
        const float s = yaw == 180 ? -1.0f : 1.0f;
        return VehicleSpot{{p.x + 1.8f * s, kGround, p.z + 0.8f * s}, yaw};
    };
    v.bike[0] = beside(l.playerStart, l.playerYaw);
    for (std::size_t n = 0; n < l.areas.size() && n < 12; ++n) v.bike[n + 1] = beside(l.areas[n].start, l.areas[n].startYaw);
    v.car = car;
    v.carOut = carOut;
    return v;
}

}  // namespace

const VehicleLayout& vehicleLayout(int map) {
    // The car waits west of the avenue (map 1) or beside the promenade (map 2),
    // clear of the trees and the shop zone.
    static const VehicleLayout m1 = fromLayout(layoutMap1(), {{344, kGround, 242}, 0}, {344, kGround + 1, 242});
    static const VehicleLayout m2 = fromLayout(layoutMap2(), {{524, kGround, 290}, 90}, {524, kGround + 1, 290});
    return map == 2 ? m2 : m1;
}

}  // namespace scenes::city
