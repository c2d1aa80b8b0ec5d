/*
 * Adapts the data chunk of a WAVE file to the platform's Vorbis decoder and presents the result as
 * a codec stream of 16-bit PCM. OpenVorbisCodec checks the header, wraps the view in a byte source
 * and opens a decoder over it; decoding and seeking on the codec then go to that decoder. The view
 * is held by reference, so it must outlive the codec.
 */
#include "runtime/sound/vorbis_codec.h"

#include "platform/vorbis_decoder.h"
#include "runtime/sound/glib_wav_stream.h"

namespace {

// About 90 ms of stereo output per step: Vorbis costs far more per byte than PCM or
// ADPCM, and one step runs inside a frame.
constexpr uint32_t kChunkBytes = 16384;

// The data chunk as the decoder's byte source.
class WavVorbisSource final : public platform::VorbisSource {
public:
    explicit WavVorbisSource(GLibWavStream& view) : view_(view) {}
    uint32_t Read(void* buffer, uint32_t count) override { return view_.Read(buffer, count); }
    bool Seek(uint32_t position) override {
        // Seeking to the end itself is allowed; only a position beyond it is refused.
        if (position > view_.GetSize()) return false;
        view_.Seek(position);
        return true;
    }
    uint32_t Tell() override { return view_.Tell(); }
    uint32_t Size() override { return view_.GetSize(); }

private:
    GLibWavStream& view_;
};

class VorbisCodec final : public SoundCodecStream {
public:
    VorbisCodec(std::unique_ptr<WavVorbisSource> source, std::unique_ptr<platform::VorbisDecoder> decoder)
        : source_(std::move(source)), decoder_(std::move(decoder)),
          output_(WaveFormat::Pcm(decoder_->GetChannels(), decoder_->GetRate(), 16)) {}

    const WaveFormat& GetOutputFormat() const override { return output_; }
    // Rounded down to whole frames: with 6 channels a frame is 12 bytes, so 16384 becomes 16380.
    uint32_t GetChunkBytes() const override { return kChunkBytes - kChunkBytes % output_.blockAlign; }
    uint64_t GetTotalFrames() const override { return decoder_->GetTotalFrames(); }
    int32_t Decode(uint8_t* out, uint32_t capacity) override { return decoder_->Read(out, capacity); }
    bool SeekFrame(uint32_t frame) override { return decoder_->SeekFrame(frame); }

private:
    // Declared before decoder_ so that it is destroyed after it; the decoder was opened over this
    // object.
    std::unique_ptr<WavVorbisSource> source_;
    std::unique_ptr<platform::VorbisDecoder> decoder_;
    WaveFormat output_;
};

}  // namespace

std::unique_ptr<SoundCodecStream> OpenVorbisCodec(GLibWavStream& view) {
    const WaveFormat* f = view.GetFormat();
    if (!f || f->channels == 0 || f->samplesPerSec == 0 || f->avgBytesPerSec == 0) return nullptr;
    auto source = std::make_unique<WavVorbisSource>(view);
    std::unique_ptr<platform::VorbisDecoder> decoder = platform::VorbisDecoder::Open(*source);
    if (!decoder) return nullptr;
    return std::make_unique<VorbisCodec>(std::move(source), std::move(decoder));
}
