#include "game/kite/PipExtra.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/shared/Names.h"

using namespace engine;

void PipExtra::update() {
    // Follows the player; with no object tagged "Player" (between scenes, in tests) it waits.
    GameObject* player = gameObject().scene().findWithTag(Tags::Player);
    if (!player) return;
    transform().setPosition(player->transform().position());
}

void PipExtra::onTriggerEnter(Collider& other) {
    if (other.gameObject().nameTag() == Names::AuxInv) startSequence(Off());
}

Sequence PipExtra::Off() {
    co_await wait(0.1f);
    destroy(gameObject());
}
