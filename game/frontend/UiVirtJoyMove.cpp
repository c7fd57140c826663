/*
 * Shows the move stick as held without a press, and passes its fade flag on to MovPlayer.
 */
#include "game/frontend/UiVirtJoyMove.h"

#include "engine/ui/RectTransform.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/MovPlayer.h"

void UiVirtJoyMove::TesteCtr() {
    // With no container the move home is skipped, but the rest still runs.
    if (containerRect) containerRect->setAnchoredPosition(home());
    SetupHandle();
    if (UiVirtJoyLook::fadeMode == 0) {
        paint(0, 1);
        paint(1, 2);
    } else {
        MovPlayer::fadeMove = true;
    }
}

void UiVirtJoyMove::fadeFlag(bool on) { MovPlayer::fadeMove = on; }
