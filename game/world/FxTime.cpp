/*
 * Collision and trigger callbacks leave an effect with the piece's own position and rotation.
 * Solid contact is matched by tag, while water counts only as a trigger; no state is kept, so a
 * second contact spawns a second effect.
 */
#include "game/world/FxTime.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "game/shared/Names.h"

namespace {
void spawnAt(const engine::Template& t, const engine::Transform& at) {
    if (t) engine::instantiate(t, at.position(), at.rotation());
}
}  // namespace

void FxTime::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    const engine::Tag& tag = c.gameObject->tag();
    if (tag == Tags::Chao || tag == Tags::Concreto || tag == Tags::Cenario || tag == Tags::Finish) spawnAt(fx[0], transform());
}

void FxTime::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != Tags::Agua) return;
    spawnAt(fx[1], transform());
    if (!aud) return;
    // The upper bound is exclusive: 0, 1 or 2 is drawn.
    aud->setClip(som[static_cast<std::size_t>(engine::Random::range(0, 3))]);
    aud->play();
}
