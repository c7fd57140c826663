#pragma once

// Line strength (the player's Invent::hp and every bot line's hp) never goes below 0: wear after a
// win, a scenery hit, a catch, a lost contest and the console all stop at an empty line, so the HUD
// never shows a negative percentage nor a mirrored bar, and an empty line still loses every contest.
namespace strength {

constexpr int kEmpty = 0;

constexpr int floored(int hp) { return hp < kEmpty ? kEmpty : hp; }
// The strength after losing `loss` points.
constexpr int worn(int hp, int loss) { return floored(hp - loss); }

}  // namespace strength
