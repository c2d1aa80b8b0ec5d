/*
 * Decodes IMA ADPCM blocks from a WAVE view into 16-bit little-endian PCM. The opening function
 * checks the format and works out the frames per block; the codec then expands one block at a time
 * into a frame buffer, from which Decode copies what fits the caller's space. A seek only moves
 * the view to a block's start and notes how many frames to skip, which the next block load
 * applies. Blocks are read from wherever the view stands, so nothing else may move it between
 * calls.
 */
#include "runtime/sound/ima_adpcm_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/sound/glib_wav_stream.h"
#include "runtime/sound/ima_adpcm.h"

namespace {

// About 90 ms of stereo output per step: a small ring, quick to set up.
constexpr uint32_t kChunkBytes = 16384;

class ImaAdpcmCodec final : public SoundCodecStream {
public:
    ImaAdpcmCodec(GLibWavStream& view, const WaveFormat& source, uint32_t samplesPerBlock)
        : view_(view), channels_(source.channels), blockAlign_(source.blockAlign),
          samplesPerBlock_(samplesPerBlock), output_(WaveFormat::Pcm(source.channels, source.samplesPerSec, 16)),
          block_(source.blockAlign), frames_(size_t(samplesPerBlock) * source.channels) {
        const uint32_t dataSize = view.GetSize();
        const uint32_t rest = dataSize % blockAlign_;
        // A short last block counts for the frames it can hold. With 256-byte mono blocks of 505
        // frames, 600 bytes give 2 * 505 + 169 = 1179.
        total_ = uint64_t(dataSize / blockAlign_) * samplesPerBlock_ + FramesIn(rest);
        // The "fact" count cuts the last block short; it never reaches past the data.
        if (auto fact = view.GetFactSamples()) total_ = std::min<uint64_t>(total_, *fact);
    }

    const WaveFormat& GetOutputFormat() const override { return output_; }
    uint32_t GetChunkBytes() const override { return kChunkBytes - kChunkBytes % output_.blockAlign; }
    uint64_t GetTotalFrames() const override { return total_; }

    int32_t Decode(uint8_t* out, uint32_t capacity) override {
        const uint32_t frameBytes = output_.blockAlign;
        uint32_t done = 0;
        while (capacity - done >= frameBytes && position_ < total_) {
            // Running out of data ends the loop with what was already copied, so a truncated file
            // gives a short count and then 0.
            if (blockPos_ == blockFrames_ && !LoadBlock()) break;
            // The limit by total_ drops the padding codes that may fill up the last block.
            const uint64_t n = std::min<uint64_t>({blockFrames_ - blockPos_, (capacity - done) / frameBytes, total_ - position_});
            for (uint64_t i = 0; i < n * channels_; ++i) {
                const uint16_t s = static_cast<uint16_t>(frames_[blockPos_ * channels_ + i]);
                out[done + i * 2] = uint8_t(s);
                out[done + i * 2 + 1] = uint8_t(s >> 8);
            }
            blockPos_ += static_cast<uint32_t>(n);
            position_ += n;
            done += static_cast<uint32_t>(n) * frameBytes;
        }
        return static_cast<int32_t>(done);
    }

    bool SeekFrame(uint32_t frame) override {
        const uint64_t target = std::min<uint64_t>(frame, total_);
        const uint64_t blockIndex = target / samplesPerBlock_;
        // With 505 frames per block, a seek to frame 1200 goes to block 2: position_ becomes 1010
        // and skip_ 190. The offset is clamped because a target at the very end may name a block
        // past the data.
        view_.Seek(static_cast<uint32_t>(std::min<uint64_t>(blockIndex * blockAlign_, view_.GetSize())));
        position_ = blockIndex * samplesPerBlock_;
        skip_ = static_cast<uint32_t>(target - position_);
        // Equal values mark the block as used up, which makes the next Decode load one.
        blockPos_ = blockFrames_ = 0;
        return true;
    }

private:
    // Frames in a block of this many bytes: the header's sample and 8 per whole group.
    uint32_t FramesIn(uint32_t bytes) const {
        // A group of 8 codes per channel takes as many bytes as the headers, so this one value
        // serves as both sizes. Bytes short of a whole group are ignored: 20 bytes of stereo give
        // 1 + 12 / 8 * 8 = 9 frames.
        const uint32_t header = 4 * channels_;
        return bytes < header ? 0 : 1 + (bytes - header) / header * 8;
    }

    bool LoadBlock() {
        const uint32_t got = view_.Read(block_.data(), blockAlign_);
        blockFrames_ = std::min(FramesIn(got), samplesPerBlock_);
        blockPos_ = 0;
        if (blockFrames_ == 0) return false;
        // Two states are enough because the opening function refuses more than two channels.
        ImaAdpcmChannel state[2];
        for (uint32_t c = 0; c < channels_; ++c) {
            const uint8_t* h = &block_[4 * c];
            state[c].predictor = static_cast<int16_t>(h[0] | h[1] << 8);
            // The index comes straight from the file; above 88 it would read past the step table.
            state[c].index = std::min<int32_t>(h[2], 88);
            frames_[c] = static_cast<int16_t>(state[c].predictor);
        }
        const uint32_t groups = (blockFrames_ - 1) / 8;
        for (uint32_t g = 0; g < groups; ++g) {
            for (uint32_t c = 0; c < channels_; ++c) {
                // Channels alternate in runs of 4 bytes, not code by code. In stereo, the right
                // channel's second run starts at 8 + (1 * 2 + 1) * 4 = 20.
                const uint8_t* codes = &block_[4 * channels_ + (g * channels_ + c) * 4];
                for (uint32_t k = 0; k < 8; ++k) {
                    // The low half of a byte is the earlier sample.
                    const uint8_t code = (k & 1) ? codes[k / 2] >> 4 : codes[k / 2] & 0x0F;
                    frames_[(1 + g * 8 + k) * channels_ + c] = state[c].Decode(code);
                }
            }
        }
        // Frames before the target must still be decoded, as each depends on the one before; only
        // their delivery is skipped. A short block may hold fewer than skip_, and then the load
        // reports failure.
        blockPos_ = std::min(skip_, blockFrames_);
        position_ += blockPos_;
        skip_ = 0;
        return blockPos_ < blockFrames_;
    }

    GLibWavStream& view_;
    uint32_t channels_;
    uint32_t blockAlign_;
    uint32_t samplesPerBlock_;
    WaveFormat output_;
    uint64_t total_ = 0;
    std::vector<uint8_t> block_;
    std::vector<int16_t> frames_;
    uint32_t blockFrames_ = 0;
    uint32_t blockPos_ = 0;
    uint64_t position_ = 0;  // the frame at blockPos_
    uint32_t skip_ = 0;      // frames of the next block that lie before a seek's target
};

}  // namespace

std::unique_ptr<SoundCodecStream> OpenImaAdpcmCodec(GLibWavStream& view) {
    const WaveFormat* f = view.GetFormat();
    if (!f || f->bitsPerSample != 4 || f->channels < 1 || f->channels > 2 || f->samplesPerSec == 0 ||
        f->avgBytesPerSec == 0)
        return nullptr;
    const uint32_t samplesPerBlock = ImaSamplesPerBlock(f->blockAlign, f->channels);
    // Past this check neither the block size nor the frames per block is zero, and the constructor
    // divides by the former and SeekFrame by the latter.
    if (samplesPerBlock == 0) return nullptr;
    // A declared count must agree with the block's shape.
    if (f->extra.size() >= 2 && uint32_t(f->extra[0] | f->extra[1] << 8) != samplesPerBlock) return nullptr;
    return std::make_unique<ImaAdpcmCodec>(view, *f, samplesPerBlock);
}
