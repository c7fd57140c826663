/*
 * Holds the sag tables and steps the 25 chain points of a line toward them. The caller picks a row
 * with row(), passes it to stepChain() and shows the result with draw(); stepBow() returns the
 * next bow angle for the caller to keep. Nothing here is stored between calls: the pose lives in
 * the transforms, so each step starts from where the last one left them.
 */
#include "game/shared/LineSag.h"

#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace linesag {

namespace {

// Slack and taut heights per row. A taut row sits a little above its slack row (about 0.02), so
// pulling tightens the line without changing its outline, and it follows faster.
constexpr std::array<Targets, 6> kSlack{{
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {{-0.04f, -0.08f, -0.12f, -0.15f, -0.17f, -0.18f, -0.19f, -0.195f, -0.1975f, -0.2f}, 0.8f},
    {{-0.14f, -0.25f, -0.33f, -0.40f, -0.46f, -0.51f, -0.55f, -0.58f, -0.60f, -0.61f}, 0.8f},
    {{-0.20f, -0.38f, -0.52f, -0.64f, -0.74f, -0.82f, -0.88f, -0.92f, -0.94f, -0.95f}, 0.8f},
    {{-0.26f, -0.46f, -0.60f, -0.72f, -0.82f, -0.90f, -0.96f, -1.00f, -1.02f, -1.03f}, 0.8f},
    {{-0.30f, -0.50f, -0.64f, -0.76f, -0.86f, -0.94f, -1.00f, -1.04f, -1.06f, -1.07f}, 0.8f},
}};
constexpr std::array<Targets, 6> kTaut{{
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {{-0.02f, -0.06f, -0.10f, -0.13f, -0.15f, -0.16f, -0.17f, -0.18f, -0.19f, -0.19f}, 2},
    {{-0.12f, -0.23f, -0.31f, -0.38f, -0.44f, -0.49f, -0.53f, -0.56f, -0.58f, -0.59f}, 2},
    {{-0.18f, -0.36f, -0.50f, -0.62f, -0.72f, -0.80f, -0.86f, -0.90f, -0.92f, -0.93f}, 2},
    {{-0.24f, -0.44f, -0.58f, -0.70f, -0.80f, -0.88f, -0.94f, -0.98f, -1.00f, -1.01f}, 2},
    {{-0.28f, -0.48f, -0.62f, -0.74f, -0.84f, -0.92f, -0.98f, -1.02f, -1.04f, -1.05f}, 2},
}};

}  // namespace

// The enum value is the index into both tables, so a new Row needs an entry at the same place in
// kSlack and kTaut.
const Targets& row(Row r, bool taut) {
    const auto i = static_cast<std::size_t>(r);
    return taut ? kTaut[i] : kSlack[i];
}

bool bowTarget(float z, float& target) {
    // Sectors of 45 degrees with open bounds; the top sector wraps across 0.
    if ((z >= 0 && z < 45) || (z > 315 && z < 360)) target = 0;
    else if (z > 45 && z < 90) target = 25;
    else if (z > 90 && z < 135) target = 75;
    else if (z > 135 && z < 180) target = 135;
    else if (z > 180 && z < 225) target = -135;
    else if (z > 225 && z < 270) target = -75;
    else if (z > 270 && z < 315) target = -25;
    else return false;
    return true;
}

float stepBow(float rotZ, bool pulling, float roll, float dt) {
    if (!pulling) return engine::easeToward(rotZ, 0.0f, 4.0f, dt);
    float target = 0;
    if (!bowTarget(roll, target)) return rotZ;
    return engine::easeToward(rotZ, target, 2.0f, dt);
}

void draw(engine::LineRenderer& line, const std::array<engine::Transform*, kPoints>& col) {
    for (int k = 0; k < kPoints; ++k) line.setPosition(k, col[k]->position());
}

void stepChain(const std::array<engine::Transform*, kPoints>& col, const Targets& sag, float dt) {
    // At a dt of 0.02 each point covers 0.08 of the remaining turn; from 0.25 s up the clamp makes
    // it the whole turn.
    const float turn = engine::Mathf::Clamp01(4.0f * dt);
    for (int k = 0; k < kTurned; ++k) {
        engine::Transform& p = *col[k];
        const engine::Vector3 along = col[k + 1]->position() - p.position();
        const engine::Quaternion look = engine::Quaternion::LookRotation(along, engine::Vector3::up());
        p.setRotation(engine::Quaternion::Slerp(p.rotation(), look, turn));
    }
    // This pass runs after the turning, so the points face along the previous step's heights.
    for (int k = kFirstSag; k <= kLastSag; ++k) {
        engine::Transform& p = *col[k];
        engine::Vector3 lp = p.localPosition();
        // Point 8 and its mirror, point 12, both use vy[7]. The loop bounds keep out the points
        // for which targetIndex() is -1, which must not be used as an index.
        lp.y = engine::easeToward(lp.y, sag.vy[targetIndex(k)], sag.velo, dt);
        p.setLocalPosition(lp);
    }
}

void flatten(const std::array<engine::Transform*, kPoints>& col) {
    for (int k = kFirstSag; k <= kLastSag; ++k) {
        engine::Vector3 lp = col[k]->localPosition();
        lp.y = 0;
        col[k]->setLocalPosition(lp);
    }
}

}  // namespace linesag
