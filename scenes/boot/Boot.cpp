#include "scenes/boot/Boot.h"

#include "engine/core/Scene.h"

namespace scenes {

void buildBoot(engine::Scene& scene) {
    // A placeholder until the boot screen exists: an empty root so the scene is not blank in a dump.
    scene.create("BootRoot");
}

}  // namespace scenes
