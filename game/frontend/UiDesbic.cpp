/*
 * Sets the rod's dive flags from the stick; `pressed` can outlast Eixo::desb, which the rod itself
 * may clear mid-hold.
 */
#include "game/frontend/UiDesbic.h"

#include "game/kite/Eixo.h"

void UiDesbic::onDisable() {
    TouchStick::onDisable();
    pressed = false;
}

void UiDesbic::pressFlags() {
    Eixo::desb = true;
    pressed = true;
}

void UiDesbic::releaseFlags() {
    Eixo::desb = false;
    pressed = false;
}

void UiDesbic::fadeFlag(bool on) { Eixo::fadeDesbic = on; }
