#include "tools/bot/frame_png.h"

#include <cstring>
#include <vector>

#include "imaging/create_bg.h"
#include "modules/loader/png_writer.h"
#include "platform/atomic_file.h"

bool WriteFramePng(const SaveThumbnail& frame, const std::string& path, std::string& error) {
    // An image without alpha, so that the file is plain RGB whatever the frame's alpha holds.
    const ref_ptr<IGBg> image = CreateBg(int32_t(frame.width), int32_t(frame.height), 0, 0);
    if (frame.IsEmpty() || !image || !image->GetBits()) {
        error = "no frame has been drawn";
        return false;
    }
    const size_t row = size_t(frame.width) * 4;
    auto* bits = reinterpret_cast<uint8_t*>(image->GetBits());
    for (uint32_t y = 0; y < frame.height; ++y)
        std::memcpy(bits + size_t(y) * image->GetPitch(), frame.pixels.data() + y * row, row);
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
        if (i % 4 == 3) continue;
        hash = (hash ^ frame.pixels[i]) * 0x100000001B3ull;
    }
    return hash;
}
