/*
 * Writes a captured frame as a PNG and reduces its colours to one number; the checksum leaves
 * alpha out, so frames that differ only there compare equal.
 */
#include "tools/bot/frame_png.h"

#include <vector>

#include "ui/display_screen_image.h"
#include "modules/loader/png_writer.h"
#include "platform/atomic_file.h"

bool WriteFramePng(const SaveThumbnail& frame, const std::string& path, std::string& error) {
    // An image without alpha, so that the file is plain RGB whatever the frame's alpha holds.
    const ref_ptr<IGBg> image = ThumbnailToBg(frame);
    if (!image) {
        error = "no frame has been drawn";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!EncodePng(image.Get(), bytes)) {
        error = "the frame could not be encoded";
        return false;
    }
    return platform::WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
}

uint64_t FrameChecksum(const SaveThumbnail& frame) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // Bytes 3, 7, 11 and so on are alpha.
        if (i % 4 == 3) continue;
        hash = (hash ^ frame.pixels[i]) * 0x100000001B3ull;
    }
    // The result depends on pixel order but not on the frame's width or height, which are not
    // hashed.
    return hash;
}
