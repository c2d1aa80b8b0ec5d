/*
 * Checks sound output that runs on a thread of its own instead of being pulled by the test. The
 * first test swaps the sink factory for a recording one, plays a tone, ends the device and decodes
 * the recording to measure loudness and pitch. The second clears the factory and lets a short
 * sound play out. Both wait on conditions, because playback advances in real time here.
 */
#include <gtest/gtest.h>

#include "runtime/sound/file_audio_sink.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "tests/runtime/sound_test_support.h"
#include "tests/support/wait_until.h"

namespace {

using namespace sound_test;

// What the program hears: a device on a real sink thread plays a memory sound, and the
// file sink records it.
TEST(SoundOutputSinks, AFileSinkRecordsAudibleOutput) {
    SoundEnvironment sound;
    const std::string path = "recorded.wav";
    FileAudioSink* sink = nullptr;
    // The factory has to be set before MakeDevice, whose Init opens the output. The device owns
    // the sink, so the raw pointer is used only until Term.
    sound.env.platform.audioSinks = [&]() -> std::unique_ptr<platform::AudioSink> {
        auto made = std::make_unique<FileAudioSink>(path, 512);
        sink = made.get();
        return made;
    };
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
    ASSERT_TRUE(device->HasOutput());
    ref_ptr<IGPcmMem> tone;
    ASSERT_EQ(device->CreatePcmMem(tone), kGOk);
    ASSERT_EQ(tone->Load(MemoryStream(PcmWave(Sine(kRate * 2, 2, 440, 16000), 2)).Get(), nullptr), kGOk);
    ASSERT_EQ(tone->Play(0), kGOk);
    const uint64_t atPlay = sink->GetFramesWritten();
    // Waits for 33075 more frames, 0.75 s of a tone that lasts 2 s, so the tone is still sounding
    // when the recording stops.
    ASSERT_TRUE(brovel_test::WaitUntil([&] { return sink->GetFramesWritten() >= atPlay + kRate * 3 / 4; }))
        << "the sink thread stopped writing";
    ASSERT_EQ(device->Term(), kGOk);  // the output stops and the file is complete

    ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
    ASSERT_EQ(decoder->Open(OpenStream(path.c_str()).Get()), kGOk);
    EXPECT_EQ(decoder->GetFormat()->channels, 2);
    EXPECT_EQ(decoder->GetFormat()->samplesPerSec, kRate);
    std::vector<int16_t> recorded((atPlay + kRate * 3 / 4) * 2);
    ASSERT_EQ(decoder->Read(recorded.data(), static_cast<uint32_t>(recorded.size() * 2)), recorded.size() * 2);
    // From where the tone began (the sink ran before it was started), a quarter second.
    const size_t start = size_t(std::find_if(recorded.begin(), recorded.end(), [](int16_t v) { return v != 0; }) -
                                recorded.begin()) & ~size_t(1);
    ASSERT_LE(start + kRate / 2, recorded.size());
    EXPECT_NEAR(Rms(recorded, start, start + kRate / 2), 16000 / std::sqrt(2.0), 500);
    int crossings = 0;
    // Steps by two to follow the left channel. A 440 Hz tone changes sign twice a cycle, about 110
    // cycles and 220 crossings in the quarter second: 220 / 0.25 / 2 = 440.
    for (size_t i = start + 2; i < start + kRate / 2; i += 2) crossings += (recorded[i - 2] < 0) != (recorded[i] < 0);
    EXPECT_NEAR(crossings / 0.25 / 2, 440, 10) << "the tone's pitch";
}

TEST(SoundOutputSinks, TheSdlDeviceOpensOnTheDummyDriver) {
    SoundEnvironment sound;
    sound.env.platform.audioSinks = nullptr;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
    ASSERT_TRUE(device->HasOutput());
    ref_ptr<IGPcmMem> tone;
    ASSERT_EQ(device->CreatePcmMem(tone), kGOk);
    ASSERT_EQ(tone->Load(MemoryStream(PcmWave(Sine(kRate / 10, 2, 440), 2)).Get(), nullptr), kGOk);
    ASSERT_EQ(tone->Play(0), kGOk);
    EXPECT_TRUE(brovel_test::WaitUntil([&] { return !tone->IsPlaying(); })) << "the audio thread played it through";
}

}  // namespace
