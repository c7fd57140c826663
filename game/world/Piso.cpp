#include "game/world/Piso.h"

#include "engine/core/GameObject.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"

int Piso::botOf(const engine::Collider& c) const {
    for (int n = 1; n <= 10; ++n)
        if (botCol[static_cast<std::size_t>(n)] == &c) return n;
    return 0;
}

void Piso::onTriggerEnter(engine::Collider& other) {
    const int n = botOf(other);
    if (n == 0) return;
    botX1 = n;
    if (MovPlayer::movAct != PlayerMode::OnFoot || Menu::movOff != ControlsOff::On) return;
    Save::x1Load = true;
    if (x1Diag) x1Diag->setActive(true);
}

void Piso::onTriggerExit(engine::Collider& other) {
    if (botOf(other) == 0) return;
    Save::x1Load = false;
    if (x1Diag) x1Diag->setActive(false);
    if (Pipa::x1 == 0) botX1 = 0;
}
