#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// A new picture of width × height assembled from the source area (the whole source when
// sourceRect is null) cut at the borders into corners, edges and middle: corners keep
// their size, edges and middle are stretched or tiled to fill. Borders that do not fit
// the source area or the new size fall back to stretching the whole area. kGFail for a
// size below 1 or a source area with nothing in the source.
[[nodiscard]] GResult CreateNineSliceBg(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height, int32_t left,
                          int32_t top, int32_t right, int32_t bottom, bool stretchEdges, bool stretchMiddle,
                          ref_ptr<IGBg>* out);

// CreateNineSliceBg with the borders and flags of the source's "%zoom" layer (its first
// rectangle marks the stretchable middle of the pattern cell, its option "edges;middle"
// says "false" for tiling); without that layer the whole area is stretched. kGFail when
// the source has no information node.
[[nodiscard]] GResult CreateZoomBg(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height, ref_ptr<IGBg>* out);

// CreateZoomBg's image as a reference: empty when it fails.
ref_ptr<IGBg> CreateBgFromInfo(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height);

// The two words of a "%zoom" option, "edges;middle": each stretches unless it is "false"
// in any case (a missing word stretches). A null option stretches both.
void ParseZoomOption(const char* option, bool* stretchEdges, bool* stretchMiddle);
