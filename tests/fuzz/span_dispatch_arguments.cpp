// The span dispatchers with any rectangles, clips, positions, blend types and modes on
// buffers of exactly their pixels, in both kernel forms: nothing outside either buffer
// may be read or written (the sanitizers watch every access). Each case takes a few
// bytes; an input holds as many cases as it has bytes for.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "imaging/blend_type.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/span_dispatch.h"

namespace {

constexpr int32_t kEdges[] = {INT32_MIN, -70000, -40, -3, -1, 0, 1, 2, 3, 5, 7, 40, 70000, INT32_MAX};
constexpr int32_t kBlends[] = {kBlendCopy, kBlendWeightedOverlay};

struct Buffer {
    Buffer(FuzzInput& in, uint32_t fill)
        : width(1 + int32_t(in.Below(6))), height(1 + int32_t(in.Below(6))), pixels(size_t(width) * height, fill) {}
    KernelSurface Surface() { return {pixels.data(), width * 4, width, height}; }
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

GRect AnyRect(FuzzInput& in) { return {in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges)}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetupPixelKernels();
    FuzzInput in(data, size);
    do {
        ForcePlainKernels(in.Flag());
        Buffer src(in, 0xFF808080u), dst(in, 0x10101010u);
        const GRect srcRect = AnyRect(in), dstRect = AnyRect(in), clip = AnyRect(in);
        const uint32_t opacity = in.Flag() ? 255 : 100;
        const int32_t blend = in.Pick(kBlends);
        const uint8_t dstAlpha = uint8_t(in.Below(2));
        BltUnscaled(dst.Surface(), in.Pick(kEdges), in.Pick(kEdges), src.Surface(), srcRect, blend, opacity, dstAlpha);
        BltCopy(dst.Surface(), in.Pick(kEdges), in.Pick(kEdges), src.Surface(), srcRect, 1 + int32_t(in.Below(3)));
        BltScaled(dst.Surface(), clip, dstRect, src.Surface(), srcRect, blend, opacity, dstAlpha, in.Below(0x20));
    } while (!in.Empty());
    ForcePlainKernels(false);
    return 0;
}
