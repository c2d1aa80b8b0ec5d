// Ring LZSS blocks from any bytes, at any ring position and output limit: both forms stay
// inside the block, the output and the ring, and leave the same bytes, ring and position.
#include <array>
#include <cstdlib>

#include "fuzz_kernels.h"
#include "kernels/ring_lzss_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzKernels();
    FuzzFields in(data, size);
    const uint32_t position = in.Take(2);
    const size_t outLimit = in.Take(2) % 8192;
    const uint32_t ringSeed = in.Take(1);
    const std::vector<uint8_t> block = in.Rest();

    std::array<uint8_t, 4096> rings[2];
    for (size_t i = 0; i < 4096; ++i) rings[0][i] = rings[1][i] = uint8_t(i * ringSeed);
    std::vector<uint8_t> outs[2] = {std::vector<uint8_t>(outLimit), std::vector<uint8_t>(outLimit)};
    const LzssBlockResult plain =
        DecodeLzssBlock(outs[0].data(), outLimit, block.data(), block.size(), rings[0].data(), position);
    const LzssBlockResult fast =
        DecodeLzssBlockFast(outs[1].data(), outLimit, block.data(), block.size(), rings[1].data(), position);
    if (plain.ringPosition != fast.ringPosition || plain.written != fast.written || plain.complete != fast.complete)
        std::abort();
    if (plain.written > outLimit || plain.ringPosition >= 4096 || outs[0] != outs[1] || rings[0] != rings[1])
        std::abort();
    return 0;
}
