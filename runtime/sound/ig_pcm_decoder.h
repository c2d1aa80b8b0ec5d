#pragma once
#include <cstdint>

#include "foundation/stream.h"
#include "runtime/sound/wave_format.h"

// Turns a RIFF/WAVE file into PCM bytes and knows its "loop" cue point.
class IGPcmDecoder : public IUnknown {
public:
    // 0 for PCM passed through, 1 for a format converted by a codec; kGFail otherwise.
    [[nodiscard]] virtual GResult Open(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult OpenPath(const char* path) = 0;
    [[nodiscard]] virtual GResult Close() = 0;
    // Loops from the "loop" label, or from the start without one.
    [[nodiscard]] virtual GResult SetLoop(uint8_t loop) = 0;
    [[nodiscard]] virtual GResult SetLoopEx(uint8_t loop, uint32_t loopStart) = 0;
    // The next Read starts at this sample frame.
    [[nodiscard]] virtual GResult Seek(uint32_t frame) = 0;
    // The bytes delivered; fewer than asked only at the end of the data.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    // Always PCM; null before Open.
    virtual const WaveFormat* GetFormat() = 0;
    // Milliseconds.
    virtual int32_t GetLength() = 0;
    // Output bytes of that many seconds.
    virtual uint32_t GetBufferSize(uint32_t seconds) = 0;
};
