/*
 * The tag of whatever the tyre touches picks an effect and a clip, contact spawns the effect and
 * starts the sound, and PosContato later switches the source off.
 */
#include "game/vehicles/Pneu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/shared/Names.h"

void Pneu::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (g.compareTag(Tags::Chao)) contact(0, 0);
    if (g.compareTag(Tags::Concreto) || g.compareTag(Tags::Cenario) || g.compareTag(Tags::Madeira)) contact(0, 1);
    if (g.compareTag(Tags::Agua)) contact(1, 2);
}

// Indexes past the end of fx or som skip just that part of the contact.
void Pneu::contact(int effect, int clip) {
    if (aud) aud->setEnabled(true);
    if (roda && effect < static_cast<int>(fx.size()) && fx[static_cast<std::size_t>(effect)])
        engine::instantiate(fx[static_cast<std::size_t>(effect)], roda->position(), roda->rotation());
    startSequence(PosContato());
    // A clip still playing is not cut off, so a second surface touched meanwhile gets its effect
    // but no sound.
    if (aud && aud->enabled() && !aud->isPlaying() && clip < static_cast<int>(som.size())) {
        aud->setClip(som[static_cast<std::size_t>(clip)]);
        aud->play();
    }
}

engine::Sequence Pneu::PosContato() {
    co_await engine::wait(2.0f);
    // A sound still playing keeps its source; a later contact checks again.
    if (aud && !aud->isPlaying()) aud->setEnabled(false);
}
