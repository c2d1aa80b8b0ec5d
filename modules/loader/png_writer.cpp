/*
 * Encodes through libpng in two passes over the same pixels: one to learn the size, one to fill
 * the vector. Pictures with alpha are passed as they lie in memory, while opaque ones are first
 * repacked to three bytes a pixel. The vector is left empty on failure.
 */
#include "modules/loader/png_writer.h"

#include <png.h>

#include <cstring>

bool EncodePng(IGBg* image, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!image || !image->GetBits()) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = uint32_t(image->GetRect()->Width());
    png.height = uint32_t(image->GetRect()->Height());
    // Memory order B, G, R, A; without alpha the fourth byte is skipped.
    png.format = image->HasAlpha() == 1 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    // Bytes from one row to the next: a pitch of 20, five pixels, becomes 15 without the fourth
    // bytes.
    const int32_t stride = image->HasAlpha() == 1 ? image->GetPitch() : image->GetPitch() / 4 * 3;
    std::vector<uint8_t> packed;
    const void* rows = image->GetBits();
    if (image->HasAlpha() != 1) {
        // The simplified interface takes three-byte pixels for an opaque picture.
        packed.resize(size_t(stride) * png.height);
        const uint8_t* in = reinterpret_cast<const uint8_t*>(image->GetBits());
        // Walks the pixels as one run, which holds only while the pitch is exactly four times the
        // width.
        for (size_t i = 0, n = size_t(png.width) * png.height; i < n; ++i) std::memcpy(&packed[3 * i], in + 4 * i, 3);
        rows = packed.data();
    }
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only stores the needed size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows, stride, nullptr)) return false;
    bytes.resize(size);
    const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, rows, stride, nullptr);
    // Trims to the size actually written.
    bytes.resize(written ? size : 0);
    return written;
}
