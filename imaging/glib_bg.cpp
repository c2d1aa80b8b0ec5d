/*
 * Owns the pixel block of a 32-bit picture and a table of pointers to its rows. Create, Resize and
 * a CopyFrom of another size all go through Allocate, which drops the old block before it makes
 * the new one, so old pixels do not survive a size change or a failed allocation. Rows lie without
 * gaps, which lets whole-picture work run over the block as one array. Named attachments live in a
 * separate store, made on first need.
 */
#include "imaging/glib_bg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "imaging/bg_attachments.h"
#include "imaging/blend_tables.h"
#include "imaging/pixel_kernel_table.h"

namespace {

// DIB-style storage is page aligned, as a DIB section is.
constexpr size_t kDibAlignment = 4096;

}  // namespace

GLibBg::GLibBg() {
    // The first image sets up the kernel table and the blend tables; later ones find them built.
    static const bool ready = [] {
        SetupPixelKernels();
        InitBlendTables();
        return true;
    }();
    (void)ready;
}

GLibBg::~GLibBg() { ReleaseDib(); }

// alpha_ and dib_ are set first because Allocate reads dib_ to choose the storage and the failure
// code. The final Fill is needed since neither allocator clears its memory.
GResult GLibBg::Create(int32_t width, int32_t height, uint8_t alpha, uint8_t dib) {
    AssertWritable();
    alpha_ = alpha;
    dib_ = dib;
    const GResult result = Allocate(width, height);
    if (GFailed(result)) return result;
    return Fill(0, nullptr);
}

GResult GLibBg::Allocate(int32_t width, int32_t height) {
    ReleaseDib();
    if (width < 1 || height < 1) return kGBgBadSize;
    // The pitch is a 32-bit value, and the whole image must be addressable.
    if (width > std::numeric_limits<int32_t>::max() / 4) return dib_ ? kGBgNoDib : kGFail;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (dib_) {
        // The size is rounded up because aligned_alloc expects a multiple of the alignment: 100 ×
        // 100 pixels take 40000 bytes, rounded to 40960.
        const size_t rounded = (bytes + kDibAlignment - 1) / kDibAlignment * kDibAlignment;
        allocation_ = std::aligned_alloc(kDibAlignment, rounded);
        if (!allocation_) return kGBgNoDib;
        bits_ = static_cast<uint32_t*>(allocation_);
    } else {
        allocation_ = std::malloc(bytes + 7);
        if (!allocation_) return kGFail;
        // Moves up to the next multiple of 8, at most 7 bytes on, which the 7 extra bytes cover.
        // allocation_ keeps the address malloc returned, as only that one may be freed.
        const uintptr_t aligned = (reinterpret_cast<uintptr_t>(allocation_) + 7) & ~uintptr_t(7);
        bits_ = reinterpret_cast<uint32_t*>(aligned);
    }
    // Left and top are 0, so right and bottom serve as width and height throughout.
    rect_ = {0, 0, width, height};
    allocatedSize_ = {width, height};
    pitch_ = 4 * width;
    rows_.resize(size_t(height));
    for (int32_t i = 0; i < height; ++i) rows_[i] = bits_ + ptrdiff_t(i) * width;
    return kGOk;
}

// May run repeatedly or on an empty picture, since freeing null does nothing. The row pointers
// must go with the block they point into.
void GLibBg::ReleaseDib() {
    std::free(allocation_);
    allocation_ = nullptr;
    bits_ = nullptr;
    rows_.clear();
    rows_.shrink_to_fit();
    rect_ = {};
}

// An unchanged size keeps the pixels; any other size gives a cleared picture, not a scaled or
// cropped one.
GResult GLibBg::Resize(int32_t width, int32_t height) {
    AssertWritable();
    if (rect_.right == width && rect_.bottom == height) return kGOk;
    return Create(width, height, alpha_, dib_);
}

// Only a change to or from 1 touches pixels: leaving 1 clears every fourth byte, entering 1 sets
// it to 255, so the picture starts out opaque. Setting 1 again keeps the alphas already there.
GResult GLibBg::SetAlpha(uint8_t alpha) {
    AssertWritable();
    const size_t count = size_t(rect_.right) * size_t(rect_.bottom);
    if (bits_ && alpha_ == 1 && alpha != 1) {
        for (size_t i = 0; i < count; ++i) bits_[i] &= 0x00FFFFFFu;
    } else if (bits_ && alpha_ != 1 && alpha == 1) {
        for (size_t i = 0; i < count; ++i) bits_[i] |= 0xFF000000u;
    }
    alpha_ = alpha;
    return kGOk;
}

GResult GLibBg::Fill(uint32_t colour, const GRect* rect) {
    AssertWritable();
    if (!bits_) return kGFail;
    if (!rect) {
        std::fill_n(bits_, size_t(rect_.right) * size_t(rect_.bottom), colour);
        return kGOk;
    }
    // Cut to the image: a rectangle reaching outside it fills only what lies inside.
    const GRect area = IntersectRect(*rect, rect_);
    // A rectangle that misses the image comes back all zero, so the loop does not run.
    for (int32_t y = area.top; y < area.bottom; ++y) std::fill(rows_[y] + area.left, rows_[y] + area.right, colour);
    return kGOk;
}

GResult GLibBg::CopyFrom(IGBg* source) {
    AssertWritable();
    if (!source) return kGFail;
    if (source == this) return kGOk;
    int32_t srcWidth = 0, srcHeight = 0, width = 0, height = 0;
    (void)source->GetSize(&srcWidth, &srcHeight);  // optional
    (void)GetSize(&width, &height);  // infallible
    if (srcWidth != width || srcHeight != height) {
        // An empty source leaves this picture empty: Create releases the pixels, then refuses
        // the size, and that refusal is the copy's success.
        const GResult made = Create(srcWidth, srcHeight, 0, 0);
        if (GFailed(made) && srcWidth > 0 && srcHeight > 0) return made;
    }
    if (bits_ && source->GetBits())
        std::memcpy(bits_, source->GetBits(), size_t(rect_.right) * size_t(rect_.bottom) * 4);
    // Assigned directly rather than through SetAlpha, which would overwrite the fourth bytes just
    // copied.
    alpha_ = source->HasAlpha();
    return kGOk;
}

GResult GLibBg::GetSize(int32_t* width, int32_t* height) const {
    if (width) *width = rect_.right;
    if (height) *height = rect_.bottom;
    return kGOk;
}

// Creates the store on first use, so even a lookup through here makes one; GetInfo and
// GetAttachmentCount test the pointer instead and report null or 0.
BgAttachments& GLibBg::Attachments() {
    if (!attachments_) attachments_ = std::make_unique<BgAttachments>();
    return *attachments_;
}

IGCDBNode* GLibBg::GetInfo() { return attachments_ ? attachments_->Info() : nullptr; }

GResult GLibBg::GetAttachment(int32_t index, IGBuffer** name, IGBuffer** data) {
    return Attachments().Get(index, name, data);
}

GResult GLibBg::FindAttachment(const char* name, IGBuffer** data) { return Attachments().Find(name, data); }

GResult GLibBg::SetAttachment(const char* name, IGBuffer* buffer) {
    (void)Attachments().Set(name, buffer);  // best-effort
    return kGOk;
}

GResult GLibBg::ClearAttachments() {
    Attachments().Clear();
    return kGOk;
}

GResult GLibBg::GetAttachmentCount(int32_t* count) {
    if (count) *count = attachments_ ? attachments_->Count() : 0;
    return kGOk;
}
