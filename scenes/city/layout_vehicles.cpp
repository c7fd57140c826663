#include "scenes/city/CityParts.h"
#include "scenes/city/VehicleLayout.h"

namespace scenes::city {

namespace {

// Offsets from a start location, the way the player faces there (its yaw is 0 or 180 in both maps).
VehicleSpot near(const engine::Vector3& start, float yaw, float right, float ahead) {
    const float s = yaw == 180 ? -1.0f : 1.0f;
    return VehicleSpot{{start.x + right * s, kGround, start.z + ahead * s}, yaw};
}

// Each area's bicycle spot stands just to the left of its start location, so a player who starts or
// respawns there stands at its mount trigger; the car waits just to the right, its driver's door to
// the start, on the promenade (map 1) or the plaza (map 2) the player starts on, off the streets and
// clear of the trees; traffic trouble returns it there.
VehicleLayout fromLayout(const Layout& l) {
    VehicleLayout v{};
    v.bike[0] = near(l.playerStart, l.playerYaw, -1.8f, 0.8f);
    for (std::size_t n = 0; n < l.areas.size() && n < 12; ++n) v.bike[n + 1] = near(l.areas[n].start, l.areas[n].startYaw, -1.8f, 0.8f);
    v.car = near(l.playerStart, l.playerYaw, 3.4f, 0.4f);
    v.carOut = v.car.at + engine::Vector3{0, 1, 0};
    return v;
}

}  // namespace

const VehicleLayout& vehicleLayout(int map) {
    static const VehicleLayout m1 = fromLayout(layoutMap1());
    static const VehicleLayout m2 = fromLayout(layoutMap2());
    return map == 2 ? m2 : m1;
}

}  // namespace scenes::city
