#pragma once
#include <cstdint>
#include <vector>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "imaging/ig_bg.h"

// The engine's own picture file, ".pgx" (modules/loader/PGX.md describes it): a 24-byte
// little-endian header, the picture's information node as a "CDBD" image, and the 32-bit
// pixels compressed as one zstd frame. Read by the loader module, written by the tools.
namespace pgx {
inline constexpr uint8_t kMagic[4] = {'B', 'P', 'G', 'X'};
inline constexpr uint16_t kVersion = 1;
inline constexpr uint32_t kHeaderSize = 24;
// The zstd level the tools write with: decoding speed hardly depends on it.
inline constexpr int kDefaultLevel = 12;
}  // namespace pgx

struct PgxHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t alpha = 0;
    uint32_t infoSize = 0;
    uint32_t pixelSize = 0;
};

// True when the bytes start with the ".pgx" magic.
bool IsPgxMagic(const uint8_t* bytes, uint32_t count);

// Reads and checks the header at the stream's position: magic, version, alpha flag, the
// size bounds of a picture, and both blocks against the bytes the stream still holds.
// 0, or a picture status (picture_status.h).
[[nodiscard]] GResult ReadPgxHeader(IGStream* stream, PgxHeader& header);

// The blocks after the header: the information node's image (empty when the file has
// none) and the compressed pixels.
struct PgxBody {
    ref_ptr<IGBuffer> info;
    std::vector<uint8_t> packed;
};

// Reads and checks the blocks after the header: kGPicDamaged when the node image does not
// load or the pixel block is not one frame that declares exactly the picture's size. All
// of it is checked before the caller allocates a picture of the size the header claims.
[[nodiscard]] GResult ReadPgxBody(IGStream* stream, const PgxHeader& header, PgxBody& body);

// Decodes the checked pixel block into width × height 32-bit values at pixels.
[[nodiscard]] GResult DecodePgxPixels(const PgxHeader& header, const PgxBody& body, uint32_t* pixels);

// Writes the image (with its alpha flag) and the information node (none when null) at the
// stream's position. kGFail for an image without pixels or a short write, kGPicTooLarge
// for one that no reader would take.
[[nodiscard]] GResult WritePgx(IGStream* stream, IGBg* image, IGCDBNode* info, int level = pgx::kDefaultLevel);
