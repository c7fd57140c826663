/*
 * Finds where things can stand on a city map: a chest near an area's start, and the fixed-size
 * pavement route of an area. The chest search tries points on growing rings and takes the first
 * one that passes a ground test and keeps clear of the blocks. All of it reads the layout tables
 * and changes nothing in them.
 */
#include <cmath>

#include "engine/math/Quaternion.h"
#include "scenes/city/World.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

// The chest's footprint and the room kept round it.
constexpr float kChestClear = 2.5f;

bool clearOfBlocks(const Layout& l, const Vector3& p) {
    for (const Block& b : l.blocks) {
        // A tree stands only by its trunk; its crown is overhead.
        const float hx = b.kind == BlockKind::Tree ? 0.2f : b.size.x / 2;
        const float hz = b.kind == BlockKind::Tree ? 0.2f : b.size.z / 2;
        if (std::fabs(p.x - b.center.x) < hx + kChestClear && std::fabs(p.z - b.center.z) < hz + kChestClear) return false;
    }
    return true;
}

bool onPaving(const Layout& l, const Vector3& p) {
    bool paved = false;
    for (const Surface& s : l.surfaces) {
        // A surface's min and max are flat, so their y is compared with the world's z.
        const bool in = p.x >= s.min.x + kChestClear && p.x <= s.max.x - kChestClear && p.z >= s.min.y + kChestClear &&
                        p.z <= s.max.y - kChestClear;
        if (!in) continue;
        // Surfaces may overlap, so water rejects the point even where paving was already found.
        if (s.water()) return false;
        paved |= s.kind == SurfaceKind::Pavement || s.kind == SurfaceKind::Plaza;
    }
    return paved;
}

}  // namespace

bool dry(const Layout& l, const Vector3& p) {
    // Here the margin widens the water, while onPaving shrinks each surface by it.
    for (const Surface& s : l.surfaces)
        if (s.water() && p.x >= s.min.x - kChestClear && p.x <= s.max.x + kChestClear && p.z >= s.min.y - kChestClear &&
            p.z <= s.max.y + kChestClear)
            return false;
    return true;
}

Vector3 chestPlace(const Layout& l, int area, float& yaw) {
    // Areas count from 1; the index is not checked, so area 0 would wrap round.
    const AreaSpot& a = l.areas[static_cast<std::size_t>(area - 1)];
    // Rings round the start, nearest first: open paving within a short walk, else any dry open ground
    // there, else paving farther off; without any, the start's own side of the street.
    const Quaternion turn = Quaternion::Euler(0, a.startYaw, 0);
    auto search = [&](int rings, auto&& ok, Vector3& out) {
        for (int ring = 1; ring <= rings; ++ring)
            for (int k = 0; k < 12; ++k) {
                const float ang = 6.2831853f * static_cast<float>(k) / 12.0f;
                const float r = 6.0f * static_cast<float>(ring);
                // Angle 0 is straight ahead of the start: ring 2 with k = 3 gives 12 m to its
                // right.
                const Vector3 q = a.start + turn * Vector3{r * std::sin(ang), 0, r * std::cos(ang)};
                if (ok(q) && clearOfBlocks(l, q)) {
                    out = q;
                    return true;
                }
            }
        return false;
    };
    Vector3 p = a.start + turn * Vector3{9, 0, 16};
    const auto paved = [&](const Vector3& q) { return onPaving(l, q); };
    const auto ground = [&](const Vector3& q) { return dry(l, q); };
    // The searches reach 30, 24 and 48 m; a failed one leaves p alone, so the fallback survives.
    if (!search(5, paved, p) && !search(4, ground, p)) search(8, paved, p);
    p.y = kGround;
    const Vector3 to = a.start - p;
    // Turns the chest to face the start, in degrees.
    yaw = std::atan2(to.x, to.z) * 57.2957795f;
    return p;
}

bool routeOf(const Layout& l, int area, Route& out) {
    bool routed = false;
    for (int n : kRouteAreas) routed |= n == area;
    if (!routed) return false;
    for (const PavementRoute& r : l.routes) {
        if (r.area != area) continue;
        const std::vector<Vector3> pts = routePoints(r, kRoutePoints);
        // Checked before any write, so out stays untouched whenever the result is false.
        if (pts.size() != out.size()) return false;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = Vector3{pts[i].x, kGround, pts[i].z};
        return true;
    }
    return false;
}

}  // namespace scenes::city
