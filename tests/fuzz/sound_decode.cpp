// Decoding any bytes as a sound file (PCM, IMA ADPCM and Vorbis inside WAVE, with cue
// labels): opening either fails or gives a format whose reads, loops and seeks stay
// inside what the decoder hands out.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/mem_stream.h"
#include "runtime/sound/glib_pcm_decorder.h"

namespace {
// Enough to run through a few loops of the seeds without letting a long file dominate.
constexpr uint32_t kMaxBytesRead = 64 << 10;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    std::vector<uint8_t> input(data, data + size);
    ref_ptr<IGStream> stream(new GLibMemStream(input.data(), uint32_t(input.size())));
    ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
    if (GFailed(decoder->Open(stream.Get()))) return 0;
    const WaveFormat* format = decoder->GetFormat();
    if (!format || format->blockAlign == 0) std::abort();
    decoder->GetLength();
    (void)decoder->SetLoop(1);  // infallible
    std::vector<uint8_t> piece(4096);
    for (int round = 0; round < 2; ++round) {
        uint32_t total = 0;
        while (total < kMaxBytesRead) {
            const uint32_t got = decoder->Read(piece.data(), uint32_t(piece.size()));
            if (got > piece.size()) std::abort();
            if (got == 0) break;
            total += got;
        }
        (void)decoder->Seek(1);  // best-effort
        (void)decoder->SetLoop(0);  // infallible
    }
    return 0;
}
