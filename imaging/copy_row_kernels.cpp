#include "imaging/copy_row_kernels.h"

namespace {

// Walks backwards when the destination starts above the source in memory, so overlapping
// rows copy what the source held before the call.
template <uint32_t SourceMask>
void CopyMasked(uint32_t* dst, const uint32_t* src, int32_t count) {
    if (dst > src) {
        for (int32_t i = count - 1; i >= 0; --i) dst[i] = (src[i] & SourceMask) | (dst[i] & ~SourceMask);
    } else {
        for (int32_t i = 0; i < count; ++i) dst[i] = (src[i] & SourceMask) | (dst[i] & ~SourceMask);
    }
}

}  // namespace

void UnscaledSpanCopyKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    CopyMasked<0x00FFFFFFu>(dst, src, count);
}

void UnscaledSpanCopyAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    CopyMasked<0xFF000000u>(dst, src, count);
}
