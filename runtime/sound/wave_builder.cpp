/*
 * Assembles WAVE files in memory, along with the formats and sample bytes that go into them.
 * WaveFileHead writes everything up to the data size, and BuildWaveFile appends the data and its
 * pad byte. The head has an even length, so padding by total size agrees with the pad byte counted
 * from the data size. ImaAdpcmFormat and EncodeImaAdpcm need the same channels and blockAlign,
 * since both derive the block shape from them.
 */
#include "runtime/sound/wave_builder.h"

#include <algorithm>

#include "foundation/binary_io.h"
#include "runtime/sound/ima_adpcm.h"

namespace {

void U16(ByteWriter& w, uint16_t v) {
    w.Byte(uint8_t(v));
    w.Byte(uint8_t(v >> 8));
}

void Id(ByteWriter& w, const char* id) { w.Bytes(id, 4); }

// Chunks start at even offsets, so an odd total means the chunk just written has an odd length.
// The pad byte is not counted in that chunk's size field.
void Pad(ByteWriter& w) {
    if (w.Size() & 1) w.Byte(0);
}

}  // namespace

std::vector<uint8_t> WaveFileHead(const WaveFormat& format, uint32_t dataBytes, std::optional<uint32_t> factSamples,
                                  const std::vector<WaveCue>& cues) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    Id(w, "RIFF");
    // Placeholder for the RIFF size, patched at offset 4 once the head's length is known. The size
    // leaves out the first 8 bytes: a 44-byte head with 1000 data bytes gives 1036.
    w.U32(0);
    Id(w, "WAVE");

    Id(w, "fmt ");
    const bool hasExtra = format.formatTag != kWaveFormatPcm || !format.extra.empty();
    w.U32(hasExtra ? 18 + static_cast<uint32_t>(format.extra.size()) : 16);
    U16(w, format.formatTag);
    U16(w, format.channels);
    w.U32(format.samplesPerSec);
    w.U32(format.avgBytesPerSec);
    U16(w, format.blockAlign);
    U16(w, format.bitsPerSample);
    if (hasExtra) {
        U16(w, static_cast<uint16_t>(format.extra.size()));
        w.Bytes(format.extra.data(), format.extra.size());
        Pad(w);
    }
    if (factSamples) {
        Id(w, "fact");
        w.U32(4);
        w.U32(*factSamples);
    }
    if (!cues.empty()) {
        Id(w, "cue ");
        w.U32(4 + 24 * static_cast<uint32_t>(cues.size()));
        w.U32(static_cast<uint32_t>(cues.size()));
        for (size_t i = 0; i < cues.size(); ++i) {
            w.U32(static_cast<uint32_t>(i + 1));  // identifier
            w.U32(cues[i].position);
            Id(w, "data");
            w.U32(0);  // chunk start
            w.U32(0);  // block start
            w.U32(cues[i].position);
        }
        std::vector<uint8_t> list;
        ByteWriter l(list);
        Id(l, "adtl");
        for (size_t i = 0; i < cues.size(); ++i) {
            Id(l, "labl");
            // Cue identifier, text and terminating zero: "loop" gives 4 + 4 + 1 = 9, and Pad then
            // adds a tenth byte outside the count.
            l.U32(4 + static_cast<uint32_t>(cues[i].label.size()) + 1);
            l.U32(static_cast<uint32_t>(i + 1));
            l.Bytes(cues[i].label.c_str(), cues[i].label.size() + 1);
            Pad(l);
        }
        Id(w, "LIST");
        w.U32(static_cast<uint32_t>(list.size()));
        w.Bytes(list.data(), list.size());
    }
    Id(w, "data");
    w.U32(dataBytes);
    // The data and its pad byte follow.
    w.PatchU32(4, static_cast<uint32_t>(out.size() - 8 + dataBytes + (dataBytes & 1)));
    return out;
}

std::vector<uint8_t> BuildWaveFile(const WaveFormat& format, const std::vector<uint8_t>& data,
                                   std::optional<uint32_t> factSamples, const std::vector<WaveCue>& cues) {
    std::vector<uint8_t> out = WaveFileHead(format, static_cast<uint32_t>(data.size()), factSamples, cues);
    ByteWriter w(out);
    w.Bytes(data.data(), data.size());
    Pad(w);
    return out;
}

std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        out[i * 2] = uint8_t(samples[i]);
        out[i * 2 + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return out;
}

WaveFormat ImaAdpcmFormat(uint16_t channels, uint32_t rate, uint16_t blockAlign) {
    WaveFormat f;
    f.formatTag = kWaveFormatImaAdpcm;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.blockAlign = blockAlign;
    f.bitsPerSample = 4;
    const uint32_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
    // Widened to 64 bits because rate times blockAlign can pass 32 bits. At 44100 Hz with 2041
    // frames in a 1024-byte block this is 22125.
    f.avgBytesPerSec = perBlock ? static_cast<uint32_t>(uint64_t(rate) * blockAlign / perBlock) : 0;
    f.extra = {uint8_t(perBlock), uint8_t(perBlock >> 8)};
    return f;
}

std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign) {
    std::vector<uint8_t> out;
    const uint32_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
    if (perBlock == 0) return out;
    const size_t frames = samples.size() / channels;
    auto at = [&](size_t frame, uint32_t c) -> int16_t { return frame < frames ? samples[frame * channels + c] : 0; };
    ImaAdpcmChannel state[2];
    for (size_t first = 0; first < frames; first += perBlock) {
        const size_t base = out.size();
        out.resize(base + blockAlign, 0);
        for (uint32_t c = 0; c < channels; ++c) {
            // The block's first frame is stored as it is in the header, which restarts the
            // predictor; the step index carries on from the previous block.
            state[c].predictor = at(first, c);
            uint8_t* h = &out[base + 4 * c];
            h[0] = uint8_t(state[c].predictor);
            h[1] = uint8_t(uint16_t(state[c].predictor) >> 8);
            h[2] = static_cast<uint8_t>(state[c].index);
        }
        for (uint32_t g = 0; g < (perBlock - 1) / 8; ++g) {
            for (uint32_t c = 0; c < channels; ++c) {
                // After the 4-byte headers, channels take turns with 4 bytes of 8 codes each: in
                // stereo, group 1 of channel 1 starts at 8 + 3 * 4 = 20.
                uint8_t* codes = &out[base + 4 * channels + (g * channels + c) * 4];
                for (uint32_t k = 0; k < 8; ++k) {
                    const uint8_t code = state[c].Encode(at(first + 1 + g * 8 + k, c));
                    // The earlier sample goes in the low nibble. The OR relies on the zeros that
                    // resize put there.
                    codes[k / 2] |= (k & 1) ? uint8_t(code << 4) : code;
                }
            }
        }
    }
    return out;
}

// A stream of 160000 bytes holding 441000 frames at 44100 Hz gets 16000 bytes per second. The
// floor of 1 matters because OpenVorbisCodec refuses a byte rate of 0.
WaveFormat VorbisWaveFormat(uint16_t channels, uint32_t rate, uint32_t streamBytes, uint32_t frames) {
    WaveFormat f;
    f.formatTag = kWaveFormatVorbis;
    f.channels = channels;
    f.samplesPerSec = rate;
    // The nominal byte rate of the compressed stream; never 0.
    f.avgBytesPerSec = frames ? std::max<uint32_t>(1, static_cast<uint32_t>(uint64_t(streamBytes) * rate / frames)) : 1;
    f.blockAlign = 1;
    f.bitsPerSample = 0;
    return f;
}
