/*
 * Exercises sound buffers through the output that creates them: locking the ring, the volume, pan
 * and frequency controls, the formats accepted at creation, and the play cursor. The fixture owns
 * one output; Make takes buffers from it, and Render pulls its mixer by hand, so time passes only
 * by the frames a test asks for. Samples go in by Lock, a write and Unlock, and are heard once
 * Play has been called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "runtime/sound/glib_sound_output.h"
#include "runtime/sound/sound_mixer.h"

namespace {

constexpr uint32_t kAllControls = kSoundBufferCtrlVolume | kSoundBufferCtrlPan | kSoundBufferCtrlFrequency;

class SoundBufferTest : public ::testing::Test {
protected:
    ref_ptr<GLibSoundBuffer> Make(uint32_t flags, uint32_t bytes, WaveFormat format = WaveFormat::Pcm(1, 44100, 16)) {
        ref_ptr<GLibSoundBuffer> buffer;
        // An ASSERT returns without a value, which a function returning a buffer does not allow,
        // so failure here is reported by EXPECT.
        EXPECT_EQ(output->CreateSoundBuffer({flags, bytes, format}, buffer), kGOk);
        return buffer;
    }
    std::vector<int16_t> Render(uint32_t frames) {
        // Two samples a frame, left then right: Render(150) returns 300 values.
        std::vector<int16_t> out(frames * 2);
        output->GetMixer().Render(out.data(), frames);
        return out;
    }

    ref_ptr<GLibSoundOutput> output{new GLibSoundOutput};
};

TEST_F(SoundBufferTest, LockAcrossTheEndGivesTwoPiecesAndUnlockWritesOnlyWhatWasWritten) {
    ref_ptr<GLibSoundBuffer> buffer = Make(kAllControls, 8);
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    // Four bytes from offset 6 of an 8-byte ring are bytes 6 and 7, then 0 and 1, hence two pieces
    // of 2 bytes.
    ASSERT_EQ(buffer->Lock(6, 4, &first, &firstBytes, &second, &secondBytes, 0), kGOk);
    EXPECT_EQ(firstBytes, 2u);
    EXPECT_EQ(secondBytes, 2u);
    std::memset(first, 0x11, firstBytes);
    std::memset(second, 0x22, secondBytes);
    // Both bytes of the second piece were filled with 0x22, but only one is reported as written,
    // so byte 1 of the ring has to stay 0.
    ASSERT_EQ(buffer->Unlock(first, 2, second, 1), kGOk);

    // With the entire-buffer flag the size of 0 is ignored and 8 bytes come back. The range starts
    // at 0 and cannot wrap, so no second piece is needed.
    ASSERT_EQ(buffer->Lock(0, 0, &first, &firstBytes, nullptr, nullptr, kSoundLockEntireBuffer), kGOk);
    const uint8_t expected[8] = {0x22, 0, 0, 0, 0, 0, 0x11, 0x11};
    EXPECT_EQ(firstBytes, 8u);
    EXPECT_EQ(std::memcmp(first, expected, 8), 0);
    EXPECT_EQ(buffer->Unlock(first, 0, nullptr, 0), kGOk);
}

TEST_F(SoundBufferTest, LockMisuseIsRefused) {
    ref_ptr<GLibSoundBuffer> buffer = Make(kAllControls, 8);
    void* first = nullptr;
    uint32_t firstBytes = 0;
    // Valid offsets are 0 to 7 and the longest lock is 8 bytes. The refused calls must leave the
    // buffer unlocked, or the ASSERT below would fail.
    EXPECT_EQ(buffer->Lock(8, 1, &first, &firstBytes, nullptr, nullptr, 0), kGSoundInvalidParam);
    EXPECT_EQ(buffer->Lock(0, 9, &first, &firstBytes, nullptr, nullptr, 0), kGSoundInvalidParam);
    EXPECT_EQ(buffer->Lock(6, 4, &first, &firstBytes, nullptr, nullptr, 0), kGSoundInvalidParam) << "wraps, no second piece";
    ASSERT_EQ(buffer->Lock(0, 4, &first, &firstBytes, nullptr, nullptr, 0), kGOk);
    EXPECT_EQ(buffer->Lock(0, 4, &first, &firstBytes, nullptr, nullptr, 0), kGSoundInvalidCall);
    // Only 4 bytes are locked, so 5 is refused, but the lock stays open: the next Unlock succeeds
    // and only the one after it has nothing to close.
    EXPECT_EQ(buffer->Unlock(first, 5, nullptr, 0), kGSoundInvalidParam);
    EXPECT_EQ(buffer->Unlock(first, 4, nullptr, 0), kGOk);
    EXPECT_EQ(buffer->Unlock(first, 4, nullptr, 0), kGSoundInvalidCall);
}

TEST_F(SoundBufferTest, ControlsTheBufferWasNotMadeWithAreUnavailable) {
    ref_ptr<GLibSoundBuffer> plain = Make(kSoundBufferCtrlVolume, 8);
    // 100 is a valid pan, so the refusal comes from the missing control flag and not from the
    // value.
    EXPECT_EQ(plain->SetPan(100), kGSoundControlUnavailable);
    EXPECT_EQ(plain->SetFrequency(22050), kGSoundControlUnavailable);
    ref_ptr<GLibSoundBuffer> silent = Make(0, 8);
    EXPECT_EQ(silent->SetVolume(-100), kGSoundControlUnavailable);

    ref_ptr<GLibSoundBuffer> full = Make(kAllControls, 8);
    EXPECT_EQ(full->SetFrequency(22050), kGOk);
    uint32_t hertz = 0;
    ASSERT_EQ(full->GetFrequency(&hertz), kGOk);
    EXPECT_EQ(hertz, 22050u);
    EXPECT_EQ(full->SetFrequency(50), kGSoundInvalidParam);
    EXPECT_EQ(full->SetFrequency(0), kGOk) << "0 restores the format's rate";
    ASSERT_EQ(full->GetFrequency(&hertz), kGOk);
    EXPECT_EQ(hertz, 44100u);
    EXPECT_EQ(full->SetPan(10001), kGSoundInvalidParam);
    // Volume is clamped where pan and frequency out of range are refused.
    EXPECT_EQ(full->SetVolume(-20000), kGOk);
    int32_t volume = 0;
    ASSERT_EQ(full->GetVolume(&volume), kGOk);
    EXPECT_EQ(volume, -10000) << "a volume past silence is silence";
}

TEST_F(SoundBufferTest, OutputRefusesFormatsTheMixerCannotPlay) {
    struct Case {
        const char* what;
        uint32_t flags;
        uint32_t bytes;
        WaveFormat format;
        GResult expected;
    };
    WaveFormat adpcm = WaveFormat::Pcm(1, 44100, 16);
    adpcm.formatTag = 0x11;
    WaveFormat misaligned = WaveFormat::Pcm(2, 44100, 16);
    // Two channels of 16 bits take 4 bytes a frame, so 3 contradicts the other fields.
    misaligned.blockAlign = 3;
    const Case cases[] = {
        {"not PCM", 0, 64, adpcm, kGSoundBadFormat},
        {"24-bit", 0, 64, WaveFormat::Pcm(2, 44100, 24), kGSoundBadFormat},
        {"six channels", 0, 64, WaveFormat::Pcm(6, 44100, 16), kGSoundBadFormat},
        {"block alignment", 0, 64, misaligned, kGSoundBadFormat},
        {"rate 0", 0, 64, WaveFormat::Pcm(2, 0, 16), kGSoundBadFormat},
        {"empty", 0, 0, WaveFormat::Pcm(2, 44100, 16), kGSoundInvalidParam},
        {"primary", kSoundBufferPrimary, 64, WaveFormat::Pcm(2, 44100, 16), kGSoundInvalidParam},
        {"8-bit mono", 0, 64, WaveFormat::Pcm(1, 22050, 8), kGOk},
    };
    for (const Case& c : cases) {
        ref_ptr<GLibSoundBuffer> buffer;
        EXPECT_EQ(output->CreateSoundBuffer({c.flags, c.bytes, c.format}, buffer), c.expected) << c.what;
        // A refused creation must also leave the caller's pointer null.
        EXPECT_EQ(buffer.IsValid(), c.expected == kGOk) << c.what;
    }
}

TEST_F(SoundBufferTest, PlayMovesTheCursorAndAOneShotEndsStopped) {
    ref_ptr<GLibSoundBuffer> buffer = Make(kAllControls, 400);  // 200 mono frames
    uint32_t status = 0;
    ASSERT_EQ(buffer->GetStatus(&status), kGOk);
    EXPECT_EQ(status, 0u);
    ASSERT_EQ(buffer->Play(kSoundPlayLooping), kGOk);
    ASSERT_EQ(buffer->GetStatus(&status), kGOk);
    EXPECT_EQ(status, kSoundStatusPlaying | kSoundStatusLooping);
    Render(150);
    uint32_t cursor = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&cursor), kGOk);
    EXPECT_EQ(cursor, 300u);
    // The cursor counts bytes, 2 a frame here: 300 + 200 = 500, less the 400 of the buffer, is
    // 100.
    Render(100);
    ASSERT_EQ(buffer->GetCurrentPosition(&cursor), kGOk);
    EXPECT_EQ(cursor, 100u) << "the looping cursor wrapped";

    ASSERT_EQ(buffer->SetCurrentPosition(200), kGOk);
    // Playing again without the flag ends the looping. From byte 200 there are 100 frames left, so
    // rendering 150 runs past the end and clears both status bits.
    ASSERT_EQ(buffer->Play(0), kGOk);
    Render(150);
    ASSERT_EQ(buffer->GetStatus(&status), kGOk);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(buffer->SetCurrentPosition(400), kGSoundInvalidParam);
}

TEST_F(SoundBufferTest, ReleasedBufferLeavesTheMix) {
    ref_ptr<GLibSoundBuffer> buffer = Make(kAllControls, 8);
    void* first = nullptr;
    uint32_t bytes = 0;
    ASSERT_EQ(buffer->Lock(0, 8, &first, &bytes, nullptr, nullptr, 0), kGOk);
    std::memset(first, 0x40, bytes);
    ASSERT_EQ(buffer->Unlock(first, bytes, nullptr, 0), kGOk);
    ASSERT_EQ(buffer->Play(kSoundPlayLooping), kGOk);
    // The voice loops and would never fall silent by itself, so the zeros after Release can only
    // come from its leaving the mix.
    EXPECT_NE(Render(2)[0], 0);
    buffer.Release();
    EXPECT_EQ(Render(2), std::vector<int16_t>(4, 0));
}

}  // namespace
