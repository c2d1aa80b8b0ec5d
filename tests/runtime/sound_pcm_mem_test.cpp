/*
 * Checks memory sounds, which are loaded whole into a buffer, and the device that makes them. In
 * most tests a file is built in memory, loaded and played, and the samples pulled from the driven
 * sink are compared with the source. Pulling alone moves these sounds on, so no job update is
 * needed between calls. The last tests cover the device itself: its behaviour without output, the
 * volume arithmetic, and the window timer that updates the job tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "foundation/debug_channel.h"
#include "platform/window_messages.h"
#include "runtime/glib_window.h"
#include "runtime/sound/glib_pcm_mem.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using namespace sound_test;

class SoundPcmMemTest : public ::testing::Test {
protected:
    // The EXPECT checks do not end the test, so after a failed load the sound is still returned
    // and the calls that follow fail too.
    ref_ptr<IGPcmMem> Loaded(const std::vector<uint8_t>& file) {
        ref_ptr<IGPcmMem> sound;
        EXPECT_EQ(device->CreatePcmMem(sound), kGOk);
        EXPECT_EQ(sound->Load(MemoryStream(file).Get(), nullptr), kGOk);
        return sound;
    }
    std::vector<int16_t> Pull(uint32_t frames) { return sound.sink->Pull(frames); }

    // Must stay declared before device: its constructor registers the factories and installs the
    // sink factory that MakeDevice relies on. Destruction runs in reverse, so the device goes
    // first, while the environment still stands.
    SoundEnvironment sound;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
};

TEST_F(SoundPcmMemTest, PlaysTheWholeFileFromItsStartEveryTime) {
    const std::vector<int16_t> ramp = Ramp(3000, 2);
    ref_ptr<IGPcmMem> mem = Loaded(PcmWave(ramp, 2));
    // 3000 frames x 2 channels x 2 bytes a sample.
    EXPECT_EQ(mem->GetSize(), 12000u);
    EXPECT_EQ(mem->GetFrequency(), int32_t(kRate));
    EXPECT_EQ(Pull(10), std::vector<int16_t>(20, 0)) << "loaded, not started";

    ASSERT_EQ(mem->Play(0), kGOk);
    EXPECT_TRUE(mem->IsPlaying());
    // Stops a third of the way in, so the full ramp pulled after the next Play can only come from
    // a restart, not from a continuation.
    EXPECT_EQ(Pull(1000), Frames(1000, 2, [&](uint32_t i, uint16_t c) { return ramp[i * 2 + c]; }));
    ASSERT_EQ(mem->Play(0), kGOk) << "a second play restarts";
    EXPECT_EQ(Pull(3000), ramp);
    // The end is known as soon as the last frame is pulled; no further pull or update is needed.
    EXPECT_FALSE(mem->IsPlaying());

    ASSERT_EQ(mem->Play(1), kGOk);
    Pull(500);
    ASSERT_EQ(mem->Stop(), kGOk);
    EXPECT_EQ(Pull(10), std::vector<int16_t>(20, 0));
    ASSERT_EQ(mem->Play(0), kGOk);
    EXPECT_EQ(Pull(1)[0], ramp[0]) << "stop then play starts from the beginning";
}

TEST_F(SoundPcmMemTest, VolumeCombinesWithTheGlobalVolumeAtOnce) {
    ref_ptr<IGPcmMem> mem = Loaded(LevelWave(44100));
    ASSERT_EQ(mem->SetVolume(-2000), kGOk);
    ASSERT_EQ(mem->Play(1), kGOk);
    EXPECT_NEAR(VolumeOf(Pull(1)[0]), -2000, 5);
    ASSERT_EQ(device->SetGlobalVolume(-5000), kGOk);
    // The stored -2000 and the global -5000 give -6000, a gain of 1/1000, so the level of 20000
    // comes out as 20. The tolerance of 5 admits no other sample: 19 would already read about
    // -6045. No update runs between the calls, so the sounding buffer itself must have changed.
    EXPECT_NEAR(VolumeOf(Pull(1)[0]), -6000, 5) << "(8000 x 5000) / 10000 - 10000";
    EXPECT_EQ(mem->GetVolume(), -2000);
    // -10000 is the bottom of the scale: (8000 x 0) / 10000 - 10000 stays at -10000, which is full
    // silence. The sound's own -2000 is kept apart from the global value, so raising the global
    // volume to 0 brings it back.
    ASSERT_EQ(device->SetGlobalVolume(-10000), kGOk);
    EXPECT_EQ(Pull(1)[0], 0);
    ASSERT_EQ(device->SetGlobalVolume(0), kGOk);
    EXPECT_NEAR(VolumeOf(Pull(1)[0]), -2000, 5);
}

TEST_F(SoundPcmMemTest, PanIsStoredButTheBufferHasNoPanControl) {
    ref_ptr<IGPcmMem> mem = Loaded(LevelWave(1000));
    EXPECT_EQ(mem->SetPan(-10000), kGOk);
    EXPECT_EQ(mem->GetPan(), -10000);
    ASSERT_EQ(mem->Play(0), kGOk);
    const std::vector<int16_t> out = Pull(1);
    // Samples are interleaved, so these two are the left and right of one frame. A working
    // full-left pan would have made them differ.
    EXPECT_EQ(out[0], out[1]) << "both channels still sound";
}

TEST_F(SoundPcmMemTest, DuplicateMakesAnIndependentCopy) {
    const std::vector<int16_t> ramp = Ramp(2000, 2);
    ref_ptr<IGPcmMem> mem = Loaded(PcmWave(ramp, 2));
    ASSERT_EQ(mem->SetVolume(-3000), kGOk);
    ref_ptr<IGPcmMem> copy;
    ASSERT_EQ(mem->Duplicate(copy), kGOk);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSize(), mem->GetSize());
    // The copy starts at full volume and does not take over the original's -3000, so the ramp
    // below comes out unscaled.
    EXPECT_EQ(copy->GetVolume(), 0);
    // Gives up the original before the copy plays: the copy must keep whatever it needs alive by
    // itself.
    mem.Release();
    ASSERT_EQ(copy->Play(0), kGOk);
    EXPECT_EQ(Pull(2000), ramp);

    ref_ptr<IGPcmMem> unloaded;
    ASSERT_EQ(device->CreatePcmMem(unloaded), kGOk);
    ref_ptr<IGPcmMem> untouched;
    // There is no buffer to copy before a load, and the out pointer stays empty on failure.
    EXPECT_EQ(unloaded->Duplicate(untouched), kGFail);
    EXPECT_FALSE(untouched);
}

// Three different failures hit the same object: a header cut off after four bytes, a well-formed
// file without samples, and a missing path. Afterwards it must act as if never loaded: size 0,
// Play refused, and Stop accepted as a harmless no-op.
TEST_F(SoundPcmMemTest, FailedLoadsLeaveTheSoundUnloaded) {
    ref_ptr<IGPcmMem> mem;
    ASSERT_EQ(device->CreatePcmMem(mem), kGOk);
    EXPECT_EQ(mem->Load(MemoryStream({'R', 'I', 'F', 'F'}).Get(), nullptr), kGFail);
    EXPECT_EQ(mem->Load(MemoryStream(PcmWave({}, 2)).Get(), nullptr), kGFail) << "no data, no buffer";
    EXPECT_EQ(mem->LoadPath("sound_test_files/missing.wav", nullptr), kGFail);
    EXPECT_EQ(mem->GetSize(), 0u);
    EXPECT_EQ(mem->Play(0), kGFail);
    EXPECT_EQ(mem->Stop(), kGOk);
}

// A device whose buffers come out longer than asked, as sound hardware that rounds a
// buffer's size up makes them: a memory sound fills the rest itself.
class LongBufferDevice final : public GLibPcmDevice {
public:
    // Divides evenly by both block sizes used below: 400 mono frames at 8 bits, 200 at 16 bits.
    static constexpr uint32_t kExtraBytes = 400;
    GResult CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out) override {
        // Works on a copy, so the caller's description keeps the size it asked for.
        SoundBufferDesc longer = desc;
        longer.bytes += kExtraBytes;
        return GLibPcmDevice::CreateSoundBuffer(longer, out);
    }
};

TEST(SoundPcmMemPadding, WhatTheFileDoesNotCoverPlaysAsSilenceAtEitherSampleSize) {
    constexpr uint32_t kFrames = 100;
    for (const uint16_t bits : {uint16_t(8), uint16_t(16)}) {
        SoundEnvironment sound;
        // Built and initialised by hand because MakeDevice creates the plain device class. Init
        // still goes through the environment's factory, which sets sound.sink.
        ref_ptr<LongBufferDevice> device(new LongBufferDevice);
        ASSERT_EQ(device->Init(nullptr), kGOk);
        const WaveFormat format = WaveFormat::Pcm(1, kRate, bits);
        ref_ptr<IGPcmMem> mem;
        ASSERT_EQ(device->CreatePcmMem(mem), kGOk);
        // 0xC0 bytes: a level away from silence at either size.
        const std::vector<uint8_t> data(kFrames * format.blockAlign, 0xC0);
        ASSERT_EQ(mem->Load(MemoryStream(BuildWaveFile(format, data)).Get(), nullptr), kGOk);
        ASSERT_EQ(mem->Play(0), kGOk);
        const uint32_t padded = LongBufferDevice::kExtraBytes / format.blockAlign;
        const std::vector<int16_t> out = sound.sink->Pull(kFrames + padded);
        EXPECT_NE(out[2 * kFrames - 1], 0) << bits << "-bit: the file's own frames sound";
        // Output is stereo, so the mono file's 100 frames fill samples 0 to 199 and the padding
        // begins at 200. Silence differs by size: 8-bit samples are unsigned and rest at 0x80,
        // 16-bit ones at 0. Filling an 8-bit buffer with zeros would therefore give a loud
        // constant level instead of silence.
        EXPECT_EQ(std::vector<int16_t>(out.begin() + 2 * kFrames, out.end()), std::vector<int16_t>(2 * padded, 0))
            << bits << "-bit";
    }
}

// What the debug channel received while body ran, in UTF-8.
std::string DebugChannelDuring(const std::function<void()>& body) {
    // The open channel writes to standard error, where the capture picks it up. It is closed again
    // afterwards because the switch is global and would carry over into later tests.
    SetDebugChannelOpen(true);
    testing::internal::CaptureStderr();
    body();
    const std::string lines = testing::internal::GetCapturedStderr();
    SetDebugChannelOpen(false);
    return lines;
}

// The cases share mem and run in table order: the copy needs the buffer that the load before it
// made. Both failures return the same kGFail, so only the printed code tells them apart: 80070057
// for a buffer of size 0, 80004005 for a file that does not open.
TEST_F(SoundPcmMemTest, LoadsAndCopiesSayWhatTheyAllocateOrWhyTheyFailed) {
    ref_ptr<IGPcmMem> mem;
    ASSERT_EQ(device->CreatePcmMem(mem), kGOk);
    ref_ptr<IGPcmMem> copy;
    const struct {
        const char* what;
        std::function<GResult()> run;
        GResult result;
        const char* line;
    } cases[] = {
        {"a load", [&] { return mem->Load(MemoryStream(PcmWave(Ramp(3000, 2), 2)).Get(), nullptr); }, kGOk,
         "サウンドバッファ確保 12000 byte\n"},
        {"a copy", [&] { return mem->Duplicate(copy); }, kGOk, "サウンドバッファ確保 12000 byte\n"},
        {"no samples", [&] { return mem->Load(MemoryStream(PcmWave({}, 2)).Get(), nullptr); }, kGFail,
         "PcmMem::CreateSoundBuffer()で失敗！:80070057  buffer size: 0 \n"},
        {"not a sound file", [&] { return mem->Load(MemoryStream({'R', 'I', 'F', 'F'}).Get(), nullptr); }, kGFail,
         "PCM ファイルがオープンできない  80004005\n"},
    };
    for (const auto& c : cases) {
        GResult result = kGOk;
        EXPECT_EQ(DebugChannelDuring([&] { result = c.run(); }), c.line) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST_F(SoundPcmMemTest, LoadsByPathThroughTheStreamManager) {
    // The relative name resolves because the environment has made its own temporary folder the
    // working folder. 100 mono frames of 2 bytes give the 200 below.
    TempFile file("mem.wav", PcmWave(Ramp(100, 1), 1));
    ref_ptr<IGPcmMem> mem;
    ASSERT_EQ(device->CreatePcmMem(mem), kGOk);
    ASSERT_EQ(mem->LoadPath(file.Path(), nullptr), kGOk);
    EXPECT_EQ(mem->GetSize(), 200u);
}

TEST(SoundPcmDevice, WithoutOutputItHandsOutSilentNullSounds) {
    SoundEnvironment sound;
    // Must be set before MakeDevice: the factory reads the flag when the device asks for a sink.
    // No driven sink is made then, so sound.sink stays null and Pull or Step must not be used
    // here.
    sound.missingSink = true;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
    EXPECT_FALSE(device->HasOutput());
    // The player's terminal stays quiet; the system log says it once.
    std::ifstream file("log_system.txt");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Compares the whole file, so a repeated line or any other message would fail too.
    EXPECT_EQ(log, "sound: there is no sound device; the player plays silently\n");
    ref_ptr<IGPcmMem> mem;
    ref_ptr<IGPcmStream> stream;
    ASSERT_EQ(device->CreatePcmMem(mem), kGOk);
    ASSERT_EQ(device->CreatePcmStream(stream), kGOk);
    EXPECT_EQ(mem->Load(MemoryStream(LevelWave(100)).Get(), nullptr), kGOk);
    EXPECT_EQ(mem->Play(1), kGOk);
    EXPECT_FALSE(mem->IsPlaying());
    EXPECT_EQ(mem->GetVolume(), -10000);
    ref_ptr<IGPcmMem> copy;
    EXPECT_EQ(mem->Duplicate(copy), kGOk);
    EXPECT_TRUE(copy);
    // No such file exists. The null stream reports success all the same, so callers need no
    // special path for a machine without sound.
    EXPECT_EQ(stream->OpenPath("anything.wav", nullptr), kGOk);
    EXPECT_EQ(stream->Play(1), kGOk);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(stream->GetLength(), 0);
    ASSERT_NE(device->GetJobRoot(), nullptr) << "the job tree is there all the same";
}

TEST(SoundPcmDevice, VolumesCombineOnTheScaleAboveSilence) {
    struct Case {
        int32_t a, b, combined;
    };
    const Case cases[] = {{-5000, -5000, -7500}, {0, -3000, -3000}, {-10000, 0, -10000},
                          {-800, -1000, -1720},  {-2000, -1000, -2800}, {0, 0, 0}};
    // Both volumes are shifted up by 10000, multiplied, divided by 10000 and shifted back. For
    // -800 and -1000: 9200 x 9000 / 10000 = 8280, so -1720. A volume of 0 changes nothing, and
    // -10000 silences whatever it meets.
    for (const Case& c : cases) EXPECT_EQ(CombineVolume(c.a, c.b), c.combined) << c.a << " " << c.b;
}

TEST(SoundPcmDevice, TheWindowTimerDrivesTheJobTreeUntilTerm) {
    SoundEnvironment sound;
    ref_ptr<GLibWindow> window(new GLibWindow);
    ASSERT_EQ(window->Create("sound", 0, 0, 0, 64, 48, ""), kGOk);
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice(window.Get());
    ref_ptr<IGPcmStream> stream;
    ASSERT_EQ(device->CreatePcmStream(stream), kGOk);
    // One second long, so 50 ms later the stream cannot have ended by itself and the stop seen
    // after Term is Term's doing.
    ASSERT_EQ(stream->Open(MemoryStream(LevelWave(44100)).Get(), nullptr), kGOk);
    ASSERT_EQ(stream->Play(0), kGOk);
    EXPECT_EQ(stream->GetFrequency(), 0) << "the ring is made by the first timer update";

    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    auto dispatch = [&] {
        // Moves the test clock by one timer period, then empties the queue. Other window messages
        // are dispatched as well but not counted, so the result is the number of timer ticks in
        // that period.
        sound.env.platform.clock.Advance(50);
        int timers = 0;
        platform::Message message;
        while (pump.Peek(message)) {
            timers += message.message == win::WM_TIMER;
            pump.Dispatch(message);
        }
        return timers;
    };
    EXPECT_EQ(dispatch(), 1);
    EXPECT_EQ(stream->GetFrequency(), int32_t(kRate));

    ASSERT_EQ(device->Term(), kGOk);
    EXPECT_FALSE(stream->IsPlaying()) << "Term stops the sounds and takes the jobs out of the tree";
    EXPECT_EQ(device->GetJobRoot(), nullptr);
    EXPECT_EQ(dispatch(), 0) << "the timer is stopped";
}

}  // namespace
