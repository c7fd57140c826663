#pragma once

// The shared state board: every public static of the game's components.

// Returns every static of the board to its program-start value (tests and a new run only).
void resetBoard();
// Makes the board's statics reachable by name ("Menu::clockS") for scripts.
void registerBoardNames();
