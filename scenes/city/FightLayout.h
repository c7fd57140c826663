#pragma once
// The kite fight's scene data of a city map, beside its layout (layout_bots.cpp): where the ten city
// bots stand while the player is in each area, and where the duel opponent waits and the duel is
// fought. Chosen for open sky: a bot kite in normal flight (lines of 20 to 110, up to 65 degrees off
// the area's wind, 20 to 70 degrees up) stays clear of the blocks, and a bot stands within reach of
// the player's start location of the area, so that several bot kites fly within attack range there.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"

namespace scenes::city {

struct Layout;

// One of the duel opponent's spawn zones ("ProArea01".."ProArea12", "ProArea21".."ProArea30"):
// the opponent waits at the zone's spot (its feet), the zone is a box around it, and a duel
// accepted there is fought at its arena.
struct ProZone {
    const char* name;
    engine::Vector3 spot;
    engine::Vector3 arena;
};

// Where the duel opponent stands in an arena, from the player's spot at its centre (arenas face north).
constexpr engine::Vector3 kArenaProSpot{14, 0, 6};

struct FightLayout {
    // places[n - 1][b - 1]: the feet of city bot b while the player is in area n. The bots start the
    // scene at the places of the area holding the player's start.
    std::array<std::array<engine::Vector3, 10>, 12> places;
    // The duel arena's centre (the player's spot; the opponent stands beside it) for a duel offered
    // by a city bot in area n.
    std::array<engine::Vector3, 12> arena;
    // Where the duel opponent waits before the player enters any of its spawn zones.
    engine::Vector3 proSpot;
    std::vector<ProZone> proZones;
};

// Size of a spawn zone around its spot, and of the duel's pre-load zone ("ProLoad") around the first;
// both reach from a unit below the street to 7 above it.
constexpr float kProZoneSize = 16;
constexpr float kProLoadSize = 40;
constexpr float kProZoneHeight = 8;
constexpr float kProZoneMiddle = 3;  // above the spot

// The area (1..12) whose zone holds the point on the map, 0 for none.
int areaAt(const Layout& l, const engine::Vector3& p);

const FightLayout& fightMap1();
const FightLayout& fightMap2();
inline const FightLayout& fightLayout(int map) { return map == 2 ? fightMap2() : fightMap1(); }

}  // namespace scenes::city
