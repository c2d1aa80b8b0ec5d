// Delta-coded rows from any planes: the forms stay inside their rows and agree.
#include <cstdlib>
#include <cstring>

#include "fuzz_kernels.h"
#include "kernels/delta_plane_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzKernels();
    FuzzFields in(data, size);
    // A pixel takes four plane bytes and four reference bytes, so 17 input bytes give n = 2 and
    // the last byte goes unused.
    const size_t n = size / 8;
    const std::vector<uint8_t> blue = in.TakeBytes(n), green = in.TakeBytes(n), red = in.TakeBytes(n),
                               alpha = in.TakeBytes(n), referenceBytes = in.TakeBytes(4 * n);
    std::vector<uint32_t> reference(n);
    // With n at 0 the vectors' data pointers may be null, which memcpy does not allow even for
    // zero bytes.
    if (n) std::memcpy(reference.data(), referenceBytes.data(), 4 * n);
    const DeltaPlanes planes{blue.data(), green.data(), red.data(), alpha.data()};
    const auto agree = [&](auto plainForm, auto vectorForm) {
        // Both outputs start as zeros, so a non-zero pixel that just one form writes shows up as a
        // difference.
        std::vector<uint32_t> plain(n), vector(n);
        plainForm(plain.data(), reference.data(), planes, int32_t(n));
        vectorForm(vector.data(), reference.data(), planes, int32_t(n));
        if (plain != vector) std::abort();
    };
    agree(DecodeDeltaPlanesRgb, DecodeDeltaPlanesRgbMmx);
    agree(DecodeDeltaPlanesArgb, DecodeDeltaPlanesArgbMmx);
    return 0;
}
