/*
 * Fills the information node of a picture and encodes an image to file bytes. Callers build a
 * PictureInfo by chained calls, then may hand it to EncodePicture, which picks the encoder by the
 * name's ending. A failure shows only as an empty vector, so callers must test for that.
 */
#include "tools/demo/picture_file.h"

#include "foundation/mem_stream.h"
#include "modules/loader/pgx_format.h"
#include "modules/loader/jpeg_writer.h"
#include "modules/loader/png_writer.h"
#include "tools/common/picture_info.h"
#include "tools/common/stream_bytes.h"
#include "tools/demo/bmp_writer.h"

namespace {

constexpr int kJpegQuality = 90;

bool EndsWith(const std::string& text, const char* end) {
    const std::string tail(end);
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending. The match is case-sensitive, so "a.PNG" finds no encoder.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

PictureInfo::PictureInfo() : node_(NewCDBNode()) {}

PictureInfo& PictureInfo::Cells(int32_t width, int32_t height, int32_t count) {
    SetPatternCells(node_.Get(), width, height, count);
    return *this;
}

PictureInfo& PictureInfo::Layer(const std::string& name, const GRect& rect, const std::string& option) {
    const int32_t corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
    AddLayerEntry(node_.Get(), name, corners, option);
    return *this;
}

std::vector<uint8_t> EncodePicture(const std::string& name, IGBg* image, const PictureInfo* info) {
    std::vector<uint8_t> bytes;
    if (EndsWith(name, ".pgx")) {
        ref_ptr<GLibMemStream> stream(new GLibMemStream);
        if (GFailed(WritePgx(stream.Get(), image, info ? info->Node() : nullptr))) return {};
        return StreamBytes(stream.Get());
    }
    // Must stay after the .pgx branch, which writes the node, and before the encoders below, which
    // would drop it without notice.
    if (info) return {};
    if (EndsWith(name, ".png")) return EncodePng(image, bytes) ? bytes : std::vector<uint8_t>();
    if (EndsWith(name, ".jpg")) return EncodeJpeg(image, kJpegQuality, bytes) ? bytes : std::vector<uint8_t>();
    if (EndsWith(name, ".bmp")) return EncodeBmp(image, bytes) ? bytes : std::vector<uint8_t>();
    return {};
}
