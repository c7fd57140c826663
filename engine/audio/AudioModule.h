#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Module.h"
#include "engine/math/Vector3.h"

namespace engine {

class Runtime;
class AudioSource;
class AudioClip;
class AudioListener;

// Which time the play heads follow.
enum class AudioClock {
    Unscaled,  // real time: what the speakers do; slow motion does not stretch a sound (default)
    Scaled,    // game time: sounds freeze at time scale 0 and last longer in slow motion
};

// One sounding voice, for the audio backend.
struct AudioVoice {
    const AudioSource* source;
    const AudioClip* clip;
    float volume;  // source volume times the one-shot scale (master volume and distance not applied)
    float pitch;
    float time;    // play head, seconds into the clip
    Vector3 position;
    float spatialBlend;
    float minDistance;
    float maxDistance;
    bool loop;
    bool oneShot;
    std::uint64_t id;  // changes when the voice restarts
};

// Advances the play heads at the start of each frame (step 1) and lists what sounds.
class AudioModule : public RuntimeModule {
public:
    explicit AudioModule(Runtime&) {}

    void frameBegin() override;

    static AudioClock clock() { return clock_; }
    static void setClock(AudioClock c) { clock_ = c; }

    // Appends the sounding voices (the caller keeps and clears the vector: no allocation once warm).
    void collectVoices(std::vector<AudioVoice>& out) const;
    // The first enabled listener on an active object (null when none).
    AudioListener* listener() const;

    const std::vector<AudioSource*>& sources() const { return sources_; }
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);
    std::uint64_t nextVoiceId() { return ++voiceIds_; }

private:
    static inline AudioClock clock_ = AudioClock::Unscaled;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::uint64_t voiceIds_ = 0;
};

}  // namespace engine
