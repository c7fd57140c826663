#include "game/world/Destroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

void Destroy::onCollisionEnter(const engine::Collision&) { startSequence(Pos()); }

// Every contact starts its own; removing an object twice is harmless.
engine::Sequence Destroy::Pos() {
    co_await engine::wait(0.1f);
    engine::destroy(gameObject());
}
