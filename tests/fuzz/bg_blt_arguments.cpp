// Blt between small images with any rectangles, sizes, clips, positions, opacities and
// transfer types, in both kernel forms: nothing outside either image may be read or
// written (the sanitizers watch every access). Each case takes a few bytes; an input
// holds as many cases as it has bytes for.
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "fuzz_manager.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"

namespace {

constexpr int32_t kEdges[] = {INT32_MIN, -70000, -9, -1, 0, 1, 2, 3, 4, 9, 70000, INT32_MAX};
constexpr int32_t kTypes[] = {kBgBltNormal, 14};

ref_ptr<GLibBg> SmallImage(FuzzInput& in) {
    ref_ptr<GLibBg> image(new GLibBg);
    const int32_t width = 1 + int32_t(in.Below(5)), height = 1 + int32_t(in.Below(5));
    if (GFailed(image->Create(width, height, uint8_t(in.Below(2)), 0))) std::abort();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzManager();
    FuzzInput in(data, size);
    do {
        ForcePlainKernels(in.Flag());
        ref_ptr<GLibBg> dst = SmallImage(in), src = SmallImage(in);
        const GRect srcRect{in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges)};
        const GRect clip{in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges), in.Pick(kEdges)};
        const GSize extent{in.Pick(kEdges), in.Pick(kEdges)};
        const int32_t x = in.Pick(kEdges), y = in.Pick(kEdges);
        const uint32_t opacity = in.Flag() ? 255 : 77;
        const GRect* source = in.Flag() ? &srcRect : nullptr;
        const GSize* scaled = in.Flag() ? &extent : nullptr;
        const GRect* clipping = in.Flag() ? &clip : nullptr;
        (void)dst->Blt(src.Get(), x, y, opacity, source, scaled, clipping, in.Pick(kTypes));  // best-effort
    } while (!in.Empty());
    ForcePlainKernels(false);
    return 0;
}
