#pragma once
#include <cstdint>
#include <memory>

#include "runtime/sound/wave_format.h"

class GLibWavStream;

// One open conversion of a WAVE file's data chunk to PCM, reading through the WAVE view.
class SoundCodecStream {
public:
    virtual ~SoundCodecStream() = default;

    // Always PCM.
    virtual const WaveFormat& GetOutputFormat() const = 0;
    // How many output bytes one Decode is offered: small enough that one step costs
    // little time, a whole number of frames.
    virtual uint32_t GetChunkBytes() const = 0;
    // The sample frames of the whole data.
    virtual uint64_t GetTotalFrames() const = 0;
    // The next PCM bytes (whole frames, at most capacity); 0 at the end of the data,
    // -1 on data that cannot be decoded.
    virtual int32_t Decode(uint8_t* out, uint32_t capacity) = 0;
    // The next Decode starts at this sample frame exactly (at the end when past it).
    virtual bool SeekFrame(uint32_t frame) = 0;
};

// Opens a conversion over the view (which outlives it); null when the format's fields or
// the data cannot be decoded.
using SoundCodecOpen = std::unique_ptr<SoundCodecStream> (*)(GLibWavStream& view);
