#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/geometry.h"
#include "platform/window.h"

// The display's arithmetic, free of windows and images.

// Where a mode-sized picture sits in the client area: as large as fits with the mode's
// aspect, centred. The whole client without a mode.
GRect LetterboxRect(const GSize& client, const GSize& mode);

// How the view of the surface image lands on the mode-sized destination D = (0, 0, W, H).
struct BlitPlan {
    // Nothing of the view is visible: D is filled white and nothing else happens.
    bool white = false;
    // Image pixels shown, and where they land; stretched when the sizes differ.
    GRect source;
    GRect destination;
    // Parts of D that the view leaves uncovered, each limited to the copy rectangle,
    // filled black.
    std::vector<GRect> blackStrips;
};

// Without scaling (the view is the mode's size) only the part inside copy (destination
// coordinates) is copied. With scaling the whole visible part is stretched, with factors
// computed as 32-bit floats and each product truncated toward zero.
BlitPlan PlanBlit(const GRect& view, const GSize& mode, const GSize& surface, const GRect& copy);

// A coordinate carried from one span onto another of any extent in exact integer arithmetic:
// the target pixel that holds the source pixel's top-left corner, the quotient floored so
// that a point before the span stays before it. The mouse reads the pointer from the
// letterbox into the view with it; at equal extents every pixel keeps its own, so a click
// lands on the pixel that is drawn there. from extent must not be 0.
int32_t MapCoordinate(int32_t value, int32_t fromStart, int32_t fromExtent, int32_t toStart, int32_t toExtent);

// The way back for the mouse's SetPos: onto a span at least as large, the first target pixel
// that MapCoordinate carries back onto value (the quotient rounded up), so the pointer placed
// there reads as the point it was put on. A smaller span has no such pixel for some values;
// onto one this is MapCoordinate. from extent must not be 0.
int32_t MapCoordinateReversibly(int32_t value, int32_t fromStart, int32_t fromExtent, int32_t toStart,
                                int32_t toExtent);

// The client size with the mode's aspect at or below the proposed one: by width (the
// left or right edge or a corner moved) the width is lowered until the height comes out
// whole, else the height is lowered until the width does.
GSize KeepAspect(const GSize& proposed, const GSize& mode, bool byWidth);

// The display mode for full screen at width × height and depth: at least that large,
// more than 8 bits, the requested depth preferred, then a near one. The first acceptable
// mode stands unless a later one is no larger and preferred. None when nothing fits.
std::optional<platform::DisplayMode> ChooseDisplayMode(const std::vector<platform::DisplayMode>& modes,
                                                       int32_t width, int32_t height, int32_t depth);
