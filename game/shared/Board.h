#pragma once

// The shared state board: the public statics of the game's components, each owned by one class and
// named after it (Menu::clockS, Eixo::embol). They exist once for the whole run, start at zero /
// false and keep their values across scene loads; the owning headers declare them.

// Returns every static of the board (the bot blackboard included) to its program-start value, for
// tests and a new run; nothing in the game calls it.
void resetBoard();
// Makes every int, float and bool static of the board reachable by name ("Menu::clockS") for the
// scripts' print and expect, and the scene dump.
void registerBoardNames();
