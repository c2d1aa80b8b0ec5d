#pragma once
#include <cstdint>

#include "foundation/stream.h"
#include "runtime/sound/ig_pcm_base.h"
#include "runtime/sound/ig_pcm_decoder.h"

// A sound decoded while it plays, through a ring buffer that its job refills.
class IGPcmStream : public IGPcmBase {
public:
    [[nodiscard]] virtual GResult Open(IGStream* stream, IGPcmDecoder* decoder = nullptr) = 0;
    [[nodiscard]] virtual GResult OpenPath(const char* path, IGPcmDecoder* decoder = nullptr) = 0;
    // Sample frame index.
    [[nodiscard]] virtual GResult Seek(uint32_t frame) = 0;
    // loopStart -1 loops from the file's "loop" label (or the start).
    [[nodiscard]] virtual GResult PlayEx(uint8_t loop, int32_t loopStart) = 0;
    [[nodiscard]] virtual GResult Close() = 0;
    [[nodiscard]] virtual GResult SetFadeTimes(uint32_t fadeInMs, uint32_t fadeOutMs) = 0;
    [[nodiscard]] virtual GResult SetFadeInTime(uint32_t ms) = 0;
    [[nodiscard]] virtual GResult SetFadeOutTime(uint32_t ms) = 0;
    // Milliseconds; 0 without a decoder.
    virtual int32_t GetLength() = 0;
    virtual uint32_t GetWritePos() = 0;
};
