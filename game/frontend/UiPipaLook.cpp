#include "game/frontend/UiPipaLook.h"

// Only the vertical bound: the stick rests on the right of the kite controls, and a press low on the
// screen, where the flight buttons are, is what should not leave it there.
bool UiPipaLook::beyondReturnBound(engine::Vector2 a) const { return a.y < -210; }
