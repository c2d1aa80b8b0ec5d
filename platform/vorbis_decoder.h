#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Where the decoder takes its compressed bytes from: a seekable byte range.
class VorbisSource {
public:
    virtual ~VorbisSource() = default;
    // The bytes read; 0 at the end.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual bool Seek(uint32_t position) = 0;
    virtual uint32_t Tell() = 0;
    virtual uint32_t Size() = 0;
};

// An Ogg Vorbis stream decoded to interleaved little-endian signed 16-bit PCM. The source
// must outlive the decoder.
class VorbisDecoder {
public:
    // Null when the bytes are not an Ogg Vorbis stream (or have more than 8 channels).
    static std::unique_ptr<VorbisDecoder> Open(VorbisSource& source);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    uint16_t GetChannels() const { return channels_; }
    uint32_t GetRate() const { return rate_; }
    // Sample frames of the whole stream.
    uint64_t GetTotalFrames() const { return totalFrames_; }

    // Decodes up to count bytes (whole frames); 0 at the end, -1 on damaged data.
    int32_t Read(uint8_t* out, uint32_t count);
    // The next Read starts at this sample frame exactly.
    bool SeekFrame(uint64_t frame);

private:
    struct State;
    explicit VorbisDecoder(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
    uint16_t channels_ = 0;
    uint32_t rate_ = 0;
    uint64_t totalFrames_ = 0;
};

}  // namespace platform
