#include "director/effects/bg_focus_out_filter.h"

#include <algorithm>
#include <vector>

namespace {

std::array<uint16_t, 256> MakeToneTable() {
    std::array<uint16_t, 256> table{};
    for (int32_t i = 0; i < 256; ++i) {
        const double cube = ((i * i * i / 60) / 60) / 60;
        double value = cube + 1.05 * i;
        if (i < 80) value -= ((80 - i) * (80 - i) / 10) / 10;
        else if (i >= 160) value += ((i - 160) * (i - 160) / 10) / 10;
        table[size_t(i)] = uint16_t(std::max(0.0, value));
    }
    return table;
}

// The half width of each row of the disc: offsets dx with dx² + dy² < r², for dy from
// -(r - 1) to r - 1.
std::vector<int32_t> DiscHalfWidths(int32_t radius) {
    std::vector<int32_t> widths;
    for (int32_t dy = -(radius - 1); dy < radius; ++dy) {
        int32_t half = 0;
        while ((half + 1) * (half + 1) + dy * dy < radius * radius) ++half;
        widths.push_back(half);
    }
    return widths;
}

constexpr int kChannels = 3;

}  // namespace

const std::array<uint16_t, 256>& BgFocusOutFilter::ToneTable() {
    static const std::array<uint16_t, 256> table = MakeToneTable();
    return table;
}

// Each source row keeps running sums of its toned channels, so the sum of a row's span
// of the disc is one difference, whatever the border cuts off; the disc's rows that fall
// outside the picture are left out, as are their pixels from the count.
void BgFocusOutFilter::Apply(IGBg* destination) {
    if (!destination || !source_) return;
    int32_t width = 0, height = 0;
    (void)source_->GetSize(&width, &height);  // infallible
    // A picture that cannot be made has no rows to write: the destination stays empty.
    if (GFailed(destination->Create(width, height, 0, 0))) return;
    if (radius_ <= 0) {
        (void)destination->Blt(source_.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0);  // infallible
        return;
    }
    const std::array<uint16_t, 256>& tone = ToneTable();
    const size_t stride = size_t(width + 1) * kChannels;
    std::vector<uint32_t> running(stride * size_t(height), 0);
    const uint32_t* const* src = source_->GetLines();
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = &running[stride * size_t(y)];
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = src[y][x];
            for (int c = 0; c < kChannels; ++c)
                row[size_t(x + 1) * kChannels + c] = row[size_t(x) * kChannels + c] + tone[(pixel >> (8 * c)) & 0xFF];
        }
    }
    const std::vector<int32_t> halfWidths = DiscHalfWidths(radius_);
    uint32_t* const* dst = destination->GetLines();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t sums[kChannels] = {};
            uint32_t count = 0;
            for (int32_t dy = -(radius_ - 1); dy < radius_; ++dy) {
                const int32_t sy = y + dy;
                if (sy < 0 || sy >= height) continue;
                const int32_t half = halfWidths[size_t(dy + radius_ - 1)];
                const int32_t left = std::max(0, x - half), right = std::min(width, x + half + 1);
                const uint32_t* row = &running[stride * size_t(sy)];
                for (int c = 0; c < kChannels; ++c)
                    sums[c] += row[size_t(right) * kChannels + c] - row[size_t(left) * kChannels + c];
                count += uint32_t(right - left);
            }
            uint32_t out = 0;
            for (int c = 0; c < kChannels; ++c) out |= std::min<uint32_t>(255, sums[c] / count) << (8 * c);
            dst[y][x] = out;
        }
    }
}
