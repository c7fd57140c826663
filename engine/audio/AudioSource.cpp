/*
 * Keeps the play heads of a source's main clip and its one-shots, and reports what sounds to the
 * audio backend. Attaching registers a source with the AudioModule, whose frameBegin() then calls
 * advance() on the active ones. collectVoices() reads the same private state and appends one entry
 * per sounding voice; no samples are made here. Voice ids come from one counter in the module, so
 * a restarted clip can be told from one that is still running.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Play heads are float sums of frame times; a clip counts as finished within this of its end.
constexpr float endTolerance = 1e-5f;
}  // namespace

void AudioSource::setClip(AudioClipRef c) {
    if (c == clip_) return;
    // One-shots keep sounding: only the main clip's state is reset.
    clip_ = std::move(c);
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    playId_ = module_ ? module_->nextVoiceId() : playId_ + 1;
    // A zero-length clip is over at once.
    if (clip_->length() <= 0 && !loop_) playing_ = false;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::setTime(float t) {
    // Without a clip the range is 0 to 0, so the head goes to 0.
    const float len = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(t, 0.0f, len);
}

void AudioSource::playOneShot(AudioClipRef clip, float volumeScale) {
    if (!clip || clip->length() <= 0 || !isActiveAndEnabled()) return;
    if (shotCount_ == maxOneShots) {
        // Full: the oldest voice gives way.
        std::move(shots_.begin() + 1, shots_.end(), shots_.begin());
        // Eight voices become seven, so the new one lands in slot 7 and the array stays ordered
        // from oldest to newest.
        --shotCount_;
    }
    OneShot& s = shots_[shotCount_++];
    s.clip = std::move(clip);
    s.volumeScale = volumeScale < 0 ? 0 : volumeScale;
    s.time = 0;
    s.id = module_ ? module_->nextVoiceId() : 0;
}

// paused_ holds the one-shots too, since advance() and collectVoices() both skip a paused source.
bool AudioSource::isPlaying() const { return (playing_ && !paused_) || (shotCount_ > 0 && !paused_); }

void AudioSource::advance(float dt) {
    if (paused_ || dt <= 0) return;
    const float step = dt * pitch_;
    if (playing_ && clip_) {
        time_ += step;
        const float len = clip_->length();
        if (time_ + endTolerance >= len) {
            if (loop_ && len > 0) {
                // fmod keeps the overshoot so that a loop stays in time: at length 1, a head of
                // 1.02 becomes 0.02.
                time_ = std::fmod(time_, len);
                // A head just short of the end but within the tolerance passes fmod unchanged, and
                // wraps to 0 here.
                if (time_ + endTolerance >= len) time_ = 0;
            } else {
                playing_ = false;
                time_ = len;
            }
        }
    }
    // Packs the unfinished shots to the front in their order, which playOneShot() relies on to
    // find the oldest at index 0.
    std::size_t w = 0;
    for (std::size_t i = 0; i < shotCount_; ++i) {
        OneShot& s = shots_[i];
        s.time += step;
        if (s.time + endTolerance < s.clip->length()) {
            if (w != i) shots_[w] = std::move(s);
            ++w;
        }
    }
    // Clearing the tail drops the references to finished clips, which would otherwise be held
    // until the slot is reused.
    for (std::size_t i = w; i < shotCount_; ++i) shots_[i] = OneShot{};
    shotCount_ = w;
}

void AudioSource::stopAll() {
    stop();
    for (std::size_t i = 0; i < shotCount_; ++i) shots_[i] = OneShot{};
    shotCount_ = 0;
}

void AudioSource::onAttach() {
    module_ = &Runtime::current().module<AudioModule>();
    module_->add(*this);
}

void AudioSource::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

void AudioSource::onEffectiveChanged() {
    if (!isActiveAndEnabled()) {
        // Nothing is left to resume: on becoming active again, the source either starts from 0
        // through play() or stays silent.
        stopAll();
    } else if (playOnEnable_) {
        play();
    }
}

// ---------------------------------------------------------------------------------------------

void AudioListener::onAttach() { Runtime::current().module<AudioModule>().add(*this); }

void AudioListener::onDetach() {
    if (Runtime* rt = Runtime::currentOrNull())
        if (AudioModule* m = rt->findModule<AudioModule>()) m->remove(*this);
}

// ---------------------------------------------------------------------------------------------

void AudioModule::add(AudioSource& s) {
    s.slot_ = sources_.size();
    sources_.push_back(&s);
}

void AudioModule::remove(AudioSource& s) {
    // Swap-remove: sources are advanced independently, so their order does not matter.
    if (s.slot_ < sources_.size() && sources_[s.slot_] == &s) {
        sources_[s.slot_] = sources_.back();
        // Removing A from [A, B, C] gives [C, B] with C's slot set to 0. When s is itself the last
        // entry, it is written over itself and then popped.
        sources_[s.slot_]->slot_ = s.slot_;
        sources_.pop_back();
    }
    // This index is beyond the end of the list, so a second remove() fails the range test above.
    s.slot_ = static_cast<std::size_t>(-1);
}

void AudioModule::add(AudioListener& l) { listeners_.push_back(&l); }

void AudioModule::remove(AudioListener& l) { std::erase(listeners_, &l); }

AudioListener* AudioModule::listener() const {
    // Listeners stay in the order they were added, so the earliest active one wins.
    for (AudioListener* l : listeners_)
        if (l->awoken() && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioModule::frameBegin() {
    const float dt = clock_ == AudioClock::Unscaled ? Time::unscaledDeltaTime()
                                                    : Time::unscaledDeltaTime() * Time::timeScale();
    // The listener's pause freezes the heads of all sources, whichever clock is chosen.
    if (AudioListener::pause()) return;
    for (AudioSource* s : sources_)
        if (s->isActiveAndEnabled()) s->advance(dt);
}

void AudioModule::collectVoices(std::vector<AudioVoice>& out) const {
    for (const AudioSource* s : sources_) {
        if (!s->isActiveAndEnabled() || s->paused_) continue;
        const Vector3 pos = s->transform().position();
        // A muted voice is still listed, at volume 0, and its head keeps moving, so unmuting picks
        // the sound up mid-clip.
        const float vol = s->mute_ ? 0.0f : s->volume_;
        if (s->playing_ && s->clip_)
            out.push_back({s, s->clip_.get(), vol, s->pitch_, s->time_, pos, s->spatialBlend_, s->minDistance_,
                           s->maxDistance_, s->loop_, false, s->playId_});
        for (std::size_t i = 0; i < s->shotCount_; ++i) {
            const AudioSource::OneShot& o = s->shots_[i];
            out.push_back({s, o.clip.get(), vol * o.volumeScale, s->pitch_, o.time, pos, s->spatialBlend_,
                           s->minDistance_, s->maxDistance_, false, true, o.id});
        }
    }
}

}  // namespace engine
