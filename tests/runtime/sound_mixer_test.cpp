/*
 * Checks the mixing of single voices and of the whole mixer against samples worked out by hand.
 * Voice16 packs samples into a voice that is already playing; Mix runs it through MixVoice into
 * floats and through StoreMix into 16-bit stereo. The voice itself keeps its position and playing
 * state, so a second Mix goes on where the first stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/sound/mixer_voice.h"
#include "runtime/sound/sound_mixer.h"

namespace {

constexpr uint32_t kRate = 44100;

// A voice over 16-bit frames given as (left, right) pairs or mono values.
MixerVoice Voice16(const std::vector<int16_t>& samples, uint16_t channels, uint32_t frequency = kRate) {
    MixerVoice v;
    v.channels = channels;
    v.bits = 16;
    v.frameBytes = channels * 2u;
    v.frames = static_cast<uint32_t>(samples.size() / channels);
    v.frequency = frequency;
    v.data.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: -100 is 0xFF9C and is stored as 0x9C, 0xFF.
        v.data[i * 2] = uint8_t(samples[i]);
        v.data[i * 2 + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    v.playing = true;
    return v;
}

std::vector<int16_t> Mix(MixerVoice& v, uint32_t frames) {
    std::vector<float> acc(frames * 2, 0.0f);
    MixVoice(v, acc.data(), frames, kRate);
    std::vector<int16_t> out(frames * 2);
    StoreMix(acc.data(), out.data(), frames * 2);
    return out;
}

TEST(SoundMixerVoice, PlaysStereoFramesUnchangedAtFullVolume) {
    MixerVoice v = Voice16({100, -100, 2000, -2000, 32767, -32768}, 2);
    // The two extreme values show that full volume neither scales nor clips.
    EXPECT_EQ(Mix(v, 3), (std::vector<int16_t>{100, -100, 2000, -2000, 32767, -32768}));
    EXPECT_FALSE(v.playing) << "a voice that does not loop stops at its end";
}

TEST(SoundMixerVoice, MonoFeedsBothChannelsAndEightBitIsCentred) {
    MixerVoice mono = Voice16({1000, -3000}, 1);
    EXPECT_EQ(Mix(mono, 2), (std::vector<int16_t>{1000, 1000, -3000, -3000}));

    MixerVoice eight;
    eight.channels = 1;
    eight.bits = 8;
    eight.frameBytes = 1;
    eight.frames = 3;
    eight.frequency = kRate;
    eight.data = {0x80, 0xC0, 0x00};
    eight.playing = true;
    // Eight-bit samples are unsigned around 0x80: 0xC0 is 64 above it, and 64 x 256 = 16384, while
    // 0x00 gives -128 x 256 = -32768.
    EXPECT_EQ(Mix(eight, 3), (std::vector<int16_t>{0, 0, 16384, 16384, -32768, -32768}));
}

TEST(SoundMixerVoice, GainsFollowVolumeAndPan) {
    struct Case {
        int32_t volume;
        int32_t pan;
        double left;
        double right;
    };
    // Units are hundredths of a decibel, so -2000 is -20 dB, a gain of 0.1. A positive pan lowers
    // the left side and a negative one the right. Volume and pan multiply: -2000 with -2000 leaves
    // 0.1 x 0.1 = 0.01 on the right.
    const Case cases[] = {
        {0, 0, 1.0, 1.0},          {-2000, 0, 0.1, 0.1},     {-10000, 0, 0.0, 0.0},   {-600, 0, 0.501187, 0.501187},
        {0, 10000, 0.0, 1.0},      {0, -10000, 1.0, 0.0},    {0, 2000, 0.1, 1.0},     {-2000, -2000, 0.1, 0.01},
    };
    for (const Case& c : cases) {
        float left = 0;
        float right = 0;
        PanGains(c.volume, c.pan, left, right);
        EXPECT_NEAR(left, c.left, 1e-5) << c.volume << " " << c.pan;
        EXPECT_NEAR(right, c.right, 1e-5) << c.volume << " " << c.pan;
    }
}

TEST(SoundMixerVoice, HalfRateVoiceIsInterpolatedAndMovesHalfAsFast) {
    MixerVoice v = Voice16({0, 0, 1000, 1000, 2000, 2000}, 2, kRate / 2);
    v.looping = true;
    const std::vector<int16_t> out = Mix(v, 4);
    // Each output frame advances half a source frame: positions 0, 0.5, 1 and 1.5, where 0.5 lies
    // midway between 0 and 1000. Four such steps end on frame 2.
    EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500}));
    EXPECT_EQ(v.frame, 2u);
}

TEST(SoundMixerVoice, LoopingVoiceWrapsAroundItsEnd) {
    MixerVoice v = Voice16({1, 2, 3}, 1);
    v.looping = true;
    EXPECT_EQ(Mix(v, 5), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(v.frame, 2u);
}

TEST(SoundMixerVoice, ZeroPlayedVoiceClearsWhatItPlayedSoAnUnderrunIsSilent) {
    MixerVoice v = Voice16({10, 20, 30, 40}, 1);
    v.looping = true;
    v.zeroPlayed = true;
    v.frame = 2;
    // Starting at frame 2 the voice plays 30 and 40, wraps to 10 and stops before 20.
    EXPECT_EQ(Mix(v, 3), (std::vector<int16_t>{30, 30, 40, 40, 10, 10}));
    // The three frames played, across the end of the ring, are silence now; the next is not.
    EXPECT_EQ(Mix(v, 4), (std::vector<int16_t>{20, 20, 0, 0, 0, 0, 0, 0}));
}

TEST(SoundMixer, SumsVoicesAndClampsTheMix) {
    SoundMixer mixer(kRate);
    auto a = std::make_shared<MixerVoice>(Voice16({30000, -30000, 100, 100}, 2));
    auto b = std::make_shared<MixerVoice>(Voice16({30000, -30000, 200, -50}, 2));
    mixer.AddVoice(a);
    mixer.AddVoice(b);
    std::vector<int16_t> out(6);
    mixer.Render(out.data(), 3);
    // 30000 + 30000 is clamped to the 16-bit limit. Both voices have two frames, so the third is
    // silent.
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 300, 50, 0, 0}));

    mixer.RemoveVoice(a.get());
    // The first render ran the voice to its end and stopped it, so it is restarted by hand on its
    // second frame.
    b->playing = true;
    b->frame = 1;
    mixer.Render(out.data(), 1);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[1], -50);
}

TEST(SoundMixer, RendersLongRequestsInPasses) {
    SoundMixer mixer(kRate);
    std::vector<int16_t> samples(5000);
    // Each sample equals its index, so a frame lost or repeated between passes shows up at the
    // place where it happened.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i);
    mixer.AddVoice(std::make_shared<MixerVoice>(Voice16(samples, 1)));
    std::vector<int16_t> out(2 * 5000);
    mixer.Render(out.data(), 5000);
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(out[2 * i + 1], samples[i]) << i;
}

}  // namespace
