// Residual runs from any stream: every form stays inside the stream and its output, and all
// four decode the same values with the same verdict.
#include <cstdlib>

#include "fuzz_kernels.h"
#include "kernels/residual_run_decoder.h"

// The input supplies a count from 0 to 4999 and then the coded stream, which four decoders read
// into separate buffers. Verdicts are compared first, then the buffers of each layout, then the
// low byte of each word with its strided twin.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzKernels();
    FuzzFields in(data, size);
    const int32_t count = int32_t(in.Take(2) % 5000);
    const std::vector<uint8_t> stream = in.Rest();
    const size_t n = size_t(count);

    std::vector<uint32_t> words[2] = {std::vector<uint32_t>(n, 0xEE), std::vector<uint32_t>(n, 0xEE)};
    // Strided values lie four bytes apart with no gap after the last: 3 values use offsets 0, 4
    // and 8, so 9 bytes. Zero is handled apart because 4 * n - 3 would wrap.
    std::vector<uint8_t> strided[2] = {std::vector<uint8_t>(n ? 4 * n - 3 : 0, 0xEE),
                                       std::vector<uint8_t>(n ? 4 * n - 3 : 0, 0xEE)};
    const bool whole[4] = {
        DecodeResidualRuns(words[0].data(), count, stream.data(), stream.size()),
        DecodeResidualRunsScan(words[1].data(), count, stream.data(), stream.size()),
        DecodeResidualRunsStrided(strided[0].data(), count, stream.data(), stream.size()),
        DecodeResidualRunsStridedScan(strided[1].data(), count, stream.data(), stream.size()),
    };
    if (whole[1] != whole[0] || whole[2] != whole[0] || whole[3] != whole[0]) std::abort();
    if (words[0] != words[1] || strided[0] != strided[1]) std::abort();
    for (size_t i = 0; i < n; ++i)
        if (strided[0][4 * i] != uint8_t(words[0][i])) std::abort();
    return 0;
}
