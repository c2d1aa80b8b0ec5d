#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/glib_multi_rects.h"
#include "runtime/ig_draw_target.h"

// The one draw target class: a 32-bit image the size of the target, a clear colour and
// the dirty-rectangle grid over the image (cells of 16 by 32 pixels).
class GLibDrawTarget2D : public GLibUnknown<IGDrawTarget> {
public:
    static constexpr GSize kCellSize{16, 32};
    static constexpr uint32_t kDefaultClearColor = 0xFF000000;  // opaque black

    GLibDrawTarget2D();

    int32_t GetType() override { return 1; }
    // Creates the image by its class GUID. kGFail when no image of that size can be made.
    [[nodiscard]] GResult Init(const GSize& size) override;
    const GSize* GetSize() override { return &size_; }
    [[nodiscard]] GResult SetClearColor(uint32_t colour) override;
    void Clear(const GRect& rect) override;
    IGMultiRects* GetDirtyRects() override { return rects_.Get(); }
    IGBg* GetBg() override { return image_.Get(); }

    uint32_t GetClearColor() const { return clearColor_; }

private:
    GSize size_;
    uint32_t clearColor_ = kDefaultClearColor;
    ref_ptr<GLibMultiRects> rects_;
    ref_ptr<IGBg> image_;
};
