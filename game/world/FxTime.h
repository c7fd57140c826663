#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
}

// Where a falling piece lands: hitting the ground, a building, scenery or a hazard leaves the impact
// effect at the piece; falling into water leaves the splash and plays one of three splash sounds.
// Wood, and anything else, leaves nothing.
class FxTime : public engine::Behaviour {
public:
    std::array<engine::Template, 2> fx{};       // [0] impact, [1] splash
    engine::AudioSource* aud = nullptr;         // plays the splash
    std::array<engine::AudioClipRef, 3> som{};  // splash sounds

    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
};
