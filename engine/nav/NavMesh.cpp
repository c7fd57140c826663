/*
 * Keeps a grid of walkable cells and finds shortest ways over it with A*. setBounds lays out the
 * grid and mark opens cells in it; until then findPath has no route to give. findPath snaps both
 * ends onto open cells, searches cell by cell, then keeps only the turns that lineOfSight shows
 * are needed. The search buffers are members reused between queries even though findPath is const,
 * so two searches on one mesh must not overlap. Cells are numbered row * cols_ + column.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Octile distance in cells: the shortest 8-connected way without obstacles.
float octile(int ax, int az, int bx, int bz) {
    const float dx = static_cast<float>(std::abs(ax - bx)), dz = static_cast<float>(std::abs(az - bz));
    // Diagonal steps cover the smaller offset and straight ones the rest: offsets 3 and 1 give 3 +
    // 0.414 = 3.414, one diagonal and two straight steps.
    return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
}

}  // namespace

void NavMesh::clear() {
    cols_ = rows_ = 0;
    walk_.clear();
    g_.clear();
    from_.clear();
    seen_.clear();
    heap_.clear();
    cells_.clear();
    stamp_ = 0;
}

void NavMesh::setBounds(Vector2 min, Vector2 max, float cell) {
    // Clearing first means that bad bounds leave an empty grid, not the previous one.
    clear();
    if (cell <= 0 || max.x <= min.x || max.y <= min.y) return;
    min_ = min;
    cell_ = cell;
    // Rounded up, so the last column may reach past max: width 10 with cells of 3 gives 4 columns.
    cols_ = static_cast<int>(std::ceil((max.x - min.x) / cell));
    rows_ = static_cast<int>(std::ceil((max.y - min.y) / cell));
    const std::size_t n = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    walk_.assign(n, 0);
    g_.assign(n, 0);
    from_.assign(n, -1);
    seen_.assign(n, 0);
}

void NavMesh::mark(Vector2 min, Vector2 max, bool walkable) {
    if (empty()) return;
    // Cells whose centre lies inside: centre of column c is min_.x + (c + 0.5) * cell_.
    const int c0 = std::max(0, static_cast<int>(std::ceil((min.x - min_.x) / cell_ - 0.5f)));
    // With cells of 1 from 0, a span of 0.6 to 2.5 gives c0 = ceil(0.1) = 1 and c1 = floor(2.0) =
    // 2. A rectangle off the grid leaves c1 below c0, so nothing is written.
    const int c1 = std::min(cols_ - 1, static_cast<int>(std::floor((max.x - min_.x) / cell_ - 0.5f)));
    const int r0 = std::max(0, static_cast<int>(std::ceil((min.y - min_.y) / cell_ - 0.5f)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((max.y - min_.y) / cell_ - 0.5f)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) walk_[static_cast<std::size_t>(r * cols_ + c)] = walkable ? 1 : 0;
}

int NavMesh::cellOf(float x, float z) const {
    if (empty()) return -1;
    // floor, not a plain cast: -0.5 must become -1 and be rejected, while a cast would turn it
    // into column 0.
    const int c = static_cast<int>(std::floor((x - min_.x) / cell_));
    const int r = static_cast<int>(std::floor((z - min_.y) / cell_));
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return -1;
    return r * cols_ + c;
}

Vector3 NavMesh::centre(int cell, float y) const {
    const int c = cell % cols_, r = cell / cols_;
    return {min_.x + (static_cast<float>(c) + 0.5f) * cell_, y, min_.y + (static_cast<float>(r) + 0.5f) * cell_};
}

bool NavMesh::open(int cx, int cz) const {
    return cx >= 0 && cz >= 0 && cx < cols_ && cz < rows_ && walk_[static_cast<std::size_t>(cz * cols_ + cx)] != 0;
}

bool NavMesh::walkable(const Vector3& p) const {
    const int c = cellOf(p.x, p.z);
    return c >= 0 && walk_[static_cast<std::size_t>(c)] != 0;
}

// The nearest walkable cell within `radius` cells (rings outward), -1 for none.
int NavMesh::nearestOpen(int cell, int radius) const {
    const int cx = cell % cols_, cz = cell / cols_;
    if (open(cx, cz)) return cell;
    for (int d = 1; d <= radius; ++d) {
        int best = -1;
        float bestD = 1e30f;
        for (int z = cz - d; z <= cz + d; ++z)
            for (int x = cx - d; x <= cx + d; ++x) {
                if (std::abs(x - cx) != d && std::abs(z - cz) != d) continue;  // the ring only
                if (!open(x, z)) continue;
                const float e = static_cast<float>((x - cx) * (x - cx) + (z - cz) * (z - cz));
                if (e < bestD) bestD = e, best = z * cols_ + x;
            }
        if (best >= 0) return best;
    }
    return -1;
}

// Every cell the segment between two cell centres passes through is walkable (corners included, so a
// way never slips diagonally between two blocked cells).
bool NavMesh::lineOfSight(int a, int b) const {
    int x0 = a % cols_, z0 = a / cols_;
    const int x1 = b % cols_, z1 = b / cols_;
    const int dx = std::abs(x1 - x0), dz = std::abs(z1 - z0);
    const int sx = x1 > x0 ? 1 : -1, sz = z1 > z0 ? 1 : -1;
    int err = dx - dz;
    // dx + dz counts the single steps to the end, and a diagonal one uses up two. From (0, 0) to
    // (2, 1), err starts at 1: step to (1, 0), then diagonally to (2, 1), which also needs (2, 0)
    // and (1, 1) open.
    for (int n = dx + dz; n > 0; --n) {
        if (!open(x0, z0)) return false;
        const int e2 = 2 * err;
        if (e2 > -dz && e2 < dx) {
            // Through a corner: both cells beside it must be open.
            if (!open(x0 + sx, z0) || !open(x0, z0 + sz)) return false;
            err += dx - dz;
            x0 += sx;
            z0 += sz;
            --n;
        } else if (e2 > -dz) {
            err -= dz;
            x0 += sx;
        } else {
            err += dx;
            z0 += sz;
        }
    }
    return open(x0, z0);
}

bool NavMesh::findPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, float snap) const {
    corners.clear();
    const int snapCells = static_cast<int>(std::ceil(snap / cell_));
    const int s0 = cellOf(from.x, from.z), g0 = cellOf(to.x, to.z);
    // The -1 check comes first because nearestOpen divides by cols_, which is 0 on an empty grid.
    const int s = s0 < 0 ? -1 : nearestOpen(s0, snapCells);
    const int g = g0 < 0 ? -1 : nearestOpen(g0, snapCells);
    if (s < 0 || g < 0) {
        corners.push_back(to);
        return false;
    }
    const int gx = g % cols_, gz = g / cols_;
    // A new stamp makes the g_ and from_ entries of earlier searches stale at once, without
    // refilling the arrays; 0 is kept for cells never reached.
    if (++stamp_ == 0) {  // the stamp wrapped: forget every old mark
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    heap_.clear();
    // The standard heap puts its largest item in front, so the comparison is reversed.
    const auto later = [](const Open& a, const Open& b) { return a.f > b.f; };
    // A cheaper way to a cell pushes a second entry and leaves the old one in the heap; the stale
    // check in the loop drops it when popped.
    auto visit = [&](int c, float cost, int parent) {
        const auto i = static_cast<std::size_t>(c);
        if (seen_[i] == stamp_ && g_[i] <= cost) return;
        seen_[i] = stamp_;
        g_[i] = cost;
        from_[i] = parent;
        heap_.push_back({cost + octile(c % cols_, c / cols_, gx, gz), c});
        std::push_heap(heap_.begin(), heap_.end(), later);
    };
    visit(s, 0, -1);
    bool found = false;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const Open o = heap_.back();
        heap_.pop_back();
        const int c = o.cell;
        const int cx = c % cols_, cz = c / cols_;
        const float gc = g_[static_cast<std::size_t>(c)];
        if (o.f > gc + octile(cx, cz, gx, gz) + 1e-4f) continue;  // a stale entry
        // octile never exceeds the real cost, so the first time the goal comes out its cost is the
        // lowest.
        if (c == g) {
            found = true;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = cx + dx, nz = cz + dz;
                if (!open(nx, nz)) continue;
                // No cutting a corner of something blocked.
                if (dx != 0 && dz != 0 && (!open(cx + dx, cz) || !open(cx, cz + dz))) continue;
                visit(nz * cols_ + nx, gc + (dx != 0 && dz != 0 ? kDiagonal : 1.0f), c);
            }
    }
    if (!found) {
        corners.push_back(to);
        return false;
    }
    // The cells from the start to the goal, then only those where the straight sight ends.
    cells_.clear();
    for (int c = g; c >= 0; c = from_[static_cast<std::size_t>(c)]) cells_.push_back(c);
    std::reverse(cells_.begin(), cells_.end());
    if (s != s0) corners.push_back(centre(s, from.y));  // onto the mesh first
    int anchor = cells_.front();
    // Neighbours on the path see each other, so the cell before the first hidden one can take over
    // as anchor: if sight from cell 0 fails at cell 4, cell 3 becomes a corner.
    for (std::size_t i = 1; i < cells_.size(); ++i)
        if (!lineOfSight(anchor, cells_[i])) {
            anchor = cells_[i - 1];
            corners.push_back(centre(anchor, to.y));
        }
    if (g != g0) corners.push_back(centre(g, to.y));  // the goal's nearest walkable cell, then off it
    corners.push_back(to);
    return true;
}

}  // namespace engine
