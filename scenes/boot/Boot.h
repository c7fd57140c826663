#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The first scene of a run: the device report, the language choice and the skip button, then the
// start screen.
void buildBoot(engine::Scene& scene);
// The start screen "IniTela": the menu, the map choice, the options and settings pages, and the
// start of a city map.
void buildStartScreen(engine::Scene& scene);

}  // namespace scenes
