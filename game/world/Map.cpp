#include "game/world/Map.h"

#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/world/Piso.h"

void Map::fixedUpdate() {
    if (Menu::pause) return;
    for (engine::GameObject* g : obj)
        if (g && g->activeSelf() != Piso::map) g->setActive(Piso::map);
}
