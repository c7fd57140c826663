#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioModule;

// A sound emitter at its object's position. The play head advances once per frame at the frame's
// start (the AudioModule), by the frame time times the pitch, on the audio clock (real time by default,
// see AudioModule::setClock). A non-looping clip stops once the play head reaches its length, i.e.
// after length / pitch seconds.
//
// - Assigning a different clip stops the source ("clip k playing" = assign k if it is not the clip,
//   then play if not playing). Assigning the same clip changes nothing.
// - play() restarts from the beginning, even when already playing.
// - playOneShot(clip, scale) mixes an extra voice; it changes neither clip() nor the main play head.
//   At most maxOneShots run at once per source (the oldest is dropped).
// - isPlaying() is true while the main clip or any one-shot is sounding (not while paused).
// - Disabling the source, or deactivating its object, stops everything. With playOnEnable set, becoming
//   active and enabled starts the clip (engine hums that are only ever enabled).
class AudioSource : public Component {
public:
    static constexpr std::size_t maxOneShots = 8;

    struct OneShot {
        AudioClipRef clip;
        float volumeScale = 1;
        float time = 0;  // play head, seconds of clip
        std::uint64_t id = 0;
    };

    AudioSource() = default;

    const AudioClipRef& clip() const { return clip_; }
    void setClip(AudioClipRef c);
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float pitch() const { return pitch_; }
    void setPitch(float p) { pitch_ = p < 0 ? 0 : (p > 3 ? 3 : p); }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool p) { playOnEnable_ = p; }
    // 3D range: full volume inside minDistance, fading to silence at maxDistance.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d) { minDistance_ = d < 0 ? 0 : d; }
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d) { maxDistance_ = d < 0 ? 0 : d; }
    // 0 = flat 2D sound, 1 = fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b) { spatialBlend_ = b < 0 ? 0 : (b > 1 ? 1 : b); }

    // Ignored while not active and enabled, or without a clip.
    void play();
    void stop();
    void pause();
    void unPause();
    void playOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // The main clip only (one-shots aside).
    bool isPlayingClip() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Main play head, seconds into the clip.
    float time() const { return time_; }
    void setTime(float t);
    // Bumped by each play(): the backend restarts its voice when it changes.
    std::uint64_t playId() const { return playId_; }
    const std::array<OneShot, maxOneShots>& oneShots() const { return shots_; }
    std::size_t oneShotCount() const { return shotCount_; }

    // Advances the play heads by dt seconds of the audio clock (the module calls it).
    void advance(float dt);

protected:
    void onAttach() override;
    void onDetach() override;
    void onEffectiveChanged() override;

private:
    friend class AudioModule;
    void stopAll();
    AudioClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnEnable_ = false;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float spatialBlend_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::uint64_t playId_ = 0;
    std::array<OneShot, maxOneShots> shots_{};
    std::size_t shotCount_ = 0;
    AudioModule* module_ = nullptr;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// Where the player hears from. The master volume is program-wide and clamped to [0, 1] on write.
class AudioListener : public Component {
public:
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = v != v ? 0 : (v < 0 ? 0 : (v > 1 ? 1 : v)); }
    static bool pause() { return pause_; }
    static void setPause(bool p) { pause_ = p; }

protected:
    void onAttach() override;
    void onDetach() override;

private:
    static inline float volume_ = 1;
    static inline bool pause_ = false;
};

}  // namespace engine
