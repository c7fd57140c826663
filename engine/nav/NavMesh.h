#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The walkable ground of a scene for the navigation agents: a grid of square cells over the map in x
// and z, walkable where the scene marked it (pavements, plazas, crossings) and not where it marked it
// blocked (buildings). With no grid set every way is the straight one. A path is the shortest way
// over walkable cells, cut down to the corners where it must turn.
class NavMesh {
public:
    // No grid: agents walk straight.
    void clear();
    bool empty() const { return cols_ == 0; }
    // A grid over [min, max] (x, z) of square cells; every cell starts unwalkable.
    void setBounds(Vector2 min, Vector2 max, float cell);
    // Marks the cells whose centres lie in the rectangle [min, max] (x, z); later marks win.
    void mark(Vector2 min, Vector2 max, bool walkable);

    bool walkable(const Vector3& p) const;
    float cellSize() const { return cell_; }
    // The way from `from` to `to`: its corners, ending with `to` itself. An end off the walkable cells
    // is joined from the nearest walkable cell within `snap` (world units). False, with corners {to},
    // when an end is farther off than that or nothing walkable connects them.
    bool findPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, float snap = 6.0f) const;

private:
    int cellOf(float x, float z) const;  // -1 outside the grid
    Vector3 centre(int cell, float y) const;
    bool open(int cx, int cz) const;
    int nearestOpen(int cell, int radius) const;
    bool lineOfSight(int a, int b) const;

    Vector2 min_{};
    float cell_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint8_t> walk_;
    // Search state, kept between queries so a search allocates nothing once it has run at full size.
    mutable std::vector<float> g_;
    mutable std::vector<std::int32_t> from_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
    struct Open {
        float f;
        std::int32_t cell;
    };
    mutable std::vector<Open> heap_;
    mutable std::vector<std::int32_t> cells_;
};

}  // namespace engine
