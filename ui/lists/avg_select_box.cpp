/*
 * Measures a picture's marked rectangles once, then rebuilds the frame only when another size is
 * asked for.
 */
#include "ui/lists/avg_select_box.h"

#include "ui/parts/interface_picture.h"
#include "imaging/glib_bg_info.h"
#include "imaging/nine_slice_bg.h"

namespace {

// The insets of the layer's first rectangle; 0 all round without it.
FrameInsets InsetsOf(IGBg* picture, const char* layer) {
    const GRect whole = PictureRect(picture);
    GRect rect = whole;
    // Set again so that a failed lookup yields insets of 0.
    if (picture && GFailed(GetBgLayerRect(picture, layer, 0, &rect))) rect = whole;
    return FrameInsets{rect.left, rect.top, whole.right - rect.right, whole.bottom - rect.bottom};
}

}  // namespace

AvgSelectBox::AvgSelectBox(IGBg* picture)
    : picture_(picture), zoom_(InsetsOf(picture, "%zoom")), select_(InsetsOf(picture, "%select")) {}

bool AvgSelectBox::SetSize(const GSize& size) {
    if (size == size_) return false;
    // Stored before the build, so a failed build is not repeated every frame for the same size.
    size_ = size;
    image_ = CreateBgFromInfo(picture_.Get(), nullptr, size.width + select_.left + select_.right,
                              size.height + select_.top + select_.bottom);
    return true;
}
