#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The first scene of a run.
void buildBoot(engine::Scene& scene);
// The start screen.
void buildStartScreen(engine::Scene& scene);

}  // namespace scenes
