#pragma once
#include <cstdint>
#include <vector>

#include "imaging/decoration_limits.h"

// The outline ("edge") and drop shadow of a picture are laid through a mask: the
// picture's alpha grown by the edge size e on every side. Mask byte (x, y) gathers the
// alpha of the source pixels (x − 2e … x, y − 2e … y) that lie inside the source, the box
// of side 2e + 1 centred on source pixel (x − e, y − e).

// How the alphas of the box are gathered.
enum class EdgeMaskRule {
    kSaturatingSum,  // their sum, at most 255
    kUnion,          // o := a + ((255 − a) × o >> 8) over the box row by row, left to right
};

// The mask of (width + 2e) × (height + 2e) bytes for the alpha bytes of 32-bit pixels
// (rows of width pixels without gaps); with e = 0 it is the alpha bytes themselves.
// e is held to 0 … kMaxEdgeSize.
std::vector<uint8_t> BuildEdgeMask(const uint32_t* pixels, int32_t width, int32_t height, int32_t edge,
                                   EdgeMaskRule rule);

// The edge size as the masks use it.
int32_t ClampEdgeSize(int32_t edge);
