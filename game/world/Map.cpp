#include "game/world/Map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Piso.h"

namespace {

float heading(const engine::Transform& t) {
    const float y = std::fmod(t.rotation().eulerAngles().y, 360.0f);
    return y < 0 ? y + 360 : y;
}

void groundFollow(engine::Transform* t, const engine::Vector3& p) {
    if (t) t->setPosition(engine::Vector3{p.x, t->position().y, p.z});
}

}  // namespace

void Map::fixedUpdate() {
    if (Menu::pause) return;
    // 1. Follow the player on the ground.
    if (eu) {
        groundFollow(camBase, eu->position());
        groundFollow(euIco, eu->position());
    }
    // 2. The other icons copy the shop icon's turn from before this step.
    if (lj[1]) {
        const engine::Quaternion r = lj[1]->rotation();
        for (int k = 2; k <= 4; ++k)
            if (lj[static_cast<std::size_t>(k)]) lj[static_cast<std::size_t>(k)]->setRotation(r);
        for (engine::Transform* b : bau)
            if (b) b->setRotation(r);
    }
    // 3. The screen follows the flag.
    for (engine::GameObject* g : obj)
        if (g && g->activeSelf() != Piso::map) g->setActive(Piso::map);
    // 4. The turn with the view: the camera target on foot, the vehicle when riding or driving.
    const int mode = MovPlayer::movAct;
    const engine::Transform* by = mode == PlayerMode::OnFoot ? camTgt : (mode == PlayerMode::Bike || mode == PlayerMode::Car) ? eu : nullptr;
    if (by) {
        const float h = heading(*by);
        if (lj[1]) lj[1]->setRotation(engine::Quaternion::Euler(0, h, 0));
        if (camBase) camBase->setRotation(engine::Quaternion::Euler(0, h, 0));
        if (euIco) euIco->setRotation(engine::Quaternion::Euler(90, h, 0));
    }
    // 5. The pulse: toward the small size on even clock seconds, the large on odd ones.
    if (euIco) {
        const float size = Menu::clockS % 2 == 0 ? kIconSmall : kIconLarge;
        const float t = std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
        euIco->setLocalScale(engine::Vector3::Lerp(euIco->localScale(), engine::Vector3{size, size, 1}, t));
    }
    // 6. The view cue while the look control is off centre.
    if (viewDir && ctrView) {
        const engine::Vector2 p = ctrView->anchoredPosition();
        const bool off = p.x != 0 || p.y != 0;
        if (viewDir->activeSelf() != off) viewDir->setActive(off);
    }
}

void Map::describe(std::string& out) const { out += Piso::map ? " open" : " closed"; }
