#include "scenes/boot/Boot.h"

#include "engine/core/Scene.h"
#include "game/frontend/SceneHop.h"
#include "scenes/city/City.h"

namespace scenes {

// Until the boot and start screens are built, both go straight to the first city, so a run starts a game
// and the pause menu's exit returns to it.
// A city entered this way is entered as a player enters it: through the pre-load tour and the
// start-location chooser.
void buildBoot(engine::Scene& scene) {
    setCityTour(true);
    scene.create("Boot").addComponent<SceneHop>().target = "DedaW01";
}

void buildStartScreen(engine::Scene& scene) {
    setCityTour(true);
    scene.create("IniTela").addComponent<SceneHop>().target = "DedaW01";
}

}  // namespace scenes
