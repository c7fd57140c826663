#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// The duel jingle, created at the player when a duel's closing starts: a moment later it plays the
// winning or the losing clip by the duel's outcome, and it removes itself once done.
class Vinheta : public engine::Behaviour {
public:
    engine::AudioSource* aud = nullptr;
    std::array<engine::AudioClipRef, 2> clip{};  // [0] winning, [1] losing
    int played() const { return played_; }       // 1 won, -1 lost, 0 nothing played yet

    void awake() override;

private:
    engine::Sequence Toca();
    int played_ = 0;
};
