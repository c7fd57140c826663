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

}  // namespace scenes
