#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"

// Bits of the change mask between two pages' picture planes.
enum PlaneChange : uint32_t {
    kPlaneChangeCg = 0x01,
    kPlaneChangeBg = 0x02,
    kPlaneChangeStands = 0x04,
    kPlaneChangeWindow = 0x08,
    kPlaneChangeOverlay = 0x10,
};

// What differs between a page's picture plane and the previous page's (prev null: there
// is none, and everything counts as changed). Reads only.

// The event picture: its number, or for the same picture its placement or postfix.
bool IsCgChanged(IGCDBNode* page, IGCDBNode* prev);
// The background: its number, its placement, or an event picture that covered it before.
bool IsBgChanged(IGCDBNode* page, IGCDBNode* prev);
bool IsOverlayChanged(IGCDBNode* page, IGCDBNode* prev);
// The close-up mode ("plane/zoom/mode"); -1 without a page, so it differs from any.
int32_t PlaneZoomMode(IGCDBNode* page);

// An overlay picture given as "name[,x[,y[,alpha]]]": offsets from the screen centre and
// an opacity (held to 0..255).
struct OverlayPicture {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t alpha = 255;
    bool operator==(const OverlayPicture&) const = default;
};
OverlayPicture ParseOverlayPicture(const std::string& text);
