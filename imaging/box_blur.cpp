#include "imaging/box_blur.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/blur_kernels.h"
#include "imaging/pixel_kernel_table.h"

namespace {

constexpr int64_t kSmallBoxArea = 256;
constexpr int64_t kLargeBoxArea = int64_t(1) << 24;

// One driver's kernels and averaging rule, for 16-bit (small box) or 32-bit (large box) sums.
template <class Sum>
struct BlurDriverKernels {
    void (*columnUpdate)(Sum*, const uint32_t*, const uint32_t*, int32_t);
    void (*middleSpan)(uint32_t*, uint32_t*, const Sum*, const Sum*, uint32_t, int32_t);
    uint32_t (*average)(uint32_t, uint32_t);
    bool alpha;
};

// The running state of one blur: column sums over the vertical window, and the window sums of
// the horizontal window of the pixel being written.
template <class Sum>
class BoxBlurDriver {
public:
    BoxBlurDriver(const KernelSurface& image, const GRect& rect, const BlurBox& box, const BlurDriverKernels<Sum>& k)
        : image_(image), rect_(rect), box_(box), k_(k) {}

    void Run();

private:
    Sum* ColumnSums(int64_t column) { return sums_.data() + 4 * (column - firstColumn_); }
    const uint32_t* ImageRow(int64_t y) const { return image_.Pixel(int32_t(firstColumn_), int32_t(y)); }
    static bool Inside(int64_t v, int64_t limit) { return v >= 0 && v < limit; }

    void AddRow(int64_t y) { k_.columnUpdate(sums_.data(), ImageRow(y), zeroRow_.data(), columnCount_); }
    void RemoveRow(int64_t y) { k_.columnUpdate(sums_.data(), zeroRow_.data(), ImageRow(y), columnCount_); }
    void BlurRow(int64_t y, uint32_t* out);
    void EdgeZone(int64_t y, int64_t from, int64_t to, uint32_t* out);
    void WriteBack(int64_t y, const uint32_t* ring);

    const KernelSurface& image_;
    const GRect rect_;
    const BlurBox box_;
    const BlurDriverKernels<Sum>& k_;

    int64_t firstColumn_ = 0;
    int64_t lastColumn_ = 0;
    int32_t columnCount_ = 0;
    std::vector<Sum> sums_;
    std::vector<uint32_t> zeroRow_;
    int64_t rows_ = 0;          // rows in the vertical window
    uint32_t window_[4] = {};   // sums over the horizontal window
    int64_t columns_ = 0;       // columns in the horizontal window
};

template <class Sum>
void BoxBlurDriver<Sum>::Run() {
    const int64_t width = image_.width;
    const int64_t height = image_.height;
    const int64_t l = rect_.left, t = rect_.top, r = rect_.right, b = rect_.bottom;
    firstColumn_ = std::max<int64_t>(l + box_.x0, 0);
    lastColumn_ = std::min<int64_t>(r - 1 + box_.x1, width - 1);
    if (lastColumn_ < firstColumn_) return;  // no box of the rectangle touches the image
    columnCount_ = int32_t(lastColumn_ - firstColumn_ + 1);
    // One record more than the columns: the middle span reads the record after the last one
    // when it steps past its final pixel.
    sums_.assign(4 * (size_t(columnCount_) + 1), Sum(0));
    zeroRow_.assign(size_t(columnCount_), 0);

    // A blurred row waits in the ring until no later row needs its unblurred pixels: 1 − y0
    // rows, but never more than the rectangle has, nor fewer than one.
    const int64_t rowWidth = r - l;
    const int64_t ringRows = std::clamp<int64_t>(int64_t(1) - box_.y0, 1, b - t);
    std::vector<uint32_t> ring(size_t(ringRows * rowWidth));

    for (int64_t y = std::max<int64_t>(t + box_.y0, 0); y <= std::min<int64_t>(t + box_.y1, height - 1); ++y) {
        AddRow(y);
        ++rows_;
    }
    for (int64_t y = t; y < b; ++y) {
        uint32_t* slot = ring.data() + ((y - t) % ringRows) * rowWidth;
        if (y - t >= ringRows) WriteBack(y - ringRows, slot);
        BlurRow(y, slot);
        if (y == b - 1) break;
        const int64_t leaving = y + box_.y0;
        const int64_t entering = y + box_.y1 + 1;
        const bool hasLeaving = Inside(leaving, height);
        const bool hasEntering = Inside(entering, height);
        if (hasLeaving && hasEntering) {
            k_.columnUpdate(sums_.data(), ImageRow(entering), ImageRow(leaving), columnCount_);
        } else if (hasLeaving) {
            RemoveRow(leaving);
            --rows_;
        } else if (hasEntering) {
            AddRow(entering);
            ++rows_;
        }
    }
    for (int64_t y = std::max(t, b - ringRows); y < b; ++y) WriteBack(y, ring.data() + ((y - t) % ringRows) * rowWidth);
}

template <class Sum>
void BoxBlurDriver<Sum>::WriteBack(int64_t y, const uint32_t* ring) {
    std::memcpy(image_.Pixel(rect_.left, int32_t(y)), ring, size_t(rect_.right - rect_.left) * 4);
}

template <class Sum>
void BoxBlurDriver<Sum>::BlurRow(int64_t y, uint32_t* out) {
    const int64_t width = image_.width;
    const int64_t l = rect_.left, r = rect_.right;
    if (rows_ == 0) {  // no row of any box here lies inside the image
        std::memcpy(out, image_.Pixel(int32_t(l), int32_t(y)), size_t(r - l) * 4);
        return;
    }
    std::fill(std::begin(window_), std::end(window_), 0u);
    columns_ = 0;
    for (int64_t c = std::max<int64_t>(l + box_.x0, 0); c <= std::min<int64_t>(l + box_.x1, width - 1); ++c) {
        const Sum* s = ColumnSums(c);
        for (int i = 0; i < 4; ++i) window_[i] += s[i];
        ++columns_;
    }
    // Left zone: boxes cut by the image's left edge; right zone: boxes reaching its last
    // column; between them every box lies whole inside the image.
    const int64_t pixels = r - l;
    int64_t left = std::clamp<int64_t>(-int64_t(box_.x0) - l, 0, pixels);
    const int64_t right = r + box_.x1 >= width ? r + box_.x1 - width + 1 : 0;
    int64_t middle = pixels - left - right;
    if (middle < 0) {
        left = pixels;
        middle = 0;
    }
    EdgeZone(y, l, l + left, out);
    if (middle > 0) {
        const int64_t x = l + left;
        k_.middleSpan(out + left, window_, ColumnSums(x + box_.x1 + 1), ColumnSums(x + box_.x0),
                      uint32_t(columns_ * rows_), int32_t(middle));
    }
    EdgeZone(y, l + left + middle, r, out + left + middle);
}

// Pixel by pixel, counting the columns that leave and enter the window at the image's edges.
template <class Sum>
void BoxBlurDriver<Sum>::EdgeZone(int64_t y, int64_t from, int64_t to, uint32_t* out) {
    for (int64_t x = from; x < to; ++x, ++out) {
        const uint32_t n = uint32_t(columns_ * rows_);
        if (n == 0) {
            *out = *image_.Pixel(int32_t(x), int32_t(y));
        } else {
            uint32_t averages[4];
            for (int i = 0; i < 4; ++i) averages[i] = k_.average(window_[i], n);
            *out = PackBlurAverages(averages, k_.alpha);
        }
        const int64_t leaving = x + box_.x0;
        const int64_t entering = x + box_.x1 + 1;
        if (Inside(leaving, image_.width)) {
            const Sum* s = ColumnSums(leaving);
            for (int i = 0; i < 4; ++i) window_[i] -= s[i];
            --columns_;
        }
        if (entering >= 0 && entering <= lastColumn_) {
            const Sum* s = ColumnSums(entering);
            for (int i = 0; i < 4; ++i) window_[i] += s[i];
            ++columns_;
        }
    }
}

template <class Sum>
void RunDriver(const KernelSurface& image, const GRect& rect, const BlurBox& box, const BlurDriverKernels<Sum>& k) {
    BoxBlurDriver<Sum>(image, rect, box, k).Run();
}

}  // namespace

bool BoxBlur(const KernelSurface& image, const GRect& rect, BlurBox box, bool alpha) {
    const GRect cut = IntersectRect(rect, GRect{0, 0, image.width, image.height});
    if (cut.IsEmpty()) return false;
    if (box.x1 < box.x0) std::swap(box.x0, box.x1);
    if (box.y1 < box.y0) std::swap(box.y0, box.y1);
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == 0 && box.y1 == 0) return false;
    const int64_t area = (int64_t(box.x1) - box.x0 + 1) * (int64_t(box.y1) - box.y0 + 1);
    const BlurSlots& slots = g_pixelKernels.blur;
    if (area < kSmallBoxArea) {
        const BlurDriverKernels<uint16_t> k{alpha ? slots.columnUpdate16Alpha : slots.columnUpdate16,
                                            alpha ? slots.middleSpan16Alpha : slots.middleSpan16, BlurAverage16,
                                            alpha};
        RunDriver(image, cut, box, k);
    } else if (area < kLargeBoxArea) {
        const BlurDriverKernels<uint32_t> k{alpha ? slots.columnUpdate32Alpha : slots.columnUpdate32,
                                            alpha ? slots.middleSpan32Alpha : slots.middleSpan32, BlurAverage32,
                                            alpha};
        RunDriver(image, cut, box, k);
    }
    return true;
}
