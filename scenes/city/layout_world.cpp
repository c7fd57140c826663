#include <cmath>

#include "engine/math/Quaternion.h"
#include "scenes/city/World.h"

using engine::Quaternion;
using engine::Vector3;

namespace scenes::city {

namespace {

Vector3 fromStart(const AreaSpot& a, const Vector3& local) { return a.start + Quaternion::Euler(0, a.startYaw, 0) * local; }

// Points evenly spaced along a closed polyline.
Route along(const std::vector<Vector3>& loop) {
    Route out{};
    float total = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) total += (loop[(i + 1) % loop.size()] - loop[i]).magnitude();
    const float step = total / static_cast<float>(kRoutePoints);
    std::size_t seg = 0;
    float segStart = 0;
    for (int k = 0; k < kRoutePoints; ++k) {
        const float at = step * static_cast<float>(k);
        for (;;) {
            const float len = (loop[(seg + 1) % loop.size()] - loop[seg]).magnitude();
            if (at <= segStart + len || seg + 1 >= loop.size()) {
                const float t = len > 0 ? (at - segStart) / len : 0;
                out[static_cast<std::size_t>(k)] = loop[seg] + (loop[(seg + 1) % loop.size()] - loop[seg]) * t;
                break;
            }
            segStart += len;
            ++seg;
        }
    }
    return out;
}

}  // namespace

const WorldLayout& worldLayout(int map) {
    static const WorldLayout map1{
        {{{{250, kGround, 120}, 14}, {{470, kGround, 300}, 12}, {{250, kGround, 420}, 14}, {{470, kGround, 560}, 12}}},
        {364, 24, 560},
        {20, 8, 40},
    };
    static const WorldLayout map2{
        {{{{420, kGround, 250}, 12}, {{620, kGround, 300}, 14}, {{300, kGround, 560}, 12}, {{620, kGround, 600}, 14}}},
        {512, 24, 640},
        {30, 8, 30},
    };
    return map == 2 ? map2 : map1;
}

Vector3 chestPlace(const Layout& l, int area, float& yaw) {
    const AreaSpot& a = l.areas[static_cast<std::size_t>(area - 1)];
    yaw = a.startYaw + 180;  // facing back toward the start
    Vector3 p = fromStart(a, Vector3{9, 0, 16});
    p.y = kGround;
    return p;
}

bool routeOf(const Layout& l, int area, Route& out) {
    if (area < 1 || static_cast<std::size_t>(area) > l.areas.size()) return false;
    bool routed = false;
    for (int n : kRouteAreas) routed |= n == area;
    if (!routed) return false;
    const AreaSpot& a = l.areas[static_cast<std::size_t>(area - 1)];
    // A loop along both sides of the street the start location stands on.
    std::vector<Vector3> loop{fromStart(a, {-7, 0, -20}), fromStart(a, {-7, 0, 40}), fromStart(a, {7, 0, 40}), fromStart(a, {7, 0, -20})};
    for (Vector3& p : loop) p.y = kGround;
    out = along(loop);
    return true;
}

}  // namespace scenes::city
