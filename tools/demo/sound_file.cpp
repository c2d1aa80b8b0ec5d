/*
 * Encodes a synthesised buffer as a wave file in one of three formats, all starting from the same
 * 16-bit samples and carrying the same optional loop cue.
 */
#include "tools/demo/sound_file.h"

#include "platform/vorbis_encoder.h"
#include "runtime/sound/wave_builder.h"

namespace {

constexpr uint16_t kAdpcmBlockPerChannel = 512;

}  // namespace

std::vector<uint8_t> EncodeWave(const synth::Buffer& buffer, WaveKind kind, std::optional<uint32_t> loopFrame) {
    const std::vector<int16_t> pcm = synth::ToPcm16(buffer);
    std::vector<WaveCue> cues;
    if (loopFrame) cues.push_back({"loop", *loopFrame});
    const uint32_t frames = buffer.Frames();
    switch (kind) {
        case WaveKind::kPcm:
            return BuildWaveFile(WaveFormat::Pcm(buffer.channels, buffer.rate, 16), PcmBytes(pcm), std::nullopt, cues);
        case WaveKind::kImaAdpcm: {
            // The block size covers all channels: 512 for mono, 1024 for stereo. Format and
            // encoder must get the same value.
            const uint16_t block = uint16_t(kAdpcmBlockPerChannel * buffer.channels);
            return BuildWaveFile(ImaAdpcmFormat(buffer.channels, buffer.rate, block),
                                 EncodeImaAdpcm(pcm, buffer.channels, block), frames, cues);
        }
        case WaveKind::kVorbis: {
            std::vector<uint8_t> stream = platform::EncodeVorbis(pcm.data(), frames, buffer.channels, buffer.rate);
            // An empty result is the failure signal, which AddSoundEffects checks for. The frame
            // count is passed along for the compressed kinds, as their byte size doesn't give it.
            if (stream.empty()) return {};
            const WaveFormat format = VorbisWaveFormat(buffer.channels, buffer.rate, uint32_t(stream.size()), frames);
            return BuildWaveFile(format, stream, frames, cues);
        }
    }
    return {};
}
