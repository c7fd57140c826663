#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The city, map 1 ("DedaW01") or map 2 ("DedaStage02"): ground, buildings, the player avatar with
// its cameras and HUD, and the player's kite on its rod.
void buildCity(engine::Scene& scene, int map);

}  // namespace scenes
