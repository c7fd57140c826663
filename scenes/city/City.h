#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The city, map 1 ("DedaW01") or map 2 ("DedaStage02"): ground, buildings, the player avatar with
// its cameras and HUD, and the player's kite on its rod.
void buildCity(engine::Scene& scene, int map);

// How a city scene begins: with the pre-load tour and the start-location chooser, as a run of the game
// enters the city (the boot and start screens switch it on), or, off, with the player on foot at the
// layout's start with control, for a city loaded straight from the command line or by a test.
void setCityTour(bool on);
bool cityTour();

// Copies of the ten city bots, for measuring how the city's cost grows with the bots in the air (the
// game builds none): copy k is a whole bot (control, kite body, flyer, line and tail) of roster row
// k % 10 + 1, built by the same builders as its original and sharing its original's record, standing
// on a place of its own along the north coast, where its line flies out over the sea.
void setBotCopies(int copies);
int botCopies();

}  // namespace scenes
