#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

// A tyre of the car: touching down on a surface throws up dust (a splash on water) at the tyre and
// plays that surface's contact sound; the sound's source switches itself off once it has finished.
class Pneu : public engine::Behaviour {
public:
    engine::Transform* roda = nullptr;      // the tyre, where the effects appear
    std::vector<engine::Template> fx;       // 0 dust, 1 splash
    engine::AudioSource* aud = nullptr;
    std::vector<engine::AudioClipRef> som;  // 0 earth, 1 hard ground, 2 water

    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence PosContato();

private:
    void contact(int effect, int clip);
};
