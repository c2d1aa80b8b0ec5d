#include "scene/transitions/blur_chain.h"

#include <algorithm>
#include <cstring>

#include "imaging/bg_pool.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/sse2_pixels.h"

namespace {

// Four lanes a column; a pair of columns is one 128-bit load.
constexpr size_t kLanes = 4;
// The sum of the square times this, high 16 bits: a little below sum / 121.
constexpr int kScale = 541;

// Enough for a blend ladder's blurs of one picture and the buffers they are made in.
constexpr size_t kPooledBuffers = 6;

inline __m128i LoadColumns(const uint16_t* sums, int32_t column) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + kLanes * size_t(column)));
}

}  // namespace

BlurChain::BlurChain(const GSize& picture)
    : picture_(picture),
      buffer_{picture.width + kBox, picture.height + kBox},
      // Two columns more than the buffer: the row blur loads column pairs past its end.
      columnSums_(kLanes * (size_t(std::max(buffer_.width, 0)) + 2)),
      zeroRow_(size_t(std::max(buffer_.width, 0))) {}

ref_ptr<IGBg> BlurChain::NewBuffer() const {
    static BgPool pool(kPooledBuffers);
    if (picture_.width < 1 || picture_.height < 1) return {};
    return pool.Take(buffer_.width, buffer_.height, 0);
}

ref_ptr<IGBg> BlurChain::Hold(IGBg* picture) {
    ref_ptr<IGBg> buffer = NewBuffer();
    if (!buffer) return {};
    (void)buffer->Fill(0, nullptr);  // infallible with pixels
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

void BlurChain::Pass(IGBg* dst, IGBg* src) {
    const BlurColumnUpdate16 update = g_pixelKernels.blur.columnUpdate16;
    std::fill(columnSums_.begin(), columnSums_.end(), uint16_t(0));
    uint32_t* const* rows = src->GetLines();
    for (int32_t y = 0; y < kBox; ++y) update(columnSums_.data(), rows[y], zeroRow_.data(), buffer_.width);
    for (int32_t y = 0; y < picture_.height; ++y) {
        BlurRow(dst->GetLines()[kLeading + y] + kLeading);
        if (y + 1 < picture_.height) update(columnSums_.data(), rows[y + kBox], rows[y], buffer_.width);
    }
}

// Slides the 11-column window along the row two pixels at a time: lanes 0-3 hold the
// window of pixel x, lanes 4-7 that of pixel x + 1.
void BlurChain::BlurRow(uint32_t* out) {
    const uint16_t* sums = columnSums_.data();
    uint16_t first[kLanes] = {};
    for (int32_t j = 0; j < kBox; ++j)
        for (size_t c = 0; c < kLanes; ++c) first[c] = uint16_t(first[c] + sums[kLanes * j + c]);
    uint16_t second[kLanes];
    for (size_t c = 0; c < kLanes; ++c) second[c] = uint16_t(first[c] + sums[kLanes * kBox + c] - sums[c]);
    __m128i window = _mm_set_epi16(int16_t(second[3]), int16_t(second[2]), int16_t(second[1]), int16_t(second[0]),
                                   int16_t(first[3]), int16_t(first[2]), int16_t(first[1]), int16_t(first[0]));
    const __m128i scale = sse2::Lanes(kScale);
    const int32_t width = picture_.width;
    int32_t x = 0;
    for (; x + 2 <= width; x += 2) {
        const __m128i pixels = _mm_mulhi_epu16(window, scale);
        sse2::Store2(out + x, _mm_packus_epi16(pixels, pixels));
        const __m128i entering = _mm_add_epi16(LoadColumns(sums, x + kBox), LoadColumns(sums, x + kBox + 1));
        const __m128i leaving = _mm_add_epi16(LoadColumns(sums, x), LoadColumns(sums, x + 1));
        window = _mm_add_epi16(window, _mm_sub_epi16(entering, leaving));
    }
    if (x < width) {
        const __m128i pixels = _mm_mulhi_epu16(window, scale);
        sse2::Store1(out + x, _mm_packus_epi16(pixels, pixels));
    }
}
