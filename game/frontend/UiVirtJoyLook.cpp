/*
 * Flags the look stick as held between press and release, and refits its touch area at both
 * moments.
 */
#include "game/frontend/UiVirtJoyLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/PlayerMode.h"

void UiVirtJoyLook::CheckMovAct() {
    if (MovPlayer::movAct != PlayerMode::OnFoot || !floating) return;
    // A null `persoPack` counts as hidden, so the area becomes 880 by 600.
    const bool dressing = persoPack && persoPack->activeSelf();
    floating->setSize(dressing ? engine::Vector2{1280, 1280} : engine::Vector2{880, 600});
}

void UiVirtJoyLook::pressFlags() {
    OutputTouchStick::pressFlags();
    CheckMovAct();
    camMove = true;
}

void UiVirtJoyLook::releaseFlags() {
    OutputTouchStick::releaseFlags();
    CheckMovAct();
    camMove = false;
}
