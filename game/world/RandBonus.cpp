/*
 * Filters entering colliders by name tag and credits Menu::din at once, leaving the object's
 * removal to a delayed sequence started on each accepted entry.
 */
#include "game/world/RandBonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/session/Menu.h"
#include "game/shared/Names.h"

void RandBonus::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().nameTag() != Names::AuxInv) return;
    Menu::din += 1;
    startSequence(Pos());
}

engine::Sequence RandBonus::Pos() {
    co_await engine::wait(0.1f);
    engine::destroy(gameObject());
}
