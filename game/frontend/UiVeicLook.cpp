#include "game/frontend/UiVeicLook.h"

// Like the kite camera stick: only a press low on the screen, among the drive buttons, sends it home.
bool UiVeicLook::beyondReturnBound(engine::Vector2 a) const { return a.y < -210; }
