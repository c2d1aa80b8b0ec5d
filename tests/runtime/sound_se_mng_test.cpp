/*
 * Checks the sound effect manager, which plays registered numbers or plain files and hands out a
 * handle for each play. A test frame is one sound step followed by the manager's Update, which
 * lets a number play again and drops finished effects from the playing set. The tests cover the
 * limit on copies, volume combination, looping, silent and failing effects, and what survives a
 * reset.
 */
#include <gtest/gtest.h>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"
#include "runtime/sound/glib_se_mng.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using namespace sound_test;

class SoundSeMngTest : public ::testing::Test {
protected:
    SoundSeMngTest() {
        // Runs after every member below is built, so the device and the click file already exist.
        // Effect 1 gets two copies, the limit that the copy test exceeds.
        EXPECT_EQ(se->Init(device.Get()), kGOk);
        EXPECT_EQ(se->RegisterSe(1, click.Path(), 2), kGOk);
    }
    std::vector<int16_t> Frame() {
        std::vector<int16_t> out = sound.Step(*device);
        EXPECT_EQ(se->Update(), kGOk);
        return out;
    }

    SoundEnvironment sound;
    ref_ptr<GLibPcmDevice> device = sound.MakeDevice();
    // Declared after sound so that the file lands in the environment's temporary folder. It lasts
    // one second, or 20 frames.
    TempFile click{"click.wav", LevelWave(kRate)};
    ref_ptr<GLibSeMng> se{new GLibSeMng};
};

TEST_F(SoundSeMngTest, ANumberPlaysOncePerFrame) {
    int32_t first = -5;
    int32_t second = -5;
    EXPECT_EQ(se->PlayById(1, 0, &first), kGOk);
    EXPECT_EQ(se->PlayById(1, 0, &second), kGOk);
    EXPECT_EQ(first, 0);
    // The repeat in the same frame counts as success but starts nothing, so callers must check the
    // handle, not just the result.
    EXPECT_EQ(second, -1);
    EXPECT_EQ(se->GetPlayingCount(), 1u);
    EXPECT_TRUE(se->IsPlaying(first));
    EXPECT_NE(Frame()[0], 0);
}

TEST_F(SoundSeMngTest, WhenEveryCopyIsBusyTheEarliestRestarts) {
    int32_t handles[3];
    for (int32_t& handle : handles) {
        ASSERT_EQ(se->PlayById(1, 0, &handle), kGOk);
        // Ends the frame, since a second play of the number within it would be dropped. Three
        // frames take 150 ms of a one-second click, so both copies are still busy at the third
        // play.
        Frame();
    }
    EXPECT_EQ(handles[0], 0);
    EXPECT_EQ(handles[1], 1);
    EXPECT_EQ(handles[2], 2) << "handles are never reused";
    EXPECT_FALSE(se->IsPlaying(handles[0])) << "its copy was taken over";
    EXPECT_TRUE(se->IsPlaying(handles[1]));
    EXPECT_TRUE(se->IsPlaying(handles[2]));
    EXPECT_TRUE(se->IsPlayingById(1));
    EXPECT_EQ(se->StopById(1), kGOk);
    EXPECT_FALSE(se->IsPlayingById(1));
    EXPECT_EQ(se->GetPlayingCount(), 0u);
}

TEST_F(SoundSeMngTest, VolumesCombineWithTheManagersVolume) {
    int32_t handle = -1;
    ASSERT_EQ(se->PlayById(1, 0, &handle), kGOk);
    ASSERT_EQ(se->SetHandleVolume(handle, -1000), kGOk);
    EXPECT_EQ(se->GetHandleVolume(handle), -1000);
    ASSERT_EQ(se->SetVolume(-2000), kGOk);
    // Reading a handle gives the combined volume, and the manager's change reaches effects that
    // are already playing.
    EXPECT_EQ(se->GetHandleVolume(handle), -2800) << "(8000 x 9000) / 10000 - 10000";
    EXPECT_NEAR(VolumeOf(Frame()[0]), -2800, 5);
    // An unknown handle reads as 0, the same as full volume.
    EXPECT_EQ(se->GetHandleVolume(99), 0);

    ASSERT_EQ(se->SetDefaultVolume(-600), kGOk);
    // Number 1 has already played in this frame, so without this the next play would yield -1.
    Frame();
    int32_t next = -1;
    ASSERT_EQ(se->PlayById(1, 0, &next), kGOk);
    // The default applies to the new play: 8000 x 9400 / 10000 - 10000 = -2480.
    EXPECT_EQ(se->GetHandleVolume(next), CombineVolume(-2000, -600));
}

TEST_F(SoundSeMngTest, UnknownNumbersAndHandles) {
    int32_t handle = 5;
    EXPECT_EQ(se->PlayById(9, 0, &handle), kGFail);
    // A failed play overwrites the caller's handle, so a stale value cannot be mistaken for a
    // running effect.
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(se->StopById(9), kGFail);
    EXPECT_FALSE(se->IsPlayingById(9));
    // Stopping an unknown handle succeeds, since effects end by themselves and callers may hold
    // old handles. An unregistered number is an error.
    EXPECT_EQ(se->Stop(42), kGOk);
    EXPECT_FALSE(se->IsPlaying(42));
    EXPECT_EQ(se->PlayFile("sound_test_files/none.wav", 0, &handle), kGFail);
    EXPECT_EQ(handle, -1);
}

TEST_F(SoundSeMngTest, LoopingEffectsStreamUntilStopped) {
    int32_t handle = -1;
    ASSERT_EQ(se->PlayById(1, 1, &handle), kGOk);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(se->IsPlaying(handle)) << "two seconds on, past the end of the one-second file";
    EXPECT_EQ(se->GetPlayingCount(), 1u);
    EXPECT_EQ(se->StopAll(), kGOk);
    EXPECT_EQ(se->GetPlayingCount(), 0u);
    // Lets the stop take effect for one frame before silence is required.
    Frame();
    EXPECT_EQ(Rms(Frame()), 0.0);
}

TEST_F(SoundSeMngTest, OneShotsLeaveThePlayingSetWhenTheyEnd) {
    int32_t handle = -1;
    ASSERT_EQ(se->PlayFile(click.Path(), 0, &handle), kGOk);
    EXPECT_EQ(handle, 0);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(se->GetPlayingCount(), 0u);
}

TEST_F(SoundSeMngTest, SilentEffectsStillHandOutHandles) {
    // Registration succeeds although the file is missing, and playing the number still yields a
    // valid handle. PlayFile on a missing path fails instead.
    ASSERT_EQ(se->RegisterSe(2, "sound_test_files/none.wav", 3), kGOk);
    int32_t handle = -1;
    EXPECT_EQ(se->PlayById(2, 0, &handle), kGOk);
    EXPECT_GE(handle, 0);
    Frame();
    EXPECT_EQ(se->GetPlayingCount(), 0u);

    ASSERT_EQ(se->SetEnabled(0), kGOk);
    EXPECT_EQ(se->PlayById(1, 0, &handle), kGOk);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(Rms(Frame()), 0.0) << "disabled: nothing sounds";
    EXPECT_EQ(se->GetPlayingCount(), 0u);
}

TEST_F(SoundSeMngTest, AFileThatCannotBePlayedIsNamedInTheLogOnce) {
    // Echo and the debug channel together bring the log to standard error, where it can be
    // captured. Both are global state and are switched back below.
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        int32_t handle = 0;
        EXPECT_EQ(se->PlayFile("sound_test_files/missing.wav", 1, &handle), kGFail);
        EXPECT_EQ(handle, -1);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    GetSystemLog().echo = false;
    SetDebugChannelOpen(false);
    // Both plays fail, but the exact match leaves room for a single line: the name is remembered
    // after the first.
    EXPECT_EQ(log, "sound effect: sound_test_files/missing.wav cannot be played");
}

TEST_F(SoundSeMngTest, ResetKeepsTheRegistrations) {
    ASSERT_EQ(se->SetVolume(-500), kGOk);
    ASSERT_EQ(se->Reset(), kGOk);
    EXPECT_EQ(se->GetVolume(), 0);
    ref_ptr<IGPcmDevice> out;
    // Reset lets go of the device, so Init must run again before anything can play. Effect 1 is
    // not registered a second time.
    EXPECT_EQ(se->GetPcmDevice(out), kGFail);
    ASSERT_EQ(se->Init(device.Get()), kGOk);
    int32_t handle = -1;
    EXPECT_EQ(se->PlayById(1, 0, &handle), kGOk);
    EXPECT_EQ(handle, 0);
    EXPECT_TRUE(se->IsPlaying(handle));
}

}  // namespace
