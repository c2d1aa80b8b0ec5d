#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// Distances of a rectangle from a picture's edges.
struct FrameInsets {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A frame cut from a picture and rebuilt at any size: the picture's "%zoom" rectangle is
// its stretchable middle, and its "%select" rectangle marks where the framed area lies,
// so the frame reaches beyond the area by the select insets. A picture without those
// layers counts as its own rectangle for them (insets 0); a box on an empty picture never
// has a frame image.
class AvgSelectBox : public GLibUnknown<IUnknown> {
public:
    explicit AvgSelectBox(IGBg* picture);

    // The framed area's size; false when it is unchanged, else the frame is rebuilt.
    bool SetSize(const GSize& size);
    // The frame for the last size, to be drawn at (-select left, -select top) of the
    // framed area; empty before the first size or when it cannot be built.
    IGBg* GetImage() { return image_.Get(); }
    const FrameInsets& GetZoomInsets() const { return zoom_; }
    const FrameInsets& GetSelectInsets() const { return select_; }

private:
    ref_ptr<IGBg> picture_;
    ref_ptr<IGBg> image_;
    GSize size_;
    FrameInsets zoom_;
    FrameInsets select_;
};
