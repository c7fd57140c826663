/*
 * Tests audio sources by play head and playing state, without listening to any output. The fixture
 * makes one source in a test world, and run advances it in 10 ms frames, so an expected position
 * is frames times 0.01 times pitch. The main clip and one-shots are tracked separately, yet both
 * count for isPlaying. The clock choice and the master volume are shared by all sources, so the
 * tests put them back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // Set in the constructor and again in the destructor, so neither this test nor the next
        // depends on what ran before.
        AudioModule::setClock(AudioClock::Unscaled);
        AudioListener::setVolume(1);
        // The world owns the component; src merely points to it and is valid as long as the object
        // lives.
        src = &w.create("Speaker").addComponent<AudioSource>();
        w.awake();
    }
    ~AudioTest() override {
        AudioModule::setClock(AudioClock::Unscaled);
        AudioListener::setVolume(1);
    }
    // Frames of 1/100 s: clip lengths in the tests are whole hundredths.
    void run(int n) { w.frames(n, 0.01f); }
    TestWorld w;
    AudioSource* src;
    AudioClipRef one = AudioClip::make("one", 1.0f);
    AudioClipRef two = AudioClip::make("two", 2.0f, SoundKind::Noise);
};

}  // namespace

TEST_F(AudioTest, IsPlayingEndsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;  // of 10 ms
    };
    // A clip of 1 s lasts 1 / pitch seconds: 100, 50 and 200 frames. Each case stops one frame
    // short, checks that it still plays, then runs the last frame.
    const Case cases[] = {{1.0f, 99}, {2.0f, 49}, {0.5f, 199}};
    for (const Case& c : cases) {
        src->setClip(one);
        src->setPitch(c.pitch);
        src->play();
        run(c.framesStillPlaying);
        EXPECT_TRUE(src->isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(src->time(), c.framesStillPlaying * 0.01f * c.pitch, 1e-3f);
        run(1);
        EXPECT_FALSE(src->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsThePlayHead) {
    src->setClip(one);
    src->setLoop(true);
    src->play();
    // 2.5 s into a looping 1 s clip is two full passes plus 0.5 s.
    run(250);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, AssigningAnotherClipStopsTheSameClipDoesNot) {
    src->setClip(one);
    src->play();
    run(10);
    src->setClip(one);
    EXPECT_TRUE(src->isPlaying());
    src->setClip(two);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    // "clip k playing": assign if needed, play if not playing.
    src->play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip(), two);
}

TEST_F(AudioTest, PlayOneShotKeepsTheClipAndMixesSeparately) {
    src->setClip(two);
    src->setVolume(0.5f);
    src->playOneShot(one, 0.4f);
    EXPECT_EQ(src->clip(), two);
    EXPECT_FALSE(src->isPlayingClip());
    EXPECT_TRUE(src->isPlaying()) << "a sounding one-shot counts as playing";
    std::vector<AudioVoice> voices;
    w.runtime().module<AudioModule>().collectVoices(voices);
    // Stops the test before voices[0] is read if nothing is sounding.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].oneShot);
    EXPECT_EQ(voices[0].clip, one.get());
    // The source's volume multiplies the one-shot's own: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.2f);
    src->play();  // the main clip alongside
    voices.clear();
    w.runtime().module<AudioModule>().collectVoices(voices);
    EXPECT_EQ(voices.size(), 2u);
    // One second ends the 1 s one-shot but brings the 2 s main clip just halfway.
    run(100);
    EXPECT_EQ(src->oneShotCount(), 0u);
    EXPECT_TRUE(src->isPlayingClip());
}

TEST_F(AudioTest, DisablingStopsAndPlayOnEnableRestarts) {
    src->setClip(one);
    src->setLoop(true);
    src->play();
    src->playOneShot(two);
    src->setEnabled(false);
    // The one-shot is stopped along with the loop, or isPlaying would still be true.
    EXPECT_FALSE(src->isPlaying());
    src->play();  // ignored while disabled
    EXPECT_FALSE(src->isPlaying());
    // This has to be set before the source is enabled, since enabling is what starts the clip.
    src->setPlayOnEnable(true);
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    src->gameObject().setActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ClockChoiceUnderSlowMotion) {
    src->setClip(one);
    Time::setTimeScale(0.5f);
    src->play();
    run(100);  // 1 s real, 0.5 s game
    EXPECT_FALSE(src->isPlaying()) << "real-time clock: slow motion does not stretch a sound";
    AudioModule::setClock(AudioClock::Scaled);
    src->play();
    run(100);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    Time::setTimeScale(0);
    run(100);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f) << "frozen at time scale 0";
    // The fixture restores the clock and the volume but not the time scale, so the test does it.
    Time::setTimeScale(1);
}

TEST_F(AudioTest, PauseHoldsThePlayHead) {
    src->setClip(one);
    src->play();
    run(20);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    // Two seconds pass, twice the clip's length, and the head still stands at the 0.2 s reached
    // before the pause.
    run(200);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
}

TEST(AudioListener, MasterVolumeIsClampedOnWrite) {
    // NaN compares false with both limits, so an ordinary clamp can let it through; here it must
    // become 0.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [in, out] : cases) {
        AudioListener::setVolume(in);
        EXPECT_EQ(AudioListener::volume(), out) << in;
    }
    AudioListener::setVolume(1);
}
