#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// A hit sound on an effect: at creation it plays a random clip of its kind (1: clips 1..4, 2: clips
// 5..7, 3: clip 4, any other kind none) and removes its object once the sound is over: at 0.5 s if it
// has ended by then, else at 1.5 s, else when it ends.
class HitSom : public engine::Behaviour {
public:
    int tipo = 0;
    engine::AudioSource* aud = nullptr;
    std::vector<engine::AudioClipRef> som;  // [1..7]

    void awake() override;

private:
    void TipoHit();
    void play(int first, int last);
    engine::Sequence TimeDestro();
};
