// The two city layouts as the other parts of the game use them: every spot that a player, a bot, a
// parked car, a pedestrian or a duel is put on lies in open ground, the traffic loops can be driven,
// and the gated street's gates, walls and zones fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/math/Mathf.h"
#include "game/session/Save.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"

using engine::Vector2;
using engine::Vector3;
using scenes::city::Block;
using scenes::city::BlockKind;
using scenes::city::Layout;
using scenes::city::Road;
using scenes::city::RoadKind;
using scenes::city::Zone;

namespace {

struct Box2 {
    float x0, z0, x1, z1;
    bool contains(float x, float z, float margin = 0) const {
        return x >= x0 - margin && x <= x1 + margin && z >= z0 - margin && z <= z1 + margin;
    }
    bool overlaps(const Box2& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    float distance(float x, float z) const {
        const float dx = std::max({x0 - x, 0.0f, x - x1}), dz = std::max({z0 - z, 0.0f, z - z1});
        return std::sqrt(dx * dx + dz * dz);
    }
};

// The ground a block stands on: a tree by its trunk, everything else by its whole footprint.
Box2 footprint(const Block& b) {
    const float hx = b.kind == BlockKind::Tree ? 0.2f : b.size.x / 2, hz = b.kind == BlockKind::Tree ? 0.2f : b.size.z / 2;
    return {b.center.x - hx, b.center.z - hz, b.center.x + hx, b.center.z + hz};
}

Box2 roadBox(const Road& r, float grow = 0) {
    const bool alongX = r.a.y == r.b.y;
    const float hx = alongX ? grow : r.width / 2 + grow, hz = alongX ? r.width / 2 + grow : grow;
    return {std::min(r.a.x, r.b.x) - hx, std::min(r.a.y, r.b.y) - hz, std::max(r.a.x, r.b.x) + hx, std::max(r.a.y, r.b.y) + hz};
}

Box2 zoneBox(const Zone& z) { return {z.center.x - z.size.x / 2, z.center.z - z.size.z / 2, z.center.x + z.size.x / 2, z.center.z + z.size.z / 2}; }

bool traffic(const Road& r) { return r.kind == RoadKind::Street || r.kind == RoadKind::Avenue; }

// Inside a street or a carriageway, at least `inside` from its edges.
bool onStreet(const Layout& l, float x, float z, float inside) {
    for (const Road& r : l.roads)
        if (traffic(r) && roadBox(r, -inside).contains(x, z)) return true;
    return false;
}

const Zone* zone(const Layout& l, const std::string& name) {
    for (const Zone& z : l.zones)
        if (name == z.name) return &z;
    return nullptr;
}

struct Map {
    const char* name;
    const Layout& layout;
};

std::vector<Map> maps() { return {{"map 1", scenes::city::layoutMap1()}, {"map 2", scenes::city::layoutMap2()}}; }

}  // namespace

// The start locations (with what stands around them: the sign, the stall, the bicycle, the shop, the
// area puffs), the shop, the save points, the passages and the hazard pit: none of them inside
// anything solid. (The bots' places and the duel's are checked below.)
TEST(CityLayout, EveryPlaceThePlayerIsPutOnIsOpenGround) {
    for (const Map& m : maps()) {
        const Layout& l = m.layout;
        ASSERT_EQ(l.areas.size(), 12u) << m.name;
        for (std::size_t n = 0; n < l.areas.size(); ++n) {
            const auto& a = l.areas[n];
            SCOPED_TRACE(std::string(m.name) + " area " + std::to_string(n + 1));
            const float f = std::cos(a.startYaw * engine::Mathf::Deg2Rad);
            const Box2 around{a.start.x - 15, std::min(a.start.z + 20 * f, a.start.z - 28 * f), a.start.x + 15,
                              std::max(a.start.z + 20 * f, a.start.z - 28 * f)};
            EXPECT_TRUE((Box2{a.center.x - a.size.x / 2, a.center.z - a.size.z / 2, a.center.x + a.size.x / 2, a.center.z + a.size.z / 2})
                            .contains(a.start.x, a.start.z));
            EXPECT_FALSE(onStreet(l, a.start.x, a.start.z, -3)) << "a start location stands off the traffic";
            for (const Block& b : l.blocks) EXPECT_FALSE(footprint(b).overlaps(around)) << b.center.x << " " << b.center.z;
        }
        int checked = 0;
        for (const Zone& z : l.zones) {
            const std::string name = z.name;
            const bool put = name.rfind("Ts", 0) == 0 || name == "AreaBuy" || name.rfind("SavePoint", 0) == 0 || name == "Hazard01";
            if (!put) continue;
            ++checked;
            const Box2 box = zoneBox(z);
            for (const Block& b : l.blocks) EXPECT_FALSE(footprint(b).overlaps(box)) << m.name << " " << name << " at " << b.center.x << " " << b.center.z;
        }
        EXPECT_GE(checked, 12 + 3) << m.name;
    }
}

// The places the game's own parts fix: the fall recovery point on map 1's avenue (364, 33.4, 218),
// over open ground; the landed bot kites' parking spots (561..570, 34, 106.2) in the air of both
// maps, inside nothing.
TEST(CityLayout, TheGamesFixedPlacesAreClear) {
    for (const Map& m : maps()) {
        for (const Block& b : m.layout.blocks) {
            const Box2 f = footprint(b);
            const float top = b.center.y + b.size.y / 2;
            for (int id = 1; id <= 10; ++id)
                EXPECT_FALSE(f.contains(560.0f + static_cast<float>(id), 106.2f, 1) && top > 34 - 1) << m.name << " bot " << id;
        }
    }
    for (const Block& b : scenes::city::layoutMap1().blocks)
        EXPECT_GE(footprint(b).distance(364, 218), 3) << "the recovery point lands on the promenade";
}

// Open sky for kite flyers in every area, six parking bays per area off the streets and clear of
// trees, and a pedestrian walk per area whose 33 route points are joined by straight walks that meet
// nothing solid.
TEST(CityLayout, SkySpotsParkingAndPedestrianWalksInEveryArea) {
    for (const Map& m : maps()) {
        const Layout& l = m.layout;
        std::map<int, int> sky, bays, walks;
        for (const auto& s : l.sky) {
            ++sky[s.area];
            for (const Block& b : l.blocks) {
                const float d = footprint(b).distance(s.position.x, s.position.z);
                EXPECT_GE(d, 8) << m.name << " sky spot " << s.position.x << " " << s.position.z;
                if (d < 40) {
                    EXPECT_LE(b.size.y, 12.5f) << m.name << " sky spot " << s.position.x << " " << s.position.z;
                }
            }
        }
        for (const auto& p : l.parking) {
            ++bays[p.area];
            EXPECT_FALSE(onStreet(l, p.position.x, p.position.z, -1)) << m.name << " bay " << p.position.x << " " << p.position.z;
            for (const Block& b : l.blocks) EXPECT_GE(footprint(b).distance(p.position.x, p.position.z), 3) << m.name << " bay";
        }
        for (const auto& r : l.routes) {
            ++walks[r.area];
            const auto pts = scenes::city::routePoints(r, 33);
            ASSERT_EQ(pts.size(), 33u);
            for (std::size_t k = 0; k < pts.size(); ++k) {
                const Vector3 a = pts[k], b = pts[(k + 1) % pts.size()];
                EXPECT_LT(Vector3::Distance(a, b), 40) << "evenly spread";
                for (int t = 0; t <= 20; ++t) {
                    const Vector3 p = a + (b - a) * (static_cast<float>(t) / 20);
                    for (const Block& bl : l.blocks)
                        ASSERT_FALSE(footprint(bl).contains(p.x, p.z, 0.8f)) << m.name << " walk of area " << r.area << " at " << p.x << " " << p.z;
                }
            }
        }
        for (int a = 1; a <= 12; ++a) {
            EXPECT_GE(sky[a], 3) << m.name << " area " << a;
            EXPECT_EQ(bays[a], 6) << m.name << " area " << a;
            EXPECT_EQ(walks[a], 1) << m.name << " area " << a;
        }
    }
}

// Nothing solid stands on a street, and the water lies under nothing solid.
TEST(CityLayout, StreetsAndWaterAreClear) {
    for (const Map& m : maps()) {
        const Layout& l = m.layout;
        for (const Block& b : l.blocks)
            for (const Road& r : l.roads)
                if (traffic(r) || r.kind == RoadKind::Lane) {
                    EXPECT_FALSE(footprint(b).overlaps(roadBox(r))) << m.name << " block at " << b.center.x << " " << b.center.z;
                }
        int water = 0;
        for (const auto& s : l.surfaces) {
            if (!s.water()) continue;
            ++water;
            const Box2 w{s.min.x, s.min.y, s.max.x, s.max.y};
            for (const Block& b : l.blocks) {
                bool onBoards = false;  // what stands on the pier stands over the sea
                for (const auto& o : l.surfaces)
                    onBoards |= o.kind == scenes::city::SurfaceKind::Boardwalk && Box2{o.min.x, o.min.y, o.max.x, o.max.y}.overlaps(footprint(b));
                if (b.kind != BlockKind::Wall && !onBoards) {
                    EXPECT_FALSE(footprint(b).overlaps(w)) << m.name << " block in the water at " << b.center.x << " " << b.center.z;
                }
            }
        }
        EXPECT_GE(water, 3) << m.name << ": the sea and the canal";
        ASSERT_EQ(l.sea.size(), 8u);
        for (const auto& s : l.sea) EXPECT_NE(zone(l, s.zone), nullptr) << s.zone;
        EXPECT_NE(zone(l, "MarFora"), nullptr);
        EXPECT_NE(zone(l, "CanalOndas"), nullptr);
    }
}

// A traffic car as the traffic rule drives it: it turns toward its waypoint by 0.8 of the remaining
// angle a second, drives at 12.2, 11.2 or 10.2 by the distance to it and takes the next one within 4.
// On every loop of both maps, at several frame rates, it reaches every waypoint in turn (no circling
// around one), laps in about two minutes and keeps its centre at least 0.3 inside the streets.
TEST(CityLayout, TrafficLoopsCanBeDriven) {
    for (const Map& m : maps()) {
        ASSERT_FALSE(m.layout.traffic.empty()) << m.name;
        for (const auto& loop : m.layout.traffic) {
            const auto& wp = loop.waypoints;
            ASSERT_GE(wp.size(), 20u);
            for (const float dt : {1 / 60.0f, 1 / 30.0f, 1 / 120.0f}) {
                SCOPED_TRACE(std::string(m.name) + " " + loop.name + " dt " + std::to_string(dt));
                Vector2 p{wp[0].x, wp[0].z};
                float yaw = std::atan2(wp[1].x - p.x, wp[1].z - p.y);
                std::size_t target = 1;
                int reached = 0, offStreet = 0;
                float t = 0, sinceLast = 0;
                while (reached < 2 * static_cast<int>(wp.size()) && sinceLast < 15) {
                    const Vector2 to{wp[target].x - p.x, wp[target].z - p.y};
                    float turn = std::atan2(to.x, to.y) - yaw;
                    while (turn > engine::Mathf::PI) turn -= 2 * engine::Mathf::PI;
                    while (turn < -engine::Mathf::PI) turn += 2 * engine::Mathf::PI;
                    yaw += std::min(1.0f, 0.8f * dt) * turn;
                    const float d = std::sqrt(to.x * to.x + to.y * to.y);
                    const float speed = d > 10 ? 12.2f : d > 4 ? 11.2f : 10.2f;
                    p = p + Vector2{std::sin(yaw), std::cos(yaw)} * (speed * dt);
                    offStreet += !onStreet(m.layout, p.x, p.y, 0.3f);
                    if (d < 4) {
                        target = (target + 1) % wp.size();
                        ++reached;
                        sinceLast = 0;
                    }
                    t += dt;
                    sinceLast += dt;
                }
                EXPECT_EQ(reached, 2 * static_cast<int>(wp.size())) << "a waypoint was circled";
                EXPECT_LT(t / 2, 200) << "lap time";
                EXPECT_EQ(offStreet, 0);
            }
        }
    }
}

// Map 1's gated street: eleven gates, the side gates in the lane's walls with their open place along
// the same wall, gate 5 across the lane; each gate's entrance zone holds it, the zone "Gates" holds them
// all, and no closed gate stands in a wall. Map 2 has none.
TEST(CityLayout, GatedStreetOfMapOne) {
    const Layout& l = scenes::city::layoutMap1();
    ASSERT_EQ(l.gates.size(), 11u);
    const Zone* all = zone(l, "Gates");
    ASSERT_NE(all, nullptr);
    for (std::size_t i = 0; i < l.gates.size(); ++i) {
        const auto& g = l.gates[i];
        SCOPED_TRACE("gate " + std::to_string(g.gate));
        EXPECT_EQ(g.gate, static_cast<int>(i) + 1);
        EXPECT_EQ(g.axis, g.gate == 5 ? 'x' : 'z');
        EXPECT_FLOAT_EQ(g.axis == 'x' ? g.position.x : g.position.z, g.closed);
        char name[8];
        std::snprintf(name, sizeof name, "Ent%02d", g.entrance);
        const Zone* ent = zone(l, name);
        ASSERT_NE(ent, nullptr) << name;
        EXPECT_TRUE(zoneBox(*ent).contains(g.position.x, g.position.z)) << name;
        EXPECT_TRUE(zoneBox(*all).contains(g.position.x, g.position.z));
        // Open, a side gate slides along its wall (the wall runs on past the opening).
        const Box2 closed{g.position.x - g.size.x / 2, g.position.z - g.size.z / 2, g.position.x + g.size.x / 2, g.position.z + g.size.z / 2};
        Box2 open = closed;
        if (g.axis == 'z') open = {closed.x0, g.open - g.size.z / 2, closed.x1, g.open + g.size.z / 2};
        else open = {g.open - g.size.x / 2, closed.z0, g.open + g.size.x / 2, closed.z1};
        bool besideWall = false;
        for (const Block& b : l.blocks) {
            if (b.kind != BlockKind::Wall) continue;
            EXPECT_FALSE(footprint(b).overlaps(closed)) << "a closed gate fills an opening, not a wall";
            const Box2 w = footprint(b);
            if (g.axis == 'z' && std::fabs(b.center.x - g.position.x) < 1 && w.z0 < open.z1 && open.z0 < w.z1) besideWall = true;
        }
        if (g.axis == 'z') {
            EXPECT_TRUE(besideWall);
        }
    }
    EXPECT_TRUE(scenes::city::layoutMap2().gates.empty());
    EXPECT_EQ(zone(scenes::city::layoutMap2(), "Gates"), nullptr);
}

namespace {

// Whether the segment from a to b passes through the box (min, max).
bool crosses(Vector3 a, Vector3 b, Vector3 lo, Vector3 hi) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        if (std::fabs(d) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float u0 = (lo[i] - a[i]) / d, u1 = (hi[i] - a[i]) / d;
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

// Of kite lines flown from these feet downwind of the area's wind (up to 40 degrees to either side,
// 30 to 60 degrees up, 30 to 90 long), how many meet no building, wall or tree (a unit around them).
int openFlights(const Layout& l, const Vector3& feet, float wind, int& all) {
    const Vector3 hand = feet + Vector3{0, 1.4f, 0};
    int open = 0;
    all = 0;
    for (float yaw : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f})
        for (float up : {30.0f, 45.0f, 60.0f})
            for (float length : {30.0f, 60.0f, 90.0f}) {
                const float y = (wind + yaw) * engine::Mathf::Deg2Rad, e = up * engine::Mathf::Deg2Rad;
                const Vector3 dir{std::sin(y) * std::cos(e), std::sin(e), std::cos(y) * std::cos(e)};
                // The first few units at the hand never lose a line to scenery.
                const Vector3 from = hand + dir * 8.0f, to = hand + dir * length;
                bool hit = false;
                for (const Block& b : l.blocks) {
                    if (b.tag && std::string(b.tag) != "Concreto" && std::string(b.tag) != "Cenario") continue;
                    const Vector3 h = b.size * 0.5f + Vector3{1, 1, 1};
                    hit = hit || crosses(from, to, b.center - h, b.center + h);
                }
                ++all;
                open += hit ? 0 : 1;
            }
    return open;
}

// Standing ground: off every building, wall, tree trunk and prop by 1.5, off the traffic and out of the
// water.
bool standsClear(const Layout& l, const Vector3& feet) {
    for (const Block& b : l.blocks)
        if (footprint(b).distance(feet.x, feet.z) < 1.5f) return false;
    for (const auto& w : l.surfaces)
        if (w.water() && Box2{w.min.x, w.min.y, w.max.x, w.max.y}.contains(feet.x, feet.z, 1.5f)) return false;
    return !onStreet(l, feet.x, feet.z, -0.5f);
}

}  // namespace

// The kite fight's places: every city bot's place in every area, the duel arenas (the player's spot
// and the opponent's beside it) and the duel opponent's spawn spots with their arenas stand on clear
// ground off the traffic, under open sky: almost every kite line flown from there downwind meets
// nothing (a bot's line lost to scenery is rare), and the places of an area lie within reach of its
// start location, several of them close by.
TEST(CityLayout, FightPlacesStandOnClearGroundUnderOpenSky) {
    for (const Map& m : maps()) {
        const Layout& l = m.layout;
        const scenes::city::FightLayout& f = scenes::city::fightLayout(l.map);
        auto check = [&](const Vector3& feet, float wind, const std::string& what) {
            EXPECT_TRUE(standsClear(l, feet)) << m.name << " " << what << " at " << feet.x << " " << feet.z;
            int all = 0;
            const int open = openFlights(l, feet, wind, all);
            EXPECT_GE(open, all - 2) << m.name << " " << what << " at " << feet.x << " " << feet.z;
        };
        for (int n = 1; n <= 12; ++n) {
            const float wind = (Save::windMin(n) + Save::windMax(n)) / 2;
            const Vector3 start = l.areas[static_cast<std::size_t>(n - 1)].start;
            int near = 0;
            for (int b = 1; b <= 10; ++b) {
                const Vector3 p = f.places[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(b - 1)];
                check(p, wind, "area " + std::to_string(n) + " bot " + std::to_string(b));
                EXPECT_EQ(scenes::city::areaAt(l, p) != 0, true);
                const float d = Vector3::Distance(Vector3{p.x, 0, p.z}, Vector3{start.x, 0, start.z});
                EXPECT_LT(d, 100) << m.name << " area " << n << " bot " << b;
                near += d < 40 ? 1 : 0;
            }
            EXPECT_GE(near, 4) << m.name << " area " << n;
            const Vector3 arena = f.arena[static_cast<std::size_t>(n - 1)];
            check(arena, wind, "arena " + std::to_string(n));
            check(arena + scenes::city::kArenaProSpot, wind, "arena " + std::to_string(n) + " opponent");
        }
        EXPECT_GE(f.proZones.size(), 12u) << m.name;
        for (const scenes::city::ProZone& z : f.proZones) {
            check(z.spot, 0, z.name);
            check(z.arena, 0, std::string(z.name) + " arena");
            check(z.arena + scenes::city::kArenaProSpot, 0, std::string(z.name) + " arena opponent");
        }
    }
}
