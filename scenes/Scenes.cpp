/*
 * Fills the shared board names and the sprite book, then registers four scenes by name, once per
 * run; both city scenes go through buildCity and differ only in the number passed, 1 or 2.
 */
#include "scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "game/shared/Board.h"
#include "scenes/Sprites.h"
#include "scenes/boot/Boot.h"
#include "scenes/city/City.h"

namespace scenes {

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;
    registerBoardNames();
    defineSprites();
    engine::SceneManager::registerScene("Boot", buildBoot);
    engine::SceneManager::registerScene("IniTela", buildStartScreen);
    engine::SceneManager::registerScene("DedaW01", [](engine::Scene& s) { buildCity(s, 1); });
    engine::SceneManager::registerScene("DedaStage02", [](engine::Scene& s) { buildCity(s, 2); });
}

}  // namespace scenes
