#include "scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "game/shared/Board.h"
#include "scenes/boot/Boot.h"

namespace scenes {

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;
    registerBoardNames();
    engine::SceneManager::registerScene("Boot", buildBoot);
}

}  // namespace scenes
