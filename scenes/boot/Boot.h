#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The first scene of a run.
void buildBoot(engine::Scene& scene);

}  // namespace scenes
