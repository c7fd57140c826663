/*
 * Turns the engine's list of sounding voices into stereo samples on SDL's audio thread. On the
 * game thread, update() collects the voices, finds or synthesises their samples, and then, under
 * the device lock, matches them by id to the mixer's own table and sets target gains. SDL calls
 * callback(), and so mix(), whenever it needs a buffer; that side ramps the gains, steps the
 * positions and removes finished voices. The voice table and its count are shared by both threads,
 * so update() may touch them only while it holds the lock.
 */
#include "engine/backend/sdl/AudioOut.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/NameHash.h"

namespace engine::sdl {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

AudioOut::~AudioOut() { close(); }

bool AudioOut::open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    // Only the rate may differ from the request, so mix() can count on interleaved stereo floats.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!dev_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    // Clips are synthesised at the device's real rate, which lets the mixer step one sample per
    // output frame at pitch 1. It must be known before the first clip is made.
    rate_ = have.freq;
    collected_.reserve(kMaxVoices);
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(dev_, 0);
    return true;
}

void AudioOut::close() {
    // Closing waits for a running callback to end, so the voice count can then be reset without
    // the lock.
    if (dev_) SDL_CloseAudioDevice(dev_);
    dev_ = 0;
    voiceCount_ = 0;
}

void AudioOut::synthesise(const AudioClip& c, int rate, std::vector<float>& out) {
    // Caps the buffer: 20 seconds at 48000 Hz is 960000 floats.
    const float len = std::min(c.length(), 20.0f);
    const std::size_t n = static_cast<std::size_t>(len * static_cast<float>(rate));
    out.assign(n, 0.0f);
    if (n == 0) return;
    // Fades of 5 ms in and 20 ms out avoid clicks at the ends. At 48000 Hz they take 240 and 960
    // samples, so sample 120 plays at half level.
    const float attack = 0.005f * static_cast<float>(rate), release = 0.02f * static_cast<float>(rate);
    // Seeding from the name gives a clip the same noise each time it is synthesised.
    std::uint32_t seed = nameHash(c.name()) | 1u;
    float phase = 0, lp = 0;
    const float f0 = std::max(c.frequency(), 1.0f), f1 = std::max(c.endFrequency(), 1.0f);
    // Noises: a one-pole low-pass whose corner follows the recipe's frequency.
    const float k = 1.0f - std::exp(-kTwoPi * std::min(f0, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate));
    const bool shortSound = len < 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        float env = std::min(1.0f, static_cast<float>(i) / attack) * std::min(1.0f, static_cast<float>(n - i) / release);
        float s = 0;
        switch (c.kind()) {
            case SoundKind::Tone:
                phase += kTwoPi * f0 / static_cast<float>(rate);
                // The fundamental plus two weaker harmonics reach at most 1.4, which the 0.6 below
                // brings down to 0.84.
                s = std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
                s *= 0.6f;
                if (shortSound) env *= 1.0f - 0.6f * t;
                break;
            case SoundKind::Chirp:
                // Adding up the phase step by step lets the frequency glide without jumps in the
                // wave: from 400 to 800 Hz, the halfway step uses 600.
                phase += kTwoPi * (f0 + (f1 - f0) * t) / static_cast<float>(rate);
                s = 0.8f * std::sin(phase);
                env *= 1.0f - 0.7f * t;
                break;
            case SoundKind::Noise: {
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^23, less 1, give a value from -1 up to just below
                // 1.
                const float w = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
                lp += k * (w - lp);
                s = lp * 1.6f;
                if (shortSound) env *= std::exp(-4.0f * t);
                break;
            }
        }
        // Taking off 64 whole turns leaves the sines unchanged and keeps the float small enough to
        // stay precise.
        if (phase > kTwoPi * 64) phase -= kTwoPi * 64;
        out[i] = std::clamp(s * env * 0.5f, -1.0f, 1.0f);
    }
}

const AudioOut::Clip* AudioOut::clipFor(const AudioClip& c) {
    auto it = clips_.find(&c);
    if (it != clips_.end()) {
        Clip& k = *it->second;
        // A freed clip's address may come back as another clip: check the recipe is the same.
        if (k.length == c.length() && k.kind == c.kind() && k.frequency == c.frequency() &&
            k.endFrequency == c.endFrequency() && k.name == c.name())
            return &k;
        // A voice may still point at these samples, so the entry is set aside rather than freed.
        // Moving the unique_ptr leaves the Clip at its address.
        retired_.push_back(std::move(it->second));
        clips_.erase(it);
    }
    auto k = std::make_unique<Clip>();
    k->name = c.name();
    k->length = c.length();
    k->kind = c.kind();
    k->frequency = c.frequency();
    k->endFrequency = c.endFrequency();
    synthesise(c, rate_, k->samples);
    const Clip* p = k.get();
    clips_.emplace(&c, std::move(k));
    return p;
}

void AudioOut::update(Runtime& rt) {
    if (!dev_) return;
    collected_.clear();
    AudioModule* am = rt.findModule<AudioModule>();
    if (am) am->collectVoices(collected_);
    const AudioListener* listener = am ? am->listener() : nullptr;
    const Vector3 lp = listener ? listener->transform().position() : Vector3{};
    const Vector3 right = listener ? listener->transform().right() : Vector3::right();
    const float master = AudioListener::pause() ? 0.0f : AudioListener::volume();

    // Synthesis (allocation on a clip's first use) happens outside the device lock.
    const Clip* clipsOf[kMaxVoices];
    // Voices beyond the first 64 collected are not handed to the mixer this frame.
    const std::size_t count = std::min(collected_.size(), kMaxVoices);
    for (std::size_t i = 0; i < count; ++i) clipsOf[i] = collected_[i].clip ? clipFor(*collected_[i].clip) : nullptr;

    // Keeps the callback out while the table changes, so a long stay here would delay the sound.
    SDL_LockAudioDevice(dev_);
    for (std::size_t v = 0; v < voiceCount_; ++v) voices_[v].seen = false;
    for (std::size_t i = 0; i < count; ++i) {
        const AudioVoice& in = collected_[i];
        if (!clipsOf[i] || clipsOf[i]->samples.empty()) continue;
        float gain = in.volume * master;
        float pan = 0;
        if (in.spatialBlend > 0 && listener) {
            const Vector3 d = in.position - lp;
            const float dist = d.magnitude();
            float att = 1;
            if (dist > in.minDistance)
                att = in.maxDistance > in.minDistance
                          ? std::clamp(1.0f - (dist - in.minDistance) / (in.maxDistance - in.minDistance), 0.0f, 1.0f)
                          : 0.0f;
            // The blend weighs the distance fade: with a range of 1 to 5 and a distance of 3, att
            // is 0.5, and a blend of 0.5 gives a factor of 0.75.
            gain *= 1.0f + (att - 1.0f) * in.spatialBlend;
            // Right at the listener there is no direction to pan to, and the division could be by
            // zero.
            if (dist > 1e-3f) pan = Vector3::Dot(d / dist, right) * in.spatialBlend;
        }
        const float ang = (pan + 1.0f) * 0.25f * 3.14159265f;  // constant power, centre = 1 on both
        // At pan 0 both factors are 1; at -1 the left is about 1.41 and the right 0.
        const float gl = gain * std::cos(ang) * 1.41421356f, gr = gain * std::sin(ang) * 1.41421356f;
        Voice* v = nullptr;
        // A restarted sound has a new id and matches nothing, so it gets a fresh voice while the
        // old one fades out.
        for (std::size_t k = 0; k < voiceCount_; ++k)
            if (voices_[k].id == in.id && voices_[k].clip == clipsOf[i] && !voices_[k].stopping) v = &voices_[k];
        const double enginePos = static_cast<double>(in.time) * rate_;
        if (!v) {
            // With the table full the voice is skipped; a later update() can add it at the play
            // head it has by then.
            if (voiceCount_ >= kMaxVoices) continue;
            v = &voices_[voiceCount_++];
            *v = Voice{};
            v->id = in.id;
            v->clip = clipsOf[i];
            v->pos = enginePos;
        } else if (!in.loop && std::fabs(v->pos - enginePos) > 0.15 * rate_) {
            // Only a gap of more than 0.15 s (7200 samples at 48000 Hz) counts as a seek. Smaller
            // drift is left alone, since correcting it would be heard as a jump.
            v->pos = enginePos;
        }
        v->pitch = in.pitch;
        v->loop = in.loop;
        v->gainL = gl;
        v->gainR = gr;
        v->seen = true;
    }
    // Voices the engine no longer lists fade out over one buffer (no click), then go.
    for (std::size_t v = 0; v < voiceCount_; ++v)
        if (!voices_[v].seen) voices_[v].stopping = true, voices_[v].gainL = voices_[v].gainR = 0;
    SDL_UnlockAudioDevice(dev_);
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
    // A stereo float frame is 8 bytes, so 8192 bytes make 1024 frames.
    static_cast<AudioOut*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void AudioOut::mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // The index moves on only when a voice is kept, because a removal puts the last voice into the
    // same slot.
    for (std::size_t k = 0; k < voiceCount_;) {
        Voice& v = voices_[k];
        const std::vector<float>& s = v.clip->samples;
        const double n = static_cast<double>(s.size());
        // Spreading the gain change over the buffer avoids steps in volume; a new voice starts
        // from 0 and so fades in.
        const float dl = (v.gainL - v.curL) / static_cast<float>(frames), dr = (v.gainR - v.curR) / static_cast<float>(frames);
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (v.pos >= n) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // n is above 0 here because update() gives no voice to an empty clip.
                v.pos = std::fmod(v.pos, n);
            }
            const auto i0 = static_cast<std::size_t>(v.pos);
            // The last sample blends into the first when looping, and otherwise into itself, so
            // the read stays in bounds.
            const std::size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
            const float fr = static_cast<float>(v.pos - static_cast<double>(i0));
            const float x = s[i0] + (s[i1] - s[i0]) * fr;
            v.curL += dl;
            v.curR += dr;
            out[f * 2] += x * v.curL;
            out[f * 2 + 1] += x * v.curR;
            v.pos += v.pitch;
        }
        // Lands exactly on the target, without the rounding left by the many small steps.
        v.curL = v.gainL;
        v.curR = v.gainR;
        // A stopping voice has just played its ramp down to 0, so it can go without a click.
        if (ended || (v.stopping)) {
            voices_[k] = voices_[--voiceCount_];
            continue;
        }
        ++k;
    }
    // Voices are summed freely above, so the total can leave the output range.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::sdl
