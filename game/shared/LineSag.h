#pragma once
#include <array>

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// The shape of a kite line, shared by the player's line and the bots' lines.
//
// A line is a chain of 25 points under a line root at the flyer's hand, laid along the root's local z
// from 0 (the hand) to 1 (the kite), so that a root scaled (1, 1, L) reaches a kite at distance L.
// Points 1..19 hang below the line axis by a table of local heights ("sag targets"); the deepest point
// is 10 and the heights mirror back from 11 to 19, while points 0 and 20..24 stay on the axis at the
// kite end. Points 0..19 turn to face the next point so that anything hung on them (segment colliders)
// lies along its segment. While the flyer pulls, the root rolls about its own axis (the line bow) by a
// sector table of the rod's roll, so the sag bends sideways.
//
// What differs between the two kinds of line stays with them: the player's line runs per physics step
// and picks its row from the line length and band, a bot line runs per frame and picks its row from
// its own length bands; the cut animations and the contests are theirs too. Everything here is a pure
// table or a step over the 25 points with the caller's time step, so both clocks fit.
namespace linesag {

inline constexpr int kPoints = 25;     // chain points 0 (hand) .. 24 (kite)
inline constexpr int kTurned = 20;     // points 0..19 turn toward the next point
inline constexpr int kFirstSag = 1;    // points 1..19 ease toward a sag height
inline constexpr int kLastSag = 19;
inline constexpr int kTargets = 10;    // vy1 .. vy10

// Rows of the sag table: Zero (a short line hangs straight), then A..E from short to long lines.
enum class Row { Zero, A, B, C, D, E };

// One row: the ten sag heights (local y below the axis, 0 or negative) and the easing rate.
struct Targets {
    std::array<float, kTargets> vy{};
    float velo = 0;
};

// The row's slack values, or its taut values (pulling, or reeling in a short line). The zero row has
// no taut variant: both give all heights 0 at rate 1. Slack rows ease at 0.8, taut rows at 2.
const Targets& row(Row r, bool taut);

// Index into Targets::vy of chain point k: 0..9 for points 1..10, mirrored 8..0 for points 11..19,
// and -1 for the points that never sag (0 and 20..24).
constexpr int targetIndex(int k) {
    if (k >= 1 && k <= 10) return k - 1;
    if (k >= 11 && k <= 19) return 19 - k;
    return -1;
}

// The bow target for a rod roll in degrees (read back in [0, 360)). False on the sector bounds
// (exactly 45, 90, .., 315) and outside [0, 360): the bow then keeps its value.
bool bowTarget(float roll, float& target);

// One bow update: while pulling, ease toward the roll's sector target at rate 2 (or hold on a bound);
// otherwise ease toward 0 at rate 4. The bow eases as a plain number, so a roll crossing 180 swings it
// from 135 through 0 to -135 rather than across the short way.
float stepBow(float rotZ, bool pulling, float roll, float dt);

// Copies the world positions of the 25 points into the renderer's positions 0..24.
void draw(engine::LineRenderer& line, const std::array<engine::Transform*, kPoints>& col);

// One shape step of the chain, in this order: points 0..19 slerp their world rotation toward the look
// rotation along their segment (world up) by 4 dt, then points 1..19 ease their local y toward their
// sag heights by velo dt, keeping local x and z.
void stepChain(const std::array<engine::Transform*, kPoints>& col, const Targets& sag, float dt);

// The rest pose: points 1..19 back on the axis (local y 0) at once, keeping local x and z.
void flatten(const std::array<engine::Transform*, kPoints>& col);

}  // namespace linesag
