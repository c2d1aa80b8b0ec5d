#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "runtime/sound/wave_format.h"

// A read-only view of the data chunk of a RIFF/WAVE file, which also parses the file's
// chunks: the format, the "fact" sample count and the cue points with their labels.
// Every size is bounded by its chunk and by the file: a damaged chunk list, format, cue
// list or label list fails the parse; a data chunk cut short by the end of the file
// holds the bytes that are there.
class GLibWavStream : public GLibUnknown<IGStream> {
public:
    // Keeps a reference to the source. False for anything but a well-formed WAVE file
    // with a "fmt " chunk.
    bool Open(IGStream* source);
    // Releases the source and forgets the format.
    void Close();
    // Drops a trailing partial block, so that a loop never starts inside a frame.
    void TrimToBlocks(uint32_t blockAlign) {
        if (blockAlign) dataSize_ -= dataSize_ % blockAlign;
    }

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    // Clamped to the data size.
    int32_t Seek(uint32_t position) override;
    uint32_t GetSize() override { return dataSize_; }
    uint32_t Tell() override { return position_; }

    // Null before a successful Open.
    const WaveFormat* GetFormat() const { return format_ ? &*format_ : nullptr; }
    // The "fact" chunk's sample count, if the file has one.
    std::optional<uint32_t> GetFactSamples() const { return factSamples_; }
    // The sample position of a labelled cue point.
    std::optional<uint32_t> FindLabel(const std::string& name) const;

private:
    bool Parse();
    bool ReadAt(uint64_t position, void* buffer, uint32_t count);
    bool ParseFormat(uint64_t content, uint32_t size);
    bool ParseCue(uint64_t content, uint32_t size, std::map<uint32_t, uint32_t>& cues);
    bool ParseList(uint64_t content, uint32_t size, std::map<uint32_t, std::string>& names);

    ref_ptr<IGStream> source_;
    std::map<std::string, uint32_t> labels_;
    std::optional<WaveFormat> format_;
    std::optional<uint32_t> factSamples_;
    uint32_t position_ = 0;
    uint32_t dataOffset_ = 0;
    uint32_t dataSize_ = 0;
};
