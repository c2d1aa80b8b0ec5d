#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/sound/glib_pcm_base.h"
#include "runtime/sound/glib_pcm_stream_job.h"
#include "runtime/sound/ig_pcm_stream.h"

// A streamed sound: a decoder and a four-second ring buffer that its job refills every
// timer tick as the play cursor moves on, fading in and out between 60 % and 100 % of
// the way from silence to its volume. Made by the device's CreatePcmStream; main thread only.
class GLibPcmStream : public GLibPcmBase<IGPcmStream> {
public:
    explicit GLibPcmStream(IGPcmDevice* device) : GLibPcmBase(device) {}
    ~GLibPcmStream() override;

    [[nodiscard]] GResult Play(uint8_t loop) override { return PlayEx(loop, -1); }
    // Asks for the fade-out; the sound ends when it is over.
    [[nodiscard]] GResult Stop() override;
    // Stored; the next tick applies it.
    [[nodiscard]] GResult SetVolume(int32_t volume) override;
    uint8_t IsPlaying() override { return active_; }
    [[nodiscard]] GResult GetLevel(GLibPcmLevel* level) override;

    [[nodiscard]] GResult Open(IGStream* stream, IGPcmDecoder* decoder) override;
    [[nodiscard]] GResult OpenPath(const char* path, IGPcmDecoder* decoder) override;
    [[nodiscard]] GResult Seek(uint32_t frame) override;
    [[nodiscard]] GResult PlayEx(uint8_t loop, int32_t loopStart) override;
    [[nodiscard]] GResult Close() override;
    [[nodiscard]] GResult SetFadeTimes(uint32_t fadeInMs, uint32_t fadeOutMs) override;
    [[nodiscard]] GResult SetFadeInTime(uint32_t ms) override;
    [[nodiscard]] GResult SetFadeOutTime(uint32_t ms) override;
    int32_t GetLength() override;
    uint32_t GetWritePos() override { return writePos_; }

    // Run from the job: make and prime the ring and start it; one timer step (false when
    // the sound is over); stop and drop the buffer.
    void Begin();
    bool Tick();
    void End();

    uint64_t GetBytesWritten() const { return bytesWritten_; }
    uint64_t GetBytesPlayed() const { return bytesPlayed_; }

private:
    enum FadeState : int32_t { kFadingIn = 0, kSteady = 1, kFadingOut = 2 };
    enum class FillResult { kDelivered, kNothing, kFailed };

    bool CreateSoundBuffer(uint32_t seconds);
    FillResult Fill(uint32_t wanted);
    bool Refill();
    // Clears [offset, offset + bytes) of the ring, wrapping; false when it cannot be locked.
    bool Silence(uint32_t offset, uint32_t bytes);
    void ApplyVolume(int32_t volume);
    // The job leaves the tree and forgets this stream.
    void DropJob();
    uint64_t BytesQueued() const { return bytesWritten_ > bytesPlayed_ ? bytesWritten_ - bytesPlayed_ : 0; }
    uint8_t SilenceByte() const;
    // The stream as its diagnostic lines name it: the low 32 bits of its address.
    uint32_t StreamTag() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)); }

    ref_ptr<IGPcmDecoder> decoder_;
    bool stopRequested_ = false;
    FadeState fadeState_ = kFadingIn;
    uint32_t fadeStart_ = 0;
    bool opened_ = false;
    bool loop_ = true;
    uint32_t fadeInTime_ = 0;
    uint32_t fadeOutTime_ = 0;
    bool active_ = false;
    // 64-bit: a looping track runs for hours.
    uint64_t bytesWritten_ = 0;
    uint64_t bytesPlayed_ = 0;
    uint32_t lastPlayCursor_ = 0;
    uint32_t carry_ = 0;
    uint32_t writePos_ = 0;
    uint32_t bufferSize_ = 0;
    ref_ptr<GLibPcmStreamJob> job_;
    uint32_t lastCursorTime_ = UINT32_MAX;  // none yet
};
