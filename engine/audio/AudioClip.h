#pragma once
#include <memory>
#include <string>

namespace engine {

// How the audio backend synthesises a clip (the game ships no sound files).
enum class SoundKind { Noise, Tone, Chirp };

// A named sound of a fixed length, shared by reference. The recipe (kind, frequency, end frequency
// for chirps) is all the backend needs to make the samples.
class AudioClip {
public:
    AudioClip(std::string name, float length, SoundKind kind = SoundKind::Tone, float frequency = 440.0f,
              float endFrequency = 0.0f)
        : name_(std::move(name)), length_(length > 0 ? length : 0), kind_(kind), frequency_(frequency),
          endFrequency_(endFrequency > 0 ? endFrequency : frequency) {}

    static std::shared_ptr<AudioClip> make(std::string name, float length, SoundKind kind = SoundKind::Tone,
                                           float frequency = 440.0f, float endFrequency = 0.0f) {
        return std::make_shared<AudioClip>(std::move(name), length, kind, frequency, endFrequency);
    }

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }
    SoundKind kind() const { return kind_; }
    float frequency() const { return frequency_; }
    float endFrequency() const { return endFrequency_; }

private:
    std::string name_;
    float length_;
    SoundKind kind_;
    float frequency_;
    float endFrequency_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
