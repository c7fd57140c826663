#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

// Sound output: each frame the sounding voices of the AudioModule (volume, pitch, play head, 3D
// position) are handed to SDL's audio thread, which mixes them at the master volume. The engine owns
// the play heads; the mixer plays on smoothly between frames and only jumps back to the engine's
// play head when the two drift apart (a restart, a seek). Clips are synthesised from their recipe on
// first use (noises, tones, chirps), since the game ships no sound files. Without an audio device the
// output stays closed and the game runs silent.
class AudioOut {
public:
    ~AudioOut();
    // False (and silent) when no device can be opened; the reason goes to error.
    bool open(std::string& error);
    void close();
    bool active() const { return dev_ != 0; }
    void update(Runtime& rt);

    // Synthesises a clip at the given rate (mono, [-1, 1]); public for tests.
    static void synthesise(const AudioClip& clip, int rate, std::vector<float>& out);

private:
    struct Clip {
        std::string name;
        float length = 0, frequency = 0, endFrequency = 0;
        SoundKind kind = SoundKind::Tone;
        std::vector<float> samples;
    };
    struct Voice {
        std::uint64_t id = 0;
        const Clip* clip = nullptr;
        double pos = 0;  // samples
        float pitch = 1;
        float gainL = 0, gainR = 0;      // target
        float curL = 0, curR = 0;        // ramped in the mixer
        bool loop = false;
        bool seen = false;
        bool stopping = false;
    };
    static constexpr std::size_t kMaxVoices = 64;

    const Clip* clipFor(const AudioClip& c);
    static void callback(void* self, Uint8* stream, int len);
    void mix(float* out, int frames);

    SDL_AudioDeviceID dev_ = 0;
    int rate_ = 48000;
    std::unordered_map<const AudioClip*, std::unique_ptr<Clip>> clips_;
    std::vector<std::unique_ptr<Clip>> retired_;  // replaced clips, kept while a voice may still read them
    std::array<Voice, kMaxVoices> voices_{};      // shared with the audio thread (under the device lock)
    std::size_t voiceCount_ = 0;
    std::vector<AudioVoice> collected_;
};

}  // namespace engine::sdl
