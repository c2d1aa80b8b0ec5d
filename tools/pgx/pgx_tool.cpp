/*
 * Converts between pictures, ".pgx" files and alpha maps, and prints what they contain. Most
 * commands start in LoadPicture, which reads the file into memory, finds a loader by content and
 * returns the decoded picture; AmapInfo reads its map directly. Output is built completely in a
 * memory stream or byte vector and then handed to WriteFile, so a failed conversion never touches
 * the target. The helpers report their own errors, which is why callers return 1 without another
 * message.
 */
#include "tools/pgx/pgx_tool.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/mem_stream.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_alpha_map.h"
#include "modules/loader/pgx_format.h"
#include "imaging/picture_status.h"
#include "modules/loader/png_writer.h"
#include "platform/atomic_file.h"
#include "tools/common/tool_input.h"
#include "tools/common/stream_bytes.h"
#include "tools/pgx/pgx_info_text.h"

namespace {

// A view of the bytes as a stream at position 0; the bytes must outlive it.
ref_ptr<IGStream> StreamOver(std::vector<uint8_t>& bytes) {
    return ref_ptr<IGStream>(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
}

}  // namespace

int PgxTool::Fail(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "brovel-pgx: %s: %s\n", file.c_str(), what.c_str());
    return 1;
}

// Adds the report to ReadToolInput, so a false result needs no further message; WriteFile does the
// same for writing.
bool PgxTool::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string error;
    if (ReadToolInput(path, bytes, error)) return true;
    Fail(path, error);
    return false;
}

bool PgxTool::WriteFile(const std::string& path, const void* data, size_t size) {
    std::string error;
    if (platform::WriteFileAtomic(path, data, size, &error)) return true;
    Fail(path, error);
    return false;
}

ref_ptr<IGBg> PgxTool::LoadPicture(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return {};
    // The stream only views bytes, which therefore has to stay alive until the loader is done.
    ref_ptr<IGStream> stream = StreamOver(bytes);
    ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream.Get());
    if (!loader) return Fail(path, "not a picture the loaders read (.pgx, .bmp, .jpg, .png)"), ref_ptr<IGBg>();
    IGBg* image = nullptr;
    const GResult result = loader->Load(stream.Get(), &image, 0);
    // Taken into a reference before the result is tested, so that every return below leaves its
    // release to the ref_ptr.
    ref_ptr<IGBg> held = AdoptBg(image);
    // A loader may succeed and still hand out no picture; that case is reported with kGPicNoImage,
    // as the result itself names no error.
    if (GFailed(result) || !held) return Fail(path, PictureStatusText(GFailed(result) ? result : kGPicNoImage)), ref_ptr<IGBg>();
    return held;
}

int PgxTool::Make(const std::string& in, const std::string& out, const std::string* infoText) {
    ref_ptr<IGCDBNode> info;
    if (infoText) {
        std::vector<uint8_t> text;
        std::string error;
        // The information text is read and parsed before the picture, so a mistake in it shows up
        // without decoding anything.
        if (!ReadFile(*infoText, text)) return 1;
        info = NewCDBNode();
        if (!info || !ParsePgxInfoText(std::string(text.begin(), text.end()), info.Get(), error))
            return Fail(*infoText, error);
    }
    ref_ptr<IGBg> image = LoadPicture(in);
    if (!image) return 1;
    ref_ptr<GLibMemStream> stream(new GLibMemStream);
    // A given text replaces the picture's own information node as a whole; the two are not merged.
    // Without a text the node of the source picture, if it has one, is carried over.
    const GResult result = WritePgx(stream.Get(), image.Get(), info ? info.Get() : image->GetInfo());
    if (GFailed(result)) return Fail(out, PictureStatusText(result));
    const std::vector<uint8_t> bytes = StreamBytes(stream.Get());
    return WriteFile(out, bytes.data(), bytes.size()) ? 0 : 1;
}

int PgxTool::Info(const std::string& path, std::FILE* to) {
    ref_ptr<IGBg> image = LoadPicture(path);
    if (!image) return 1;
    const GRect& rect = *image->GetRect();
    std::fprintf(to, "size: %d x %d\nalpha: %d\n", rect.Width(), rect.Height(), int(image->HasAlpha()));
    // The node is optional: a picture without one is still a success and prints "none".
    IGCDBNode* info = image->GetInfo();
    if (!info) {
        std::fputs("info: none\n", to);
        return 0;
    }
    std::fputs("info:\n", to);
    // Dump writes to an engine stream and not to a FILE, so the text is gathered in memory and
    // copied across.
    ref_ptr<GLibMemStream> dump(new GLibMemStream);
    info->Dump(dump.Get(), 0);
    const std::vector<uint8_t> text = StreamBytes(dump.Get());
    std::fwrite(text.data(), 1, text.size(), to);
    return 0;
}

int PgxTool::Png(const std::string& in, const std::string& out) {
    ref_ptr<IGBg> image = LoadPicture(in);
    if (!image) return 1;
    std::vector<uint8_t> bytes;
    if (!EncodePng(image.Get(), bytes)) return Fail(out, "the PNG encoder failed");
    return WriteFile(out, bytes.data(), bytes.size()) ? 0 : 1;
}

int PgxTool::Amap(const std::string& in, const std::string& out) {
    ref_ptr<IGBg> image = LoadPicture(in);
    if (!image) return 1;
    ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
    ref_ptr<GLibMemStream> stream(new GLibMemStream);
    // Save runs only once the map has been created, because the second test is skipped when the
    // first one fails.
    if (GFailed(map->CreateFromBg(image.Get())) || GFailed(map->Save(stream.Get())))
        return Fail(out, "the alpha map could not be made");
    const std::vector<uint8_t> bytes = StreamBytes(stream.Get());
    return WriteFile(out, bytes.data(), bytes.size()) ? 0 : 1;
}

int PgxTool::AmapInfo(const std::string& path, std::FILE* to) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return 1;
    ref_ptr<IGStream> stream = StreamOver(bytes);
    ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
    // Tested apart from Load so that a file of another kind and a damaged map get different
    // messages.
    if (!map->CanLoad(stream.Get())) return Fail(path, "not an AMAP alpha map");
    if (GFailed(map->Load(stream.Get()))) return Fail(path, "the alpha map is damaged or cut short");
    const GSize& size = *map->GetSize();
    // The compressed size is what remains of the file after the fixed header.
    std::fprintf(to, "size: %d x %d\ncompressed: %zu bytes\n", size.width, size.height,
                 bytes.size() - GLibAlphaMap::kHeaderSize);
    const uint8_t* bits = map->GetBits();
    // Both sides are widened before multiplying, so large maps do not overflow 32 bits.
    const size_t count = size_t(size.width) * size_t(size.height);
    // An empty map has no lowest or highest value to read, and the mean would divide by zero.
    if (count == 0) return 0;
    const auto [low, high] = std::minmax_element(bits, bits + count);
    // 64 bits are needed: a 4105 x 4105 map filled with 255 sums to 4297011375, just over what 32
    // bits hold.
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += bits[i];
    std::fprintf(to, "values: %d to %d, mean %.2f\n", int(*low), int(*high), double(sum) / double(count));
    return 0;
}
