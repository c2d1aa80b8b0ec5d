/*
 * Cuts the old picture into squares and flies them off over the new scene. SetSource copies the
 * picture onto a canvas of whole panels, gives each panel a start time from the order table and
 * sorts the panels for drawing. Progress works out every panel's alpha and corners from the
 * elapsed time alone, with nothing carried over from the frame before, and Draw paints the new
 * scene and then the panels in their stored order.
 */
#include "scene/transitions/sf_panel_fade.h"

#include <algorithm>
#include <cmath>

#include "imaging/create_bg.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kEndAngle = 0.5235987f;  // 30 degrees
constexpr float kEndScale = 1.2f;

// Rounds up, for a of 0 or more and b above 0: 601 over 6 gives 606 / 6 = 101.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

// The panel's corners at its centre, turned by angle and scaled. The lower corners sit a
// pixel off the square, (1 - b, b) and (b, b + 1), as the panels have always been drawn.
void Place(SfPanelFade::Panel& panel, int32_t side, float angle, float scale) {
    // For a side of 100 b is 50, and the corners are (-50, -50), (50, -50), (-49, 50) and (50,
    // 51).
    const int32_t b = side / 2;
    const float base[4][2] = {{float(-b), float(-b)}, {float(b), float(-b)}, {float(1 - b), float(b)},
                              {float(b), float(b + 1)}};
    const float c = std::cos(angle), s = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
        const float x = base[k][0], y = base[k][1];
        // Turned about the panel's own centre first and moved to the screen afterwards; the cast
        // drops the fraction. As y grows downwards, a positive angle turns the panel clockwise.
        panel.destination[k] = {int32_t(scale * (c * x - s * y) + float(panel.centreX)),
                                int32_t(scale * (c * y + s * x) + float(panel.centreY))};
    }
}

}  // namespace

// Table 6 repeats 20 19 in its second row and 13 14 in its fifth, where its countdown
// would have 36 35 and 12 11: the order the program has always shown.
const int32_t SfPanelFade::kOrderTables[kTables][kRows * kColumns] = {
    // 0
    { 1,  2,  3,  4,  5,  6,  7,  8,
      9, 10, 11, 12, 13, 14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24,
     25, 26, 27, 28, 29, 30, 31, 32,
     33, 34, 35, 36, 37, 38, 39, 40,
     41, 42, 43, 44, 45, 46, 47, 48},
    // 1
    { 7,  1,  7, 13, 18, 22, 25, 27,
     13,  8,  2,  8, 14, 19, 23, 26,
     18, 14,  9,  3,  9, 15, 20, 24,
     22, 19, 15, 10,  4, 10, 16, 21,
     25, 23, 20, 16, 11,  5, 11, 17,
     27, 26, 24, 21, 17, 12,  6, 12},
    // 2
    {47, 46, 45, 44, 43, 42, 41, 40,
     24, 23, 22, 21, 20, 19, 18, 39,
     25,  8,  7,  6,  5,  4, 17, 38,
     26,  9,  0,  1,  2,  3, 16, 37,
     27, 10, 11, 12, 13, 14, 15, 36,
     28, 29, 30, 31, 32, 33, 34, 35},
    // 3
    { 0,  1,  2,  3,  4,  5,  6,  7,
     23, 24, 25, 26, 27, 28, 29,  8,
     22, 39, 40, 41, 42, 43, 30,  9,
     21, 38, 47, 46, 45, 44, 31, 10,
     20, 37, 36, 35, 34, 33, 32, 11,
     19, 18, 17, 16, 15, 14, 13, 12},
    // 4
    { 1,  7, 13, 19, 25, 31, 37, 43,
      2,  8, 14, 20, 26, 32, 38, 44,
      3,  9, 15, 21, 27, 33, 39, 45,
      4, 10, 16, 22, 28, 34, 40, 46,
      5, 11, 17, 23, 29, 35, 41, 47,
      6, 12, 18, 24, 30, 36, 42, 48},
    // 5
    { 6, 12, 18, 24, 30, 36, 42, 48,
      5, 11, 17, 23, 29, 35, 41, 47,
      4, 10, 16, 22, 28, 34, 40, 46,
      3,  9, 15, 21, 27, 33, 39, 45,
      2,  8, 14, 20, 26, 32, 38, 44,
      1,  7, 13, 19, 25, 31, 37, 43},
    // 6
    {48, 47, 46, 45, 44, 43, 42, 41,
     40, 39, 38, 37, 20, 19, 34, 33,
     32, 31, 30, 29, 28, 27, 26, 25,
     24, 23, 22, 21, 20, 19, 18, 17,
     16, 15, 14, 13, 13, 14, 10,  9,
      8,  7,  6,  5,  4,  3,  2,  1},
    // 7
    {16, 22, 16, 11,  7,  4,  2,  1,
     11, 17, 23, 17, 12,  8,  5,  3,
      7, 12, 18, 24, 18, 13,  9,  6,
      4,  8, 13, 19, 25, 19, 14, 10,
      2,  5,  9, 14, 20, 26, 20, 15,
      1,  3,  6, 10, 15, 21, 27, 21},
};

SfPanelFade::SfPanelFade(int32_t order) : order_(order >= 0 && order < kTables ? order : 0) {}

void SfPanelFade::SetSource(int32_t duration, IGBg* from) {
    panelDuration_ = int32_t(double(uint32_t(duration)) * 0.5);
    // Takes what the halving left over, so the two always add up to the duration: 1001 splits into
    // 500 and 501.
    spread_ = duration - panelDuration_;
    // The old state goes before anything can fail, so that an early return leaves no panels and
    // Draw shows the new scene alone.
    panels_.clear();
    picture_.Release();
    side_ = 0;
    const GSize size = from ? *from->GetBufferSize() : GSize{};
    if (size.width < 1 || size.height < 1) return;

    // The larger of the two sides keeps the grid within 8 by 6. A 1280 by 720 picture needs 160
    // for its width and 120 for its height, so the side is 160, with 8 columns and 5 rows.
    const int32_t side = std::max(CeilDiv(size.height, kRows), CeilDiv(size.width, kColumns));
    const int32_t columns = CeilDiv(size.width, side), rows = CeilDiv(size.height, side);
    // Centres the picture on the larger canvas: 5 rows of 160 are 800 high, so 720 lines get a
    // margin of 40 above.
    const int32_t left = (columns * side - size.width) / 2, top = (rows * side - size.height) / 2;
    picture_ = CreateBg(columns * side, rows * side, 0, 0);
    if (!picture_ || !picture_->GetBits()) {
        picture_.Release();
        return;
    }
    (void)picture_->Blt(from, left, top, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // best-effort
    side_ = side;

    const int32_t* table = kOrderTables[order_];
    const int64_t last = *std::max_element(table, table + rows * columns);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            Panel panel;
            // With table 0, 40 panels and a spread of 500 ms, last is 40: order 1 starts at 500 /
            // 41 = 12 ms and order 40 at 20000 / 41 = 487 ms. The product is taken in 64 bits so
            // that a long spread can't overflow it.
            panel.start = int32_t(table[r * kColumns + c] * int64_t(spread_) / (last + 1));
            // Centres are screen positions, so the margin comes off again; the source corners
            // below stay in canvas coordinates and keep it.
            panel.centreX = side / 2 + c * side - left;
            panel.centreY = r * side + side / 2 - top;
            panel.source[0] = {c * side, r * side};
            panel.source[1] = {(c + 1) * side, r * side};
            panel.source[2] = {c * side, (r + 1) * side};
            panel.source[3] = {(c + 1) * side, (r + 1) * side};
            // Unturned and at full size, so the panels form the whole old picture until Progress
            // moves them.
            Place(panel, side, 0.0f, 1.0f);
            panels_.push_back(panel);
        }
    }
    // The panels that start first are drawn last, on top.
    std::stable_sort(panels_.begin(), panels_.end(), [](const Panel& a, const Panel& b) { return a.start > b.start; });
}

void SfPanelFade::Progress(int32_t, int32_t elapsed, IGBg*) {
    const int32_t length = panelDuration_;
    for (Panel& panel : panels_) {
        // Stays 0 until the panel's start, so a waiting panel is drawn opaque and in place.
        const int32_t d = int32_t(std::clamp<int64_t>(int64_t(elapsed) - panel.start, 0, length));
        // Also catches a length of 0, from a duration of 0 or 1, before the divisions below.
        if (d >= length) {
            panel.alpha = 0;
            Place(panel, side_, kEndAngle, kEndScale);
            continue;
        }
        // Runs from -1 to 0, so q rises from 0 to 1, fast at first and slowing towards the end.
        // Halfway through, late is -0.5 and q is 0.75: the alpha is 63 and the angle 22.5 degrees.
        const float late = float(d - length) / float(length);
        const float q = 1.0f - late * late;
        // The growth follows a quarter sine wave instead: halfway o is about 0.707, which makes
        // the scale about 1.14.
        const float o = std::sin(float(d) / float(length) * kPi * 0.5f);
        panel.alpha = uint8_t(int32_t(255.0f * (1.0f - q)));
        Place(panel, side_, q * kEndAngle, 1.0f - o + o * kEndScale);
    }
}

void SfPanelFade::Draw(IGBg* dst, const GRect* rect, IGBg* to) {
    if (!dst) return;
    // Goes first and at full opacity, as the fading panels must blend with the new scene and not
    // with what dst held before.
    if (to) (void)dst->Blt(to, 0, 0, 255, nullptr, nullptr, rect, kBgBltNormal);  // best-effort
    if (!picture_) return;
    for (const Panel& panel : panels_)
        (void)dst->BltQuad(picture_.Get(), panel.source, panel.destination, panel.alpha, rect, 0,
                           kBgBltNormal);  // best-effort
}
