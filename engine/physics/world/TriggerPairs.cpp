// Trigger pairing: every pair with a trigger, found with our grids and overlap tests rather than
// Bullet's broadphase (hundreds of line and tail segments move every step).
#include <algorithm>
#include <functional>
#include <limits>

#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

namespace {
// A roaming static rejoins the static grid after this many steps without moving (a second at 50 Hz).
constexpr std::uint32_t kSettleSteps = 50;
// Up to this many solid parts of dynamic bodies test every mover's bounds; more use a grid of them.
constexpr std::size_t kPartsWithoutGrid = 16;
}  // namespace

namespace physics {

// cellScale: cell size in multiples of the items' mean width.
void Grid::build(const std::vector<std::uint32_t>& ids, const std::vector<Entry>& entries, float cellScale) {
    big_.clear();
    float sum = 0;
    for (std::uint32_t id : ids) {
        const Placed& p = entries[id].placed;
        sum += std::max({p.mx.x - p.mn.x, p.mx.y - p.mn.y, p.mx.z - p.mn.z});
    }
    float cell = ids.empty() ? 1.0f : cellScale * sum / static_cast<float>(ids.size());
    if (!(cell >= 0.25f)) cell = 0.25f;
    if (cell > 1000.0f) cell = 1000.0f;
    inv_ = 1.0f / cell;
    std::size_t total = 0;
    spans_.resize(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Placed& p = entries[ids[i]].placed;
        Span& sp = spans_[i];
        sp.ok = span(p.mn, p.mx, sp);
        if (sp.ok) total += sp.cells();
    }
    std::size_t nb = 64;
    while (nb < total) nb <<= 1;
    mask_ = static_cast<std::uint32_t>(nb - 1);
    start_.assign(nb + 1, 0);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Span& sp = spans_[i];
        if (!sp.ok) {
            big_.push_back(item(entries, ids[i]));
            continue;
        }
        for (int x = sp.x0; x <= sp.x1; ++x)
            for (int y = sp.y0; y <= sp.y1; ++y)
                for (int z = sp.z0; z <= sp.z1; ++z) ++start_[bucket(x, y, z) + 1];
    }
    for (std::size_t b = 0; b < nb; ++b) start_[b + 1] += start_[b];
    items_.resize(total);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Span& sp = spans_[i];
        if (!sp.ok) continue;
        const Item it = item(entries, ids[i]);
        for (int x = sp.x0; x <= sp.x1; ++x)
            for (int y = sp.y0; y <= sp.y1; ++y)
                for (int z = sp.z0; z <= sp.z1; ++z) items_[fill_[bucket(x, y, z)]++] = it;
    }
}

Grid::Item Grid::item(const std::vector<Entry>& entries, std::uint32_t id) {
    const Entry& e = entries[id];
    return {e.placed.mn, e.placed.mx, id, e.trigger, e.body};
}

}  // namespace physics

// The mover groups that can meet anything, ordered by their low bound along the axis their centres
// spread most on.
void PhysicsWorldImpl::sweepGroups() {
    sweep.clear();
    Vector3 lo{}, hi{};
    for (std::uint32_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // Empty bounds (no mover with numbers) meet nothing.
        if (!(g.mn.x <= g.mx.x && g.mn.y <= g.mx.y && g.mn.z <= g.mx.z)) continue;
        const Vector3 c = (g.mn + g.mx) * 0.5f;
        lo = sweep.empty() ? c : Vector3::Min(lo, c);
        hi = sweep.empty() ? c : Vector3::Max(hi, c);
        sweep.push_back(i);
    }
    const Vector3 spread = hi - lo;
    sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    std::sort(sweep.begin(), sweep.end(), [this](std::uint32_t a, std::uint32_t b) {
        const float ka = groups[a].mn[sweepAxis], kb = groups[b].mn[sweepAxis];
        return ka != kb ? ka < kb : a < b;
    });
}

bool PhysicsWorldImpl::firstSeen(std::uint32_t id) {
    if (seen[id] == seenTick) return false;
    seen[id] = seenTick;
    return true;
}

void PhysicsWorldImpl::nextTick() {
    if (++seenTick == 0) {
        std::fill(seen.begin(), seen.end(), 0u);
        seenTick = 1;
    }
}

void PhysicsWorldImpl::addTouch(const Entry& e0, const Entry& e1) {
    const bool swap = e0.order > e1.order;
    const Entry& a = swap ? e1 : e0;
    const Entry& b = swap ? e0 : e1;
    cur.push_back({(a.order << 32) | (b.order & 0xffffffffu), a.collider, b.collider, true, false, 0, 0});
}

void PhysicsWorldImpl::addTouch(Collider* c0, Collider* c1) {
    bool swap = c0->creationOrder() > c1->creationOrder();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    cur.push_back({pairKey(a, b), a, b, true, false, 0, 0});
}

// Every pair with a trigger: a mover against statics and other movers through our grids, and
// the solid parts of dynamic bodies against triggers. Poses are the ones just synced, before
// the dynamics step (as Bullet's own collision pass sees them).
void PhysicsWorldImpl::findTriggerPairs() {
    if (staticsDirty) {
        // The grid holds the statics that stand still; the ones that move (a volume riding on a
        // kite, a marker following the player) are tested one by one, so their moves cost no
        // rebuild.
        staticsDirty = false;
        statics.clear();
        roamers.clear();
        for (std::uint32_t i = 0; i < entries.size(); ++i)
            if (entries[i].own && !entries[i].mover) (entries[i].roaming ? roamers : statics).push_back(i);
        staticGrid.build(statics, entries, 1.0f);
    }
    // A roaming static that has stood still long enough goes back into the grid at the next step.
    for (std::uint32_t id : roamers) {
        Entry& r = entries[id];
        if (r.roaming && ++r.still > kSettleSteps) {
            r.roaming = false;
            staticsDirty = true;
        }
    }
    if (moversDirty) {
        // Movers grouped by body (a controller or bodiless mover is a group of its own).
        moversDirty = false;
        movers.clear();
        for (std::uint32_t i = 0; i < entries.size(); ++i)
            if (entries[i].own && entries[i].mover) movers.push_back(i);
        std::sort(movers.begin(), movers.end(), [this](std::uint32_t x, std::uint32_t y) {
            const Rigidbody* bx = entries[x].body;
            const Rigidbody* by = entries[y].body;
            if (bx != by) return std::less<const Rigidbody*>()(bx, by);
            return x < y;
        });
        groups.clear();
        for (std::uint32_t k = 0; k < movers.size(); ++k) {
            const Rigidbody* b = entries[movers[k]].body;
            if (groups.empty() || !b || groups.back().body != b) groups.push_back({k, k, b, {}, {}});
            groups.back().end = k + 1;
        }
    }
    if (movers.empty() && bodies.empty()) return;
    if (seen.size() < entries.size()) seen.resize(entries.size(), 0u);
    // Each mover's bounds, side by side in mover order, and each group's (a mover whose bounds
    // are not numbers meets nothing, so it is left out of its group's).
    moverBounds.resize(movers.size());
    for (Group& g : groups) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        g.mn = {inf, inf, inf};
        g.mx = {-inf, -inf, -inf};
        for (std::uint32_t k = g.begin; k < g.end; ++k) {
            const Placed& p = entries[movers[k]].placed;
            moverBounds[k] = {p.mn, p.mx};
            for (int i = 0; i < 3; ++i) {
                if (p.mn[i] < g.mn[i]) g.mn[i] = p.mn[i];
                if (p.mx[i] > g.mx[i]) g.mx[i] = p.mx[i];
            }
        }
    }

    // Against statics: the statics near a body once, then each of its movers against that
    // short list (a line's segments all hang in the same few cells).
    for (const Group& g : groups) {
        near.clear();
        nextTick();
        staticGrid.query(g.mn, g.mx, [&](const Grid::Item& it) {
            if (firstSeen(it.id)) near.push_back(it);
        });
        visitRoamers(g.mn, g.mx, [&](const Grid::Item& it) { near.push_back(it); });
        if (near.empty()) continue;
        for (std::uint32_t k = g.begin; k < g.end; ++k) {
            const Entry& a = entries[movers[k]];
            const Bounds& ab = moverBounds[k];
            for (const Grid::Item& it : near) {
                if (!ab.meets(it.mn, it.mx) || !(a.trigger || it.trigger)) continue;
                const Entry& b = entries[it.id];
                if (owner.layersCollide(a.layer, b.layer) && overlaps(a.placed, b.placed))
                    addTouch(a, b);
            }
        }
    }

    // Movers against movers: movers of one body never pair, so only bodies whose bounds meet
    // are looked at, and of those only the movers inside the region the two share. The bodies are
    // swept along the axis they spread most on, so far-apart bodies are never compared.
    sweepGroups();
    for (std::size_t si = 0; si < sweep.size(); ++si)
        for (std::size_t sj = si + 1; sj < sweep.size(); ++sj) {
            if (groups[sweep[sj]].mn[sweepAxis] > groups[sweep[si]].mx[sweepAxis]) break;
            const Group& ga = groups[std::min(sweep[si], sweep[sj])];
            const Group& gb = groups[std::max(sweep[si], sweep[sj])];
            if (!Bounds{ga.mn, ga.mx}.meets(gb.mn, gb.mx)) continue;
            const Bounds shared{Vector3::Max(ga.mn, gb.mn), Vector3::Min(ga.mx, gb.mx)};
            inA.clear();
            for (std::uint32_t k = ga.begin; k < ga.end; ++k)
                if (moverBounds[k].meets(shared.mn, shared.mx)) inA.push_back(k);
            if (inA.empty()) continue;
            for (std::uint32_t kb = gb.begin; kb < gb.end; ++kb) {
                const Bounds& bb = moverBounds[kb];
                if (!bb.meets(shared.mn, shared.mx)) continue;
                for (std::uint32_t ka : inA) {
                    if (!moverBounds[ka].meets(bb.mn, bb.mx)) continue;
                    // Tested from the lower slot, as the overlap tests are not exactly symmetric.
                    const std::uint32_t lo = std::min(movers[ka], movers[kb]);
                    const std::uint32_t hi = std::max(movers[ka], movers[kb]);
                    const Entry& x = entries[lo];
                    const Entry& y = entries[hi];
                    if (!(x.trigger || y.trigger)) continue;
                    if (owner.layersCollide(x.layer, y.layer) && overlaps(x.placed, y.placed))
                        addTouch(x, y);
                }
            }
        }
    // The solid parts of dynamic bodies look movers up: against every mover's bounds when the parts
    // are few, in a grid of the movers otherwise.
    std::size_t parts = 0;
    for (const Rigidbody* rb : bodies) parts += rb->parts_.size();
    const bool useMoverGrid = parts > kPartsWithoutGrid;
    if (useMoverGrid) moverGrid.build(movers, entries, 2.0f);

    for (Rigidbody* rb : bodies) {
        if (rb->parts_.empty()) continue;
        const btTransform& pose = rb->rb_->getWorldTransform();
        const int bodyLayer = rb->gameObject().layer();
        for (Collider* pc : rb->parts_) {
            if (pc->part_ < 0 || pc->part_ >= rb->compound_->getNumChildShapes()) continue;
            const btTransform child = pose * rb->compound_->getChildTransform(pc->part_);
            if (!place(shapeDesc(pc->shape_), child, partScratch)) continue;
            const int layer = pc->gameObject().layer();
            nextTick();
            auto test = [&](const Grid::Item& it) {
                if (!it.trigger || it.body == rb || !firstSeen(it.id)) return;
                const Entry& b = entries[it.id];
                if (owner.layersCollide(layer, b.layer) && owner.layersCollide(bodyLayer, b.layer) &&
                    overlaps(partScratch, b.placed))
                    addTouch(pc, b.collider);
            };
            staticGrid.query(partScratch.mn, partScratch.mx, test);
            visitRoamers(partScratch.mn, partScratch.mx, test);
            if (useMoverGrid) {
                moverGrid.query(partScratch.mn, partScratch.mx, test);
            } else {
                const Bounds part{partScratch.mn, partScratch.mx};
                for (std::uint32_t k = 0; k < movers.size(); ++k) {
                    const Bounds& mb = moverBounds[k];
                    if (!part.meets(mb.mn, mb.mx)) continue;
                    const Entry& m = entries[movers[k]];
                    test(Grid::Item{mb.mn, mb.mx, movers[k], m.trigger, m.body});
                }
            }
        }
    }
}

}  // namespace engine
