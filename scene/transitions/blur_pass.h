#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One pass of the blur chain's 11 by 11 box blur (blur_chain.h): every picture pixel of
// dst from the 11 by 11 square of src whose top-left corner lies at the pixel's own place
// in the picture, each byte sum × 541 >> 16. The rows are buffer rows: the picture starts
// 5 pixels in and down, and each row holds width + 11 pixels, of which the margins of src
// are read and those of dst left alone.
//
// The square's sums are slid along the rows from per-column sums, which are slid down the
// picture: both in 16-bit lanes, whose wrap-around cancels because every true sum fits.

// The buffer's margins: left and top, and all four together.
constexpr int32_t kBlurLeading = 5;
constexpr int32_t kBlurBox = 11;
// A square's sum times this, high 16 bits: a little below sum / 121.
constexpr int kBlurScale = 541;
// The sums keep four 16-bit lanes a column, one a byte of the pixel.
constexpr size_t kBlurLanes = 4;

// The working memory of the passes over buffers of one width.
class BlurPassScratch {
public:
    explicit BlurPassScratch(int32_t pictureWidth);

    int32_t PictureWidth() const { return pictureWidth_; }
    int32_t BufferWidth() const { return pictureWidth_ + kBlurBox; }
    // Four lanes a buffer column, with two columns to spare for loads past the end.
    uint16_t* ColumnSums() { return columnSums_.data(); }
    // The running totals of the column sums along the row: entry c the total of the
    // columns before c, four lanes an entry, one entry more than there are columns.
    uint16_t* RowTotals() { return rowTotals_.data(); }
    const uint32_t* ZeroRow() const { return zeroRow_.data(); }

private:
    int32_t pictureWidth_;
    std::vector<uint16_t> columnSums_;
    std::vector<uint16_t> rowTotals_;
    std::vector<uint32_t> zeroRow_;
};

// The AVX2 form where the kernel set-up found AVX2, the SSE2 form otherwise; both give the
// same bytes. A picture of no pixels is left alone.
void BlurPass(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch);
void BlurPassSse2(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch);
void BlurPassAvx2(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch);
