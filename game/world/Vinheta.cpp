/*
 * Runs as one sequence started in awake, which reads the duel state once after a short wait and
 * destroys its object 12 s later, whether or not a clip was played.
 */
#include "game/world/Vinheta.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/kite/Pipa.h"
#include "game/session/X1arena.h"

void Vinheta::awake() { startSequence(Toca()); }

engine::Sequence Vinheta::Toca() {
    co_await engine::wait(0.2f);
    // The outcome is still set for the first 5.5 s of the closing.
    if (Pipa::x1 != 0 && X1arena::final != 0) {
        // Recorded before the audio checks, so it holds the outcome even without a source or clip.
        played_ = X1arena::final;
        if (aud)
            if (const engine::AudioClipRef& c = clip[X1arena::final == 1 ? 0 : 1]) {
                aud->setClip(c);
                aud->play();
            }
    }
    co_await engine::wait(12.0f);
    engine::destroy(gameObject());
}
