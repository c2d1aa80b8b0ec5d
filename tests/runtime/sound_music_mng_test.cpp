/*
 * Drives the music manager in simulated time: a Frame steps the sound environment once and then
 * calls Update, and Frames repeats that for a span of milliseconds. Tracks hold one constant
 * level, so VolumeOf can tell the volume in effect from a single sample. A replaced or stopped
 * track stays an entry until its fade-out is over, while IsPlaying looks only at the current
 * track; many tests rest on that difference.
 */
#include <gtest/gtest.h>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "runtime/sound/glib_music_mng.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using namespace sound_test;

class SoundMusicMngTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the device already exists. ASSERT cannot be
    // used in a constructor.
    SoundMusicMngTest() { EXPECT_EQ(music->Init(device.Get()), kGOk); }
    // A frame: the sound timer's slot, then the manager's per-frame update.
    std::vector<int16_t> Frame() {
        std::vector<int16_t> out = sound.Step(*device);
        EXPECT_EQ(music->Update(), kGOk);
        return out;
    }
    void Frames(uint32_t ms) {
        // A span that is no multiple of the step is rounded up to the next whole step.
        for (uint32_t t = 0; t < ms; t += kStepMs) Frame();
    }
    // Eight seconds, longer than any test here runs, so no track reaches its end by itself.
    ref_ptr<IGStream> Track(int16_t level = 20000) { return MemoryStream(LevelWave(kRate * 8, level)); }

    // Declared first because the device is made from it; members are built in this order and
    // destroyed in reverse.
    SoundEnvironment sound;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
    ref_ptr<GLibMusicMng> music{new GLibMusicMng};
};

TEST_F(SoundMusicMngTest, TheSamePathInAnyCaseGoesOnUntouched) {
    TempFile file("Theme.wav", LevelWave(kRate * 4));
    ASSERT_EQ(music->PlayFile(file.Path(), 1, 0, 0, 0), kGOk);
    Frames(200);
    ASSERT_TRUE(music->IsPlaying());
    std::string shouted = file.Path();
    for (char& c : shouted) c = ToUpperAscii(c);
    // Taken as a new track, this request would start a fade-out of 1000 ms and a second entry. One
    // entry at full volume shows that it was recognised as the one playing.
    EXPECT_EQ(music->PlayFile(shouted.c_str(), 1, 0, 1000, 0), kGOk);
    Frames(200);
    EXPECT_EQ(music->GetEntryCount(), 1u);
    EXPECT_NEAR(VolumeOf(Frame()[0]), 0, 5) << "not fading";
}

TEST_F(SoundMusicMngTest, AChangeOfTrackCrossFades) {
    ref_ptr<IGStream> first = Track();
    ref_ptr<IGStream> second = Track();
    ASSERT_EQ(music->PlayStream(first.Get(), 1, 0, 0, 0), kGOk);
    Frames(200);
    ASSERT_EQ(music->PlayStream(second.Get(), 1, 2000, 1000, 0), kGOk);
    // Halfway through the old track's fade-out of 1000 ms; the 700 ms that follow take it past the
    // end.
    Frames(500);
    EXPECT_EQ(music->GetEntryCount(), 2u) << "the old track is still fading out";
    Frames(700);
    EXPECT_EQ(music->GetEntryCount(), 1u);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundMusicMngTest, AtMostThreeTracksSoundAtOnce) {
    ref_ptr<IGStream> tracks[4] = {Track(), Track(), Track(), Track()};
    for (ref_ptr<IGStream>& track : tracks) {
        // With fade-outs of 3000 ms and a single frame between requests, none has finished when
        // the fourth track arrives, so an older one has to give way.
        ASSERT_EQ(music->PlayStream(track.Get(), 1, 0, 3000, 0), kGOk);
        Frame();
        EXPECT_LE(music->GetEntryCount(), 3u);
    }
    EXPECT_EQ(music->GetEntryCount(), 3u);
}

TEST_F(SoundMusicMngTest, UnregisteredNumbersFadeTheCurrentTrackOut) {
    TempFile file("track.wav", LevelWave(kRate * 4));
    ASSERT_EQ(music->RegisterMusic(7, file.Path()), kGOk);
    ASSERT_EQ(music->PlayById(7, 1, 0, 0, 0), kGOk);
    Frames(100);
    EXPECT_TRUE(music->IsPlaying());
    // An unknown number is no error: it starts nothing and fades the current track over 300 ms,
    // which is why an entry remains although nothing counts as playing.
    EXPECT_EQ(music->PlayById(8, 1, 0, 300, 0), kGOk);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->GetEntryCount(), 1u);
    Frames(500);
    EXPECT_EQ(music->GetEntryCount(), 0u);
    ASSERT_EQ(music->RegisterMusic(7, nullptr), kGOk);
    EXPECT_EQ(music->PlayById(7, 1, 0, 0, 0), kGOk) << "a forgotten number only stops";
    EXPECT_EQ(music->GetEntryCount(), 0u);
}

TEST_F(SoundMusicMngTest, VolumeAndSubVolumeCombine) {
    ASSERT_EQ(music->SetVolume(-800), kGOk);
    ASSERT_EQ(music->SetSubVolume(-1000), kGOk);
    ref_ptr<IGStream> track = Track();
    ASSERT_EQ(music->PlayStream(track.Get(), 1, 0, 0, 0), kGOk);
    Frame();
    EXPECT_NEAR(VolumeOf(Frame()[0]), -1720, 5) << "(9200 x 9000) / 10000 - 10000";
    // A change reaches the track already sounding: 9200 x 10000 / 10000 - 10000 = -800.
    ASSERT_EQ(music->SetSubVolume(0), kGOk);
    Frame();
    EXPECT_NEAR(VolumeOf(Frame()[0]), -800, 5);
}

TEST_F(SoundMusicMngTest, DisablingFadesOutAndTracksAskedForMeanwhileAreDropped) {
    ref_ptr<IGStream> track = Track();
    ASSERT_EQ(music->PlayStream(track.Get(), 1, 0, 0, 0), kGOk);
    Frames(100);
    ASSERT_EQ(music->SetEnabled(0), kGOk);
    EXPECT_FALSE(music->IsEnabled());
    Frames(700);
    EXPECT_EQ(music->GetEntryCount(), 0u);
    ref_ptr<IGStream> other = Track();
    // The request succeeds but makes no entry, and enabling music again does not bring the track
    // back.
    ASSERT_EQ(music->PlayStream(other.Get(), 1, 0, 0, 0), kGOk);
    EXPECT_EQ(music->GetEntryCount(), 0u);
    ASSERT_EQ(music->SetEnabled(1), kGOk);
    Frames(100);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundMusicMngTest, FailedTracksAreDroppedWhileTheOldOneFades) {
    ref_ptr<IGStream> track = Track();
    ASSERT_EQ(music->PlayStream(track.Get(), 1, 0, 0, 0), kGOk);
    Frames(100);
    // The request fails, yet the old track has been told to fade. It is the one entry left, and it
    // is no longer current.
    EXPECT_EQ(music->PlayFile("sound_test_files/missing.wav", 1, 0, 500, 0), kGFail);
    EXPECT_EQ(music->GetEntryCount(), 1u);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundMusicMngTest, QueriesOnAnEmptyManager) {
    EXPECT_EQ(music->GetLevelInfo(nullptr), 1);
    GLibPcmLevel level;
    level.flags = GLibPcmLevel::kChannels;
    EXPECT_EQ(music->GetLevelInfo(&level), kGOk);
    EXPECT_EQ(level.channels, 0);
    EXPECT_EQ(music->GetPosition(), 0);
    EXPECT_EQ(music->GetLength(), 0);
    // Stopping with nothing playing counts as success.
    EXPECT_EQ(music->Stop(100), kGOk);
    ref_ptr<IGPcmDevice> out;
    EXPECT_EQ(music->GetPcmDevice(out), kGOk);
    ASSERT_EQ(music->Term(), kGOk);
    EXPECT_EQ(music->GetPcmDevice(out), kGFail);
}

TEST_F(SoundMusicMngTest, LevelInfoCopiesWhatWasAskedFor) {
    ref_ptr<IGStream> track = Track(9000);
    ASSERT_EQ(music->PlayStream(track.Get(), 1, 0, 0, 0), kGOk);
    Frames(500);
    GLibPcmLevel level;
    level.flags = GLibPcmLevel::kChannels | GLibPcmLevel::kPeaks;
    // A marker in a field that is not asked for; it must survive the call.
    level.current[0] = 5;
    ASSERT_EQ(music->GetLevelInfo(&level), kGOk);
    EXPECT_EQ(level.channels, 2);
    // The level is constant, so the peak is the level itself.
    EXPECT_EQ(level.peak10[1], 9000);
    EXPECT_EQ(level.current[0], 5);
    EXPECT_NEAR(music->GetPosition(), 450, 60);
    EXPECT_EQ(music->GetLength(), 8000);
}

TEST_F(SoundMusicMngTest, ATrackThatCannotBePlayedIsNamedInTheLog) {
    // The log reaches stderr only while echo is on and the channel is open. Both are switched back
    // below so that other tests stay quiet.
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(music->PlayFile("sound_test_files/missing.wav", 1, 0, 0, 0), kGFail);
    const std::string log = testing::internal::GetCapturedStderr();
    GetSystemLog().echo = false;
    SetDebugChannelOpen(false);
    // Found at 0, the message must be the first thing logged.
    EXPECT_EQ(log.find("music: sound_test_files/missing.wav cannot be played"), 0u) << log;
}

}  // namespace
