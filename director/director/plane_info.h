#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"

// Where a picture of the scene goes: an offset, an opacity and a zoom in which 4096 is
// 100 percent.
struct PlaneInfo {
    static constexpr int32_t kZoomOne = 4096;

    int32_t x = 0;
    int32_t y = 0;
    int32_t alpha = 255;
    int32_t zoomX = kZoomOne;
    int32_t zoomY = kZoomOne;
    bool operator==(const PlaneInfo&) const = default;
};

// The placement of a page's "plane_info" node: "pos" [x, y], "alpha", "zoom" [x, y]; the
// defaults for what is missing (a null node gives them all).
PlaneInfo ReadPlaneInfo(IGCDBNode* node);
