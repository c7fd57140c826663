#pragma once
// The trigger pass's broadphase: a uniform hash grid over the colliders' placed bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics {

struct Entry;

// A uniform hash grid (3D: lines and tails hang vertically, so a flat grid would stack them up),
// stored as one flat bucket array so building and querying it allocate nothing once warmed up. Each
// bucket item carries the bounds and flags a candidate is first judged by, so rejected candidates
// never touch their entry. Items spanning many cells (a ground plane) sit in a list every query
// visits.
class Grid {
public:
    struct Item {
        Vector3 mn, mx;
        std::uint32_t id;
        bool trigger;
        const Rigidbody* body;
    };

    // cellScale: cell size in multiples of the items' mean width.
    void build(const std::vector<std::uint32_t>& ids, const std::vector<Entry>& entries, float cellScale);

    // Calls f(item) for every item whose bounds meet these (an item can come more than once).
    template <class F>
    void query(const Vector3& mn, const Vector3& mx, F&& f) const {
        auto visit = [&](const Item& it) {
            // Without branches: which candidates pass is unpredictable.
            if ((it.mn.x <= mx.x) & (mn.x <= it.mx.x) & (it.mn.z <= mx.z) & (mn.z <= it.mx.z) & (it.mn.y <= mx.y) &
                (mn.y <= it.mx.y))
                f(it);
        };
        for (const Item& it : big_) visit(it);
        if (items_.empty()) return;
        Span sp;
        if (!span(mn, mx, sp) || sp.cells() > start_.size()) {
            for (const Item& it : items_) visit(it);
            return;
        }
        for (int x = sp.x0; x <= sp.x1; ++x)
            for (int y = sp.y0; y <= sp.y1; ++y)
                for (int z = sp.z0; z <= sp.z1; ++z) {
                    const std::uint32_t b = bucket(x, y, z);
                    for (std::uint32_t k = start_[b], e = start_[b + 1]; k < e; ++k) visit(items_[k]);
                }
    }

private:
    static constexpr int kMaxSpan = 16;
    struct Span {
        int x0, x1, y0, y1, z0, z1;
        bool ok;
        std::size_t cells() const {
            return static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1) *
                   static_cast<std::size_t>(z1 - z0 + 1);
        }
    };

    static Item item(const std::vector<Entry>& entries, std::uint32_t id);
    static int cellOf(float v) {
        if (!(v > -1e7f)) v = -1e7f;
        if (!(v < 1e7f)) v = 1e7f;
        int i = static_cast<int>(v);
        return i - (static_cast<float>(i) > v);
    }
    // Cell range of the bounds; false when it is too wide for the grid.
    bool span(const Vector3& mn, const Vector3& mx, Span& s) const {
        s.x0 = cellOf(mn.x * inv_);
        s.x1 = cellOf(mx.x * inv_);
        s.y0 = cellOf(mn.y * inv_);
        s.y1 = cellOf(mx.y * inv_);
        s.z0 = cellOf(mn.z * inv_);
        s.z1 = cellOf(mx.z * inv_);
        return s.x1 - s.x0 < kMaxSpan && s.y1 - s.y0 < kMaxSpan && s.z1 - s.z0 < kMaxSpan && s.x1 >= s.x0 &&
               s.y1 >= s.y0 && s.z1 >= s.z0;
    }
    std::uint32_t bucket(int x, int y, int z) const {
        return ((static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^
                (static_cast<std::uint32_t>(z) * 83492791u)) &
               mask_;
    }

    float inv_ = 1;
    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> start_, fill_;
    std::vector<Span> spans_;
    std::vector<Item> items_, big_;
};

}  // namespace engine::physics
