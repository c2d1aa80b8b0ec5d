/*
 * Copies pictures between bitmaps, whose rows are a pitch apart, and thumbnails, whose rows lie
 * back to back at four bytes a pixel. Any failure on the way gives an empty result.
 */
#include "ui/display_screen_image.h"

#include <cstring>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "imaging/create_bg.h"
#include "runtime/glib_app.h"

SaveThumbnail CopyDisplayScreen(IGDisplay* display) {
    ref_ptr<IGBg> copy;
    if (!display || GFailed(CreateInstance(kClassGLibBg, copy)) || !copy) return {};
    if (GFailed(display->CopyScreen(copy.Get())) || !copy->GetBits()) return {};
    const GRect& rect = *copy->GetRect();
    SaveThumbnail screen;
    screen.width = uint32_t(rect.Width());
    screen.height = uint32_t(rect.Height());
    const size_t row = size_t(screen.width) * 4;
    screen.pixels.resize(row * screen.height);
    const auto* bits = reinterpret_cast<const uint8_t*>(copy->GetBits());
    // Row by row, because the pitch may exceed the packed row: 800 pixels take 3200 bytes here
    // whatever the pitch is.
    for (uint32_t y = 0; y < screen.height; ++y)
        std::memcpy(screen.pixels.data() + y * row, bits + size_t(y) * copy->GetPitch(), row);
    return screen;
}

ref_ptr<IGBg> ThumbnailToBg(const SaveThumbnail& thumbnail) {
    if (thumbnail.IsEmpty()) return {};
    ref_ptr<IGBg> picture = CreateBg(int32_t(thumbnail.width), int32_t(thumbnail.height), 0, 0);
    if (!picture || !picture->GetBits()) return {};
    // The loop reads width * 4 * height bytes, so pixels must hold that many, as CopyDisplayScreen
    // sizes it.
    const size_t row = size_t(thumbnail.width) * 4;
    auto* bits = reinterpret_cast<uint8_t*>(picture->GetBits());
    for (uint32_t y = 0; y < thumbnail.height; ++y)
        std::memcpy(bits + size_t(y) * picture->GetPitch(), thumbnail.pixels.data() + y * row, row);
    return picture;
}

SaveThumbnail DisplayScreenImageSource::Capture() { return CopyDisplayScreen(app_.GetDisplay()); }
