/*
 * Copies the ragdoll switch to the limbs on each unpaused frame: 1 activates them and frees their
 * bodies, 0 reverses that, other values change nothing.
 */
#include "game/kite/Rag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"

void Rag::update() {
    if (Menu::pause) return;
    const bool on = MovPlayer::ragDoll == 1;
    if (!on && MovPlayer::ragDoll != 0) return;
    for (auto* m : membro)
        if (m) m->setActive(on);
    for (auto* c : col)
        if (c) c->setEnabled(on);
    for (auto* b : rb)
        if (b) b->setIsKinematic(!on);
}
