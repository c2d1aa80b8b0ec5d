/*
 * Checks streamed sounds, which a job in the device's tree keeps feeding into a ring buffer. Play
 * starts nothing audible by itself: the next job update makes the ring, and later updates refill
 * it, move fades and notice the end. Tests advance in 50 ms steps that first pull sound from the
 * sink, then move the clock and update the tree. What a step returns therefore reflects the update
 * before it, which explains the extra steps around starts, stops and volume changes.
 */
#include <gtest/gtest.h>

#include "runtime/sound/glib_pcm_stream.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using namespace sound_test;

class SoundPcmStreamTest : public ::testing::Test {
protected:
    // Hands back the concrete class instead of the interface, since the tests also use its fade
    // times and byte counters.
    ref_ptr<GLibPcmStream> Opened(const std::vector<uint8_t>& file) {
        ref_ptr<IGPcmStream> made;
        EXPECT_EQ(device->CreatePcmStream(made), kGOk);
        EXPECT_EQ(made->Open(MemoryStream(file).Get(), nullptr), kGOk);
        return ref_ptr<GLibPcmStream>(dynamic_cast<GLibPcmStream*>(made.Get()));
    }
    std::vector<int16_t> Step() { return sound.Step(*device); }
    // Runs whole 50 ms steps, so 450 means 9 steps and a length between two steps is rounded up.
    std::vector<int16_t> Run(uint32_t ms) { return sound.Run(*device, ms); }
    // The volume the stream plays at now, from one sample of a level file.
    double PlayingVolume() { return VolumeOf(Step()[0]); }

    SoundEnvironment sound;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
};

// Drops the silence before the sound began.
std::vector<int16_t> FromFirstSound(const std::vector<int16_t>& s) {
    auto first = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
    // Steps back one sample if the first sound is in the right channel, so index 0 is a left
    // sample again. All-silent input gives an empty result.
    return std::vector<int16_t>(first - (first - s.begin()) % 2, s.end());
}

TEST_F(SoundPcmStreamTest, ShortSoundPlaysOnceThenSilenceAndEnds) {
    // Begins at 1, not 0, so no frame looks like silence and FromFirstSound finds the true start.
    const std::vector<int16_t> ramp = Frames(22050, 2, [](uint32_t i, uint16_t c) { return 1 + int32_t(i % 20000) + c; });
    ref_ptr<GLibPcmStream> stream = Opened(PcmWave(ramp, 2));
    ASSERT_EQ(stream->Play(0), kGOk);
    EXPECT_TRUE(stream->IsPlaying());
    // The sound lasts 0.5 s. The 1.5 s run leaves room for the silent first step and for the end
    // to be noticed, with silence left to measure.
    const std::vector<int16_t> played = FromFirstSound(Run(1500));
    ASSERT_GE(played.size(), ramp.size());
    EXPECT_EQ(std::vector<int16_t>(played.begin(), played.begin() + ramp.size()), ramp);
    EXPECT_EQ(Rms(played, ramp.size()), 0.0) << "silence after the data";
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(device->GetJobRoot()->GetChildCount(), 0u) << "the job left the tree";
}

TEST_F(SoundPcmStreamTest, LoopingStreamRunsSeamlesslyAcrossLoopsAndTheRing) {
    // 1.5 s with the loop point at 0.5 s; ten seconds wrap the four-second ring twice.
    const uint32_t frames = 66150;
    const uint32_t loopAt = 22050;
    const std::vector<int16_t> ramp = Frames(frames, 2, [](uint32_t i, uint16_t c) { return 1 + int32_t(i % 30000) + c; });
    ref_ptr<GLibPcmStream> stream = Opened(PcmWave(ramp, 2, {{"loop", loopAt}}));
    ASSERT_EQ(stream->Play(1), kGOk);
    const std::vector<int16_t> played = FromFirstSound(Run(10000));
    // Guards the loop below, which would pass without checking much if little or nothing had been
    // heard.
    ASSERT_GT(played.size(), size_t(kRate) * 9 * 2);
    for (size_t i = 0; i < played.size() / 2; ++i) {
        // After frame 66149 the stream jumps back to the loop point, not to the start: i = 66150
        // maps to 22050 + 0. From there it repeats every 44100 frames, so i = 110250 maps to 22050
        // again.
        const size_t frame = i < frames ? i : loopAt + (i - frames) % (frames - loopAt);
        ASSERT_EQ(played[i * 2], ramp[frame * 2]) << "frame " << i;
    }
    EXPECT_TRUE(stream->IsPlaying());
}

TEST_F(SoundPcmStreamTest, PlayedBytesCountTheCursorMovementExactly) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 3));
    ASSERT_EQ(stream->Play(1), kGOk);
    // This step pulls before the ring exists, so it adds nothing to the count. The next 20 steps
    // each play 2205 frames x 4 bytes = 8820.
    Step();  // begins
    Run(1000);
    // Each 50 ms slot moves 8820 bytes; a refill counts two of them at once.
    EXPECT_EQ(stream->GetBytesPlayed(), 20u * 8820u);
    EXPECT_GT(stream->GetBytesWritten(), stream->GetBytesPlayed());
}

TEST_F(SoundPcmStreamTest, FadesMoveBetweenSixtyAndAHundredPercent) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10));
    ASSERT_EQ(stream->SetFadeTimes(1000, 1000), kGOk);
    ASSERT_EQ(stream->Play(1), kGOk);
    Step();  // begins at the fade's floor
    // The floor is 60% of the scale above silence: 6000 - 10000 = -4000.
    EXPECT_NEAR(PlayingVolume(), -4000, 120);
    Run(450);
    // This call and the 9 steps since the last one put the fade at 500 ms, halfway, or 80%: -2000.
    // The level moves by 200 a tick, which the tolerance of 250 allows for.
    EXPECT_NEAR(PlayingVolume(), -2000, 250);
    Run(1000);
    EXPECT_NEAR(PlayingVolume(), 0, 5);

    ASSERT_EQ(stream->Stop(), kGOk);
    EXPECT_TRUE(stream->IsPlaying()) << "stop fades out first";
    // The fade-out starts with the update that notices the stop, not with Stop itself.
    Step();
    EXPECT_NEAR(PlayingVolume(), 0, 250);
    Run(450);
    EXPECT_NEAR(PlayingVolume(), -2000, 300);
    Run(600);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(Rms(Run(200)), 0.0);
}

TEST_F(SoundPcmStreamTest, StopDuringAFadeInFadesOutFromTheFullStoredVolume) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10));
    ASSERT_EQ(stream->SetFadeTimes(1000, 1000), kGOk);
    ASSERT_EQ(stream->Play(1), kGOk);
    // The first of the 11 steps only starts the stream, so the fade-in is 500 ms along, at about
    // -2000.
    Run(550);
    EXPECT_NEAR(PlayingVolume(), -2000, 300);
    ASSERT_EQ(stream->Stop(), kGOk);
    Step();
    Step();  // the tick that sees the stop; its level is heard one step later
    // The level jumps up from about -2000: a fade-out does not continue from where the fade-in
    // was, so it takes its full time from any point.
    EXPECT_NEAR(PlayingVolume(), 0, 300) << "the fade-out begins at the stored volume";
    Run(450);
    EXPECT_NEAR(PlayingVolume(), -2000, 300) << "halfway down";
    Run(600);
    EXPECT_FALSE(stream->IsPlaying()) << "the whole fade-out time";
}

TEST_F(SoundPcmStreamTest, ZeroFadesApplyAtOnceAndTheGlobalVolumeAtTheNextTick) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10));
    ASSERT_EQ(stream->SetVolume(-1000), kGOk);
    ASSERT_EQ(stream->Play(1), kGOk);
    Step();
    EXPECT_NEAR(PlayingVolume(), -1000, 5);
    ASSERT_EQ(device->SetGlobalVolume(-5000), kGOk);
    // Pulled before this step's update, so the old volume is still heard. Memory sounds take a
    // global change at once; streams take it with their job.
    EXPECT_NEAR(PlayingVolume(), -1000, 5) << "until the next tick";
    // (9000 x 5000) / 10000 - 10000 = -5500 turns 20000 into about 35.6. A sample of 35 reads
    // about -5514 and 36 about -5490, so the tolerance of 15 accepts either rounding.
    EXPECT_NEAR(PlayingVolume(), -5500, 15);  // a quiet sample rounds coarsely
    ASSERT_EQ(stream->Stop(), kGOk);
    Step();
    Step();
    EXPECT_FALSE(stream->IsPlaying()) << "a fade-out of 0 ends on the first tick after the stop";
}

TEST_F(SoundPcmStreamTest, AStalledRingPlaysSilenceNotOldSound) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10));
    ASSERT_EQ(stream->Play(1), kGOk);
    Step();
    // No timer for five seconds: two seconds were primed, then the ring runs dry.
    const std::vector<int16_t> out = sound.sink->Pull(kRate * 5);
    EXPECT_GT(Rms(out, 0, kRate * 2), 10000.0);
    // Indexes count samples: 2 s x 2 channels, plus 100 samples of margin. The file lasts 10 s, so
    // the silence is not its natural end.
    EXPECT_EQ(Rms(out, size_t(kRate) * 2 * 2 + 100), 0.0);
}

TEST_F(SoundPcmStreamTest, ASecondPlayKeepsOneRefillJob) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10));
    ASSERT_EQ(stream->Play(1), kGOk);
    Step();
    ASSERT_EQ(stream->Play(1), kGOk);
    Step();
    Step();
    EXPECT_EQ(device->GetJobRoot()->GetChildCount(), 1u);
    EXPECT_TRUE(stream->IsPlaying());
}

TEST_F(SoundPcmStreamTest, NothingPlaysWithoutAnOpenDecoder) {
    ref_ptr<IGPcmStream> stream;
    ASSERT_EQ(device->CreatePcmStream(stream), kGOk);
    EXPECT_EQ(stream->Play(1), kGFail);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(stream->Open(MemoryStream({1, 2, 3}).Get(), nullptr), kGFail);
    EXPECT_EQ(stream->OpenPath("sound_test_files/none.wav", nullptr), kGFail);
    EXPECT_EQ(stream->GetLength(), 0);
    GLibPcmLevel level;
    // With no ring to read, the answer is 1, and a null record is accepted too.
    EXPECT_EQ(stream->GetLevel(&level), 1);
    EXPECT_EQ(stream->GetLevel(nullptr), 1);
}

TEST_F(SoundPcmStreamTest, LevelRecordReadsTheRingAtThePlayCursor) {
    ref_ptr<GLibPcmStream> stream = Opened(LevelWave(kRate * 10, 12000));
    EXPECT_EQ(stream->GetLength(), 10000);
    ASSERT_EQ(stream->Play(1), kGOk);
    Run(1000);
    GLibPcmLevel level;
    level.flags = GLibPcmLevel::kPosition | GLibPcmLevel::kChannels | GLibPcmLevel::kCurrent |
                  GLibPcmLevel::kAverages | GLibPcmLevel::kPeaks;
    ASSERT_EQ(stream->GetLevel(&level), kGOk);
    EXPECT_EQ(level.channels, 2);
    // The level is constant, so the current value, the average and the peak must agree wherever
    // the cursor stands.
    EXPECT_EQ(level.current[0], 12000);
    EXPECT_EQ(level.average50[1], 12000);
    EXPECT_EQ(level.peak100[0], 12000);
    EXPECT_EQ(level.current[2], 0);
    // 20 steps were run, but the first one only started the stream: 19 x 50 = 950 ms.
    EXPECT_NEAR(level.position, 950, 60);

    GLibPcmLevel positionOnly;
    positionOnly.flags = GLibPcmLevel::kPosition;
    // An arbitrary marker that would be overwritten if the current levels were filled in unasked.
    positionOnly.current[0] = 77;
    ASSERT_EQ(stream->GetLevel(&positionOnly), kGOk);
    EXPECT_EQ(positionOnly.current[0], 77) << "groups not asked for are untouched";
}

}  // namespace
