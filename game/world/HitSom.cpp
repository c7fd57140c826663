/*
 * Plays one random clip at creation and runs a timed sequence beside it that destroys the object
 * once its audio source is silent. The two share nothing but that source.
 */
#include "game/world/HitSom.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Random.h"

void HitSom::awake() { TipoHit(); }

void HitSom::TipoHit() {
    // Started whatever tipo is, so an object that plays nothing is also removed, at the 0.5 s
    // check.
    startSequence(TimeDestro());
    switch (tipo) {
        case 1: play(1, 4); break;
        case 2: play(5, 7); break;
        case 3: play(4, 4); break;
        default: break;
    }
}

void HitSom::play(int first, int last) {
    if (!aud || aud->isPlaying()) return;
    // Here last is inclusive: play(5, 7) draws 5, 6 or 7.
    const int k = engine::Random::range(first, last + 1);
    if (k < 0 || static_cast<std::size_t>(k) >= som.size() || !som[static_cast<std::size_t>(k)]) return;
    aud->setClip(som[static_cast<std::size_t>(k)]);
    aud->play();
}

engine::Sequence HitSom::TimeDestro() {
    auto playing = [this] { return aud && aud->isPlaying(); };
    co_await engine::wait(0.5f);
    if (!playing()) {
        engine::destroy(gameObject());
        co_return;
    }
    co_await engine::wait(1.0f);
    if (!playing()) {
        engine::destroy(gameObject());
        co_return;
    }
    // A clip longer than 1.5 s: the object goes when it ends, rather than staying for good.
    while (playing()) co_await engine::wait(0.1f);
    engine::destroy(gameObject());
}
