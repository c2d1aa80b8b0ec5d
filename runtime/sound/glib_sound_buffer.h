#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/iunknown.h"
#include "runtime/sound/mixer_voice.h"
#include "runtime/sound/sound_buffer_desc.h"

class SoundMixer;

// A secondary sound buffer: bytes in one PCM format, with a play cursor, volume, pan and
// frequency, mixed by the mixer while it plays. Lock hands out a copy of the range and
// Unlock writes back the bytes the caller says it wrote, each under the mixer's mutex, so
// the audio thread never sees a half-written range. Main thread only.
class GLibSoundBuffer : public GLibUnknown<IUnknown> {
public:
    GLibSoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundBufferDesc& desc);
    ~GLibSoundBuffer() override;
    GLibSoundBuffer(const GLibSoundBuffer&) = delete;
    GLibSoundBuffer& operator=(const GLibSoundBuffer&) = delete;

    // The range [offset, offset + bytes) in one piece, or two when it wraps past the end
    // (the second then starts at 0); kSoundLockEntireBuffer takes the whole buffer.
    [[nodiscard]] GResult Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                 uint32_t* secondBytes, uint32_t flags);
    // The counts are the bytes written into each piece (0 after a read-only look).
    [[nodiscard]] GResult Unlock(void* first, uint32_t firstWritten, void* second, uint32_t secondWritten);

    [[nodiscard]] GResult Play(uint32_t flags);
    [[nodiscard]] GResult Stop();
    [[nodiscard]] GResult GetCurrentPosition(uint32_t* play);
    [[nodiscard]] GResult SetCurrentPosition(uint32_t position);
    [[nodiscard]] GResult GetStatus(uint32_t* status);
    [[nodiscard]] GResult SetVolume(int32_t volume);
    [[nodiscard]] GResult GetVolume(int32_t* volume);
    [[nodiscard]] GResult SetPan(int32_t pan);
    // 0 goes back to the format's rate.
    [[nodiscard]] GResult SetFrequency(uint32_t hertz);
    [[nodiscard]] GResult GetFrequency(uint32_t* hertz);

    uint32_t GetBytes() const { return bytes_; }
    uint32_t GetFlags() const { return flags_; }
    const WaveFormat& GetFormat() const { return format_; }

private:
    void ApplyGains();

    std::shared_ptr<SoundMixer> mixer_;
    std::shared_ptr<MixerVoice> voice_;
    WaveFormat format_;
    uint32_t flags_;
    uint32_t bytes_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    // The open lock: where the copy came from.
    std::vector<uint8_t> staging_;
    bool locked_ = false;
    uint32_t lockOffset_ = 0;
    uint32_t lockFirst_ = 0;
};
