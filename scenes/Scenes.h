#pragma once

namespace scenes {

// Registers every scene builder of the game with the engine's scene manager (idempotent).
void registerAll();

}  // namespace scenes
