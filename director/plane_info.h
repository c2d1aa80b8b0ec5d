#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"

// Where and how a picture of a page is placed: offset from the screen's centre, opacity
// and zoom (4096 = 100 percent).
struct PlaneInfo {
    int32_t x = 0;
    int32_t y = 0;
    int32_t alpha = 255;
    int32_t zoomX = 4096;
    int32_t zoomY = 4096;
    bool operator==(const PlaneInfo&) const = default;
};

// The placement of a page's "plane_info" node: "pos" [x, y], "alpha", "zoom" [x, y]; the
// defaults for what is missing (a null node gives them all).
PlaneInfo ReadPlaneInfo(IGCDBNode* node);
