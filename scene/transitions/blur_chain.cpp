#include "scene/transitions/blur_chain.h"

#include <algorithm>
#include <cstring>

#include "imaging/bg_pool.h"

namespace {

// Enough for a blend ladder's blurs of one picture and the buffers they are made in.
constexpr size_t kPooledBuffers = 6;

BgPool& Pool() {
    static BgPool pool(kPooledBuffers);
    return pool;
}

GSize BufferSize(const GSize& picture) { return {picture.width + BlurChain::kBox, picture.height + BlurChain::kBox}; }

}  // namespace

BlurChain::BlurChain(const GSize& picture)
    : picture_(picture), buffer_(BufferSize(picture)), passScratch_(picture.width) {}

void BlurChain::Reserve(const GSize& picture) {
    if (picture.width < 1 || picture.height < 1) return;
    const GSize buffer = BufferSize(picture);
    // Held all at once, so that the pool makes every one of them.
    ref_ptr<IGBg> held[kPooledBuffers];
    for (ref_ptr<IGBg>& image : held) image = Pool().Take(buffer.width, buffer.height, 0);
}

ref_ptr<IGBg> BlurChain::NewBuffer() const {
    if (picture_.width < 1 || picture_.height < 1) return {};
    return Pool().Take(buffer_.width, buffer_.height, 0);
}

ref_ptr<IGBg> BlurChain::Hold(IGBg* picture) {
    ref_ptr<IGBg> buffer = NewBuffer();
    if (!buffer) return {};
    // A plain copy of an opaque picture of the chain's size sets every pixel inside the
    // margins whatever was there: only the margins need clearing.
    const bool copied = picture && !picture->HasAlpha() && *picture->GetBufferSize() == picture_;
    if (copied) ClearMargins(buffer.Get());
    else (void)buffer->Fill(0, nullptr);  // infallible with pixels
    if (picture) (void)buffer->Blt(picture, kLeading, kLeading, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // best-effort
    return buffer;
}

ref_ptr<IGBg> BlurChain::Blur(IGBg* source, int32_t passes) {
    if (!source || !source->GetBits() || passes < 1) return {};
    IGBg* current = source;
    ref_ptr<IGBg> next;
    for (int32_t p = 1; p <= passes; ++p) {
        FillMargins(current);
        if (p == passes) {
            next = NewBuffer();
            if (next) ClearMargins(next.Get());
        } else {
            // Alternate scratch buffers: never the one being read.
            ref_ptr<IGBg>& scratch = scratch_[p & 1];
            if (!scratch) scratch = NewBuffer();
            next = scratch;
        }
        if (!next) return {};
        Pass(next.Get(), current);
        current = next.Get();
    }
    return next;
}

void BlurChain::FillMargins(IGBg* buffer) const {
    uint32_t* const* rows = buffer->GetLines();
    const int32_t right = kLeading + picture_.width;
    const int32_t bottom = kLeading + picture_.height;
    for (int32_t y = kLeading; y < bottom; ++y) {
        uint32_t* row = rows[y];
        std::fill(row, row + kLeading, row[kLeading]);
        std::fill(row + right, row + buffer_.width, row[right - 1]);
    }
    const size_t bytes = size_t(buffer_.width) * 4;
    for (int32_t y = 0; y < kLeading; ++y) std::memcpy(rows[y], rows[kLeading], bytes);
    for (int32_t y = bottom; y < buffer_.height; ++y) std::memcpy(rows[y], rows[bottom - 1], bytes);
}

void BlurChain::ClearMargins(IGBg* buffer) const {
    const int32_t right = kLeading + picture_.width;
    const int32_t bottom = kLeading + picture_.height;
    const GRect margins[4] = {{0, 0, buffer_.width, kLeading},
                              {0, bottom, buffer_.width, buffer_.height},
                              {0, kLeading, kLeading, bottom},
                              {right, kLeading, buffer_.width, bottom}};
    for (const GRect& margin : margins) (void)buffer->Fill(0, &margin);  // infallible with pixels
}

void BlurChain::Pass(IGBg* dst, IGBg* src) { BlurPass(dst->GetLines(), src->GetLines(), picture_.height, passScratch_); }
