// The planar delta row decoder's forms against the running-sum model.
#include <gtest/gtest.h>

#include "kernels/delta_plane_decoder.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

using DeltaForm = void (*)(uint32_t*, const uint32_t*, const DeltaPlanes&, int32_t);

// Blue and red are stored relative to green, so a green delta enters all three sums. The sums run
// on unmasked and are cut to a byte only when a pixel is packed, which gives the same result as
// wrapping at 256 at each step. A count of zero or less returns an empty row.
std::vector<uint32_t> Model(const std::vector<uint32_t>& reference, const DeltaPlanes& p, int32_t count, bool alpha) {
    std::vector<uint32_t> out;
    uint32_t sb = 0, sg = 0, sr = 0, sa = 0;
    for (int32_t x = 0; x < count; ++x) {
        sg += p.green[x];
        sb += p.blue[x] + p.green[x];
        sr += p.red[x] + p.green[x];
        if (alpha) sa += p.alpha[x];
        const uint32_t r = reference[size_t(x)];
        // Without an alpha plane the result is opaque, whatever alpha the reference has.
        const uint32_t a = alpha ? (Lane(r, 3) + sa) & 0xFF : 255;
        // Blue is the lowest byte, so the whole reference word can be added and masked afterwards:
        // nothing carries down into it.
        out.push_back(a << 24 | ((Lane(r, 2) + sr) & 0xFF) << 16 | ((Lane(r, 1) + sg) & 0xFF) << 8 | ((r + sb) & 0xFF));
    }
    return out;
}

struct Form {
    DeltaForm kernel;
    // Selects the matching rule in Model.
    bool alpha;
};

TEST(DeltaPlaneTest, EveryFormFollowsTheRunningSums) {
    const Form forms[] = {{DecodeDeltaPlanesRgb, false},
                          {DecodeDeltaPlanesArgb, true},
                          {DecodeDeltaPlanesRgbMmx, false},
                          {DecodeDeltaPlanesArgbMmx, true}};
    // The lengths lie on both sides of multiples of 16 and include zero and a negative count,
    // which must write nothing.
    for (const int32_t count : {-2, 0, 1, 3, 15, 16, 17, 31, 33, 100}) {
        // A negative count converted straight to size_t would ask for a huge vector. The kernel
        // still receives the original count.
        const size_t n = size_t(std::max(count, 0));
        // Exactly count bytes in each plane.
        const std::vector<uint8_t> b = RandomBytes(n, 1), g = RandomBytes(n, 2), r = RandomBytes(n, 3),
                                   a = RandomBytes(n, 4);
        const std::vector<uint32_t> reference = RandomPixels(n, 5);
        const DeltaPlanes planes{b.data(), g.data(), r.data(), a.data()};
        for (const Form& form : forms) {
            // One marker pixel follows the row and is also appended to the expectation, so a write
            // just past the end shows up in the comparison.
            std::vector<uint32_t> out(n + 1, 0xDEADBEEF);
            form.kernel(out.data(), reference.data(), planes, count);
            std::vector<uint32_t> expected = Model(reference, planes, count, form.alpha);
            expected.push_back(0xDEADBEEF);
            ASSERT_EQ(out, expected) << "count " << count << " alpha " << form.alpha;
        }
    }
}

TEST(DeltaPlaneTest, HandPickedPlanes) {
    // As a byte delta, 255 means -1 modulo 256. Each plane changes only at pixel 0, so a change
    // seen at pixel 2 proves that the sum is carried along.
    const uint8_t zeros[3] = {}, greenOne[3] = {1, 0, 0}, blueDown[3] = {255, 0, 0};
    const uint32_t reference[3] = {0x10203040, 0x50607080, 0x000000FE};
    uint32_t out[3];
    // The alpha pointer is null for the forms without alpha, which must not read that plane.
    DecodeDeltaPlanesRgb(out, reference, {zeros, zeros, zeros, nullptr}, 3);
    EXPECT_EQ(out[0], 0xFF203040u);
    EXPECT_EQ(out[2], 0xFF0000FEu);
    DecodeDeltaPlanesRgbMmx(out, reference, {zeros, greenOne, zeros, nullptr}, 3);
    // Green 1 raises all three colours: 0x607080 becomes 0x617181.
    EXPECT_EQ(out[1], 0xFF617181u);
    EXPECT_EQ(out[2], 0xFF0101FFu);
    DecodeDeltaPlanesArgb(out, reference, {blueDown, zeros, zeros, zeros}, 3);
    // Blue drops from 0x40 to 0x3F, and the zero alpha deltas keep the reference alpha 0x10.
    EXPECT_EQ(out[0], 0x1020303Fu);
    EXPECT_EQ(out[2], 0x000000FDu);
}

}  // namespace
