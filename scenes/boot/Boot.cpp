#include "scenes/boot/Boot.h"

#include "engine/core/Scene.h"
#include "game/frontend/SceneHop.h"

namespace scenes {

// Until the boot and start screens are built, both go straight to the first city, so a run starts a game
// and the pause menu's exit returns to it.
void buildBoot(engine::Scene& scene) { scene.create("Boot").addComponent<SceneHop>().target = "DedaW01"; }

void buildStartScreen(engine::Scene& scene) { scene.create("IniTela").addComponent<SceneHop>().target = "DedaW01"; }

}  // namespace scenes
