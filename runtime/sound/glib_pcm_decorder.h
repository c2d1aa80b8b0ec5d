#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ref_ptr.h"
#include "runtime/sound/glib_ring_buffer.h"
#include "runtime/sound/glib_wav_stream.h"
#include "runtime/sound/ig_pcm_decoder.h"
#include "runtime/sound/sound_codec.h"

// The decoder of every sound file (class GUID kClassGLibPcmDecorder): PCM passes through;
// other formats go through the codec registered for their tag, one chunk at a time into
// a ring from which Read takes. Loops restart at the loop point exactly, in every format;
// a loop that would deliver nothing ends the data instead of spinning.
class GLibPcmDecorder : public GLibUnknown<IGPcmDecoder> {
public:
    ~GLibPcmDecorder() override { (void)Close(); }  // teardown

    [[nodiscard]] GResult Open(IGStream* stream) override;
    [[nodiscard]] GResult OpenPath(const char* path) override;
    [[nodiscard]] GResult Close() override;
    [[nodiscard]] GResult SetLoop(uint8_t loop) override;
    [[nodiscard]] GResult SetLoopEx(uint8_t loop, uint32_t loopStart) override;
    [[nodiscard]] GResult Seek(uint32_t frame) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    const WaveFormat* GetFormat() override { return view_ ? &output_ : nullptr; }
    int32_t GetLength() override;
    uint32_t GetBufferSize(uint32_t seconds) override;

private:
    uint32_t ReadPlain(uint8_t* out, uint32_t bytes);
    uint32_t ReadConverted(uint8_t* out, uint32_t bytes);
    // Converts the next chunk into the ring; false when nothing more comes.
    bool RefillRing();
    uint64_t LoopStartFrame() const;

    ref_ptr<GLibWavStream> view_;
    std::unique_ptr<SoundCodecStream> codec_;
    std::unique_ptr<GLibRingBuffer> ring_;
    std::vector<uint8_t> chunk_;
    WaveFormat output_;
    bool plain_ = false;
    bool loop_ = false;
    uint32_t loopStart_ = 0;
    bool ended_ = false;   // the codec has delivered its last byte
    bool failed_ = false;  // the codec met data it cannot decode: nothing more comes
};
