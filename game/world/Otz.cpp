/*
 * Ties the animator's enabled state to the visibility callbacks.
 */
#include "game/world/Otz.h"

#include "engine/anim/Animator.h"

void Otz::onBecameVisible() {
    if (anim) anim->setEnabled(true);
}

void Otz::onBecameInvisible() {
    if (anim) anim->setEnabled(false);
}
