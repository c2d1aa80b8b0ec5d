/*
 * Holds the arithmetic for showing a picture of one size on a screen or window of another:
 * centring it with bars, planning the copy, mapping coordinates both ways, keeping proportions on
 * resize and choosing a display mode. The functions keep no state and work from their arguments
 * alone. Products are mostly formed in 64 bits, and divisions round in a chosen direction, because
 * coordinates may be negative.
 */
#include "runtime/display_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/clamp_int32.h"

namespace {

// D minus the covered rectangle, each piece cut to the copy rectangle.
std::vector<GRect> UncoveredStrips(const GRect& d, const GRect& covered, const GRect& copy) {
    GRect strips[4];
    const int count = SubtractRect(d, covered, strips);
    std::vector<GRect> out;
    for (int i = 0; i < count; ++i) {
        const GRect cut = IntersectRect(strips[i], copy);
        if (!cut.IsEmpty()) out.push_back(cut);
    }
    return out;
}

GRect Offset(const GRect& r, int32_t dx, int32_t dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The quotient rounded toward negative infinity, whatever the signs.
int64_t FloorDivide(int64_t dividend, int64_t divisor) {
    // C++ division truncates toward zero, so an inexact quotient of mixed signs is lowered by one:
    // -7 / 2 gives -3, then -4. The divisor must not be 0.
    const int64_t quotient = dividend / divisor;
    return dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

// The product truncated toward zero, as a float-to-integer conversion does.
int32_t Scaled(float factor, int32_t value) { return static_cast<int32_t>(factor * static_cast<float>(value)); }

// Ranks a mode's depth against the requested one: 3 is an exact match and -1 rules the mode out. A
// request for 16 bits prefers 32 (2) to 24 (1). Any other request ranks all depths 0, so depth
// then decides nothing.
int Preference(int32_t requested, int32_t modeBits) {
    switch (requested) {
    case 16: return modeBits == 16 ? 3 : modeBits == 24 ? 1 : modeBits == 32 ? 2 : -1;
    case 24: return modeBits == 16 ? 1 : modeBits == 24 ? 3 : modeBits == 32 ? 2 : -1;
    case 32: return modeBits == 16 ? 1 : modeBits == 24 ? 2 : modeBits == 32 ? 3 : -1;
    default: return 0;
    }
}

}  // namespace

// The largest centred rectangle with the mode's proportions. It tries the full height first and
// falls back to the full width if that does not leave room at the sides. An 800x600 mode in a
// 1920x1080 client becomes 1440 wide with left at 240; in a 600x800 client it becomes 600x450 with
// top at 175.
GRect LetterboxRect(const GSize& client, const GSize& mode) {
    const int64_t cw = client.width, ch = client.height, w = mode.width, h = mode.height;
    if (w <= 0 || h <= 0) return {0, 0, client.width, client.height};
    int64_t width = w * ch / h;
    int64_t height = ch;
    if (!(cw > width)) {
        width = cw;
        height = cw * h / w;
    }
    const auto left = static_cast<int32_t>((cw - width) / 2);
    const auto top = static_cast<int32_t>((ch - height) / 2);
    return {left, top, left + static_cast<int32_t>(width), top + static_cast<int32_t>(height)};
}

// Plans how the part of the surface under view fills the mode's area: a source, a destination and
// black strips for the rest, or all white when nothing is visible. At equal sizes pixels are
// copied one to one; otherwise the view is stretched.
BlitPlan PlanBlit(const GRect& view, const GSize& mode, const GSize& surface, const GRect& copy) {
    const GRect d{0, 0, mode.width, mode.height};
    BlitPlan plan;
    const bool scaling = view.Width() != mode.width || view.Height() != mode.height;
    if (!scaling) {
        const GRect visible = IntersectRect(view, d);
        if (visible.IsEmpty()) {
            plan.white = true;
            plan.destination = d;
            return plan;
        }
        // Moves from surface to screen coordinates. A view from -10 to 790 on an 800-wide mode is
        // visible from 0 to 790, is shown from 10 to 800 and leaves a black strip from 0 to 10.
        const GRect shown = Offset(visible, -view.left, -view.top);
        plan.destination = IntersectRect(shown, copy);
        // Derived from the destination after its cut, so both keep the same size.
        plan.source = Offset(plan.destination, view.left, view.top);
        plan.blackStrips = UncoveredStrips(d, shown, copy);
        return plan;
    }
    const GRect visible = IntersectRect(view, GRect{0, 0, surface.width, surface.height});
    // The tests for a zero width and height also protect the divisions below.
    if (visible.IsEmpty() || view.Width() == 0 || view.Height() == 0) {
        plan.white = true;
        plan.destination = d;
        return plan;
    }
    const float fx = static_cast<float>(mode.width) / static_cast<float>(view.Width());
    const float fy = static_cast<float>(mode.height) / static_cast<float>(view.Height());
    plan.source = visible;
    // Right and bottom are measured back from the mode's far edge, so a view that is not cut there
    // ends exactly on it, without a rounding gap. A view from -100 to 300 on an 800-wide mode has
    // factor 2: left is 200 and right is 800.
    plan.destination = {Scaled(fx, visible.left - view.left), Scaled(fy, visible.top - view.top),
                        mode.width + Scaled(fx, visible.right - view.right),
                        mode.height + Scaled(fy, visible.bottom - view.bottom)};
    plan.blackStrips = UncoveredStrips(d, plan.destination, copy);
    return plan;
}

// Rounds down so that points left of the start stay outside: mapping 800 to 600, -1 gives -1 and
// not 0. fromExtent must not be 0.
int32_t MapCoordinate(int32_t value, int32_t fromStart, int32_t fromExtent, int32_t toStart, int32_t toExtent) {
    return ClampToInt32(toStart + FloorDivide((int64_t(value) - fromStart) * toExtent, fromExtent));
}

// Rounds up when the target is at least as large, so that MapCoordinate leads back to the same
// value. From 600 to 800, 1 becomes 2, and 2 maps back to 1; rounding down would give 1, which
// maps back to 0.
int32_t MapCoordinateReversibly(int32_t value, int32_t fromStart, int32_t fromExtent, int32_t toStart,
                                int32_t toExtent) {
    if (std::abs(int64_t(toExtent)) < std::abs(int64_t(fromExtent)))
        return MapCoordinate(value, fromStart, fromExtent, toStart, toExtent);
    // Rounded up: the floor of the negated quotient, negated.
    return ClampToInt32(toStart - FloorDivide((int64_t(fromStart) - value) * toExtent, fromExtent));
}

// Shrinks the leading side until the other comes out whole, ignoring the other proposed side. For
// 800x600, a width of 1001 drops to 1000 and gives 1000x750; a width of 3 ends at 0x0.
GSize KeepAspect(const GSize& proposed, const GSize& mode, bool byWidth) {
    const int64_t w = mode.width, h = mode.height;
    if (w <= 0 || h <= 0) return proposed;
    if (byWidth) {
        int64_t width = std::max<int64_t>(proposed.width, 0);
        while (width > 0 && h * width % w != 0) --width;
        return {static_cast<int32_t>(width), static_cast<int32_t>(h * width / w)};
    }
    int64_t height = std::max<int64_t>(proposed.height, 0);
    while (height > 0 && w * height % h != 0) --height;
    return {static_cast<int32_t>(w * height / h), static_cast<int32_t>(height)};
}

std::optional<platform::DisplayMode> ChooseDisplayMode(const std::vector<platform::DisplayMode>& modes,
                                                       int32_t width, int32_t height, int32_t depth) {
    std::optional<platform::DisplayMode> choice;
    int64_t choiceExtra = 0;
    int choicePreference = 0;
    for (const platform::DisplayMode& mode : modes) {
        if (mode.bitsPerPixel <= 8 || mode.width < width || mode.height < height) continue;
        const int preference = Preference(depth, mode.bitsPerPixel);
        if (preference < 0) continue;
        const int64_t extra = int64_t(mode.width) * mode.height - int64_t(width) * height;
        if (extra < 0) continue;
        // The first usable mode is taken; a later one replaces it only if it has no more extra
        // pixels and also a better depth rank. The order of the list therefore matters, and equal
        // ranks keep the earlier mode.
        if (!choice || (extra <= choiceExtra && preference > choicePreference)) {
            choice = mode;
            choiceExtra = extra;
            choicePreference = preference;
        }
    }
    return choice;
}
