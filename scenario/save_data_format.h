#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ig_secure.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "scenario/save_thumbnail.h"

// A save file: the 620-byte header, the save-info block (a "CDBD" image stored as it
// is, for cheap previews), the thumbnail pixels and the state block (the state tree's
// "CDBD" image, LZSS-compressed and passed through four data transforms).

inline constexpr uint32_t kSaveHeaderSize = 620;
inline constexpr char kSaveSignature[] = "SAVEDATA_Ver_2.00 \r\n";
inline constexpr uint32_t kSaveSignatureSize = 20;
inline constexpr uint32_t kSaveTextSize = 256;
// The header bytes the header checksum covers: signature, application name and title.
inline constexpr uint32_t kSaveChecksummedSize = 532;
inline constexpr char kSaveDefaultTitle[] = "SaveData";
// Where the header keeps the state's length before compression, and the four keys of the
// state's data transforms (after the checksummed bytes, so they are not covered).
inline constexpr uint32_t kSaveRawSizeOffset = 536;
inline constexpr uint32_t kSaveKeysOffset = 544;

struct SaveDataHeader {
    std::array<uint8_t, kSaveSignatureSize> signature{};
    std::array<uint8_t, kSaveTextSize> appName{};
    std::array<uint8_t, kSaveTextSize> title{};
    uint32_t checksum = 0;
    uint32_t rawStateSize = 0;
    uint32_t storedStateSize = 0;
    std::array<std::array<uint8_t, kSecureKeySize>, 4> keys{};
    uint32_t infoSize = 0;
    uint32_t thumbnailWidth = 0;
    uint32_t thumbnailHeight = 0;

    // Zero-filled with the signature, the texts (cut to 256 bytes) and their checksum.
    static SaveDataHeader Make(const std::string& appName, const std::string& title);
    void Encode(uint8_t out[kSaveHeaderSize]) const;
    static SaveDataHeader Decode(const uint8_t in[kSaveHeaderSize]);
    // The title field up to its first zero byte.
    std::string Title() const;
    // Bytes of the thumbnail section; 0 when either side is 0.
    uint64_t ThumbnailBytes() const;
};

// The sum of j * byte[j] over the first 532 header bytes, wrapping.
uint32_t SaveHeaderChecksum(const uint8_t* header);

// The whole file for the given parts. kGFail when the data transforms cannot be made.
[[nodiscard]] GResult EncodeSaveData(const std::string& appName, const std::string& title, IGCDBNode* info,
                       const SaveThumbnail& thumbnail, IGCDBNode* state, std::vector<uint8_t>& out);

// Readers start at the stream's position, which must be the start of a save (the header
// for ReadSaveHeader, the section in question for the others, in file order).

// Reads and checks the header: signature, application name, checksum, and that the
// sections it announces fit in what the stream holds.
[[nodiscard]] GResult ReadSaveHeader(IGStream* stream, const std::string& appName, SaveDataHeader& header);
// The save-info node; empty when skipped, when the block is empty or does not load.
ref_ptr<IGCDBNode> ReadSaveInfoBlock(IGStream* stream, const SaveDataHeader& header, bool skip);
// The thumbnail (empty when skipped or absent); false when the pixels cannot be read.
bool ReadSaveThumbnailBlock(IGStream* stream, const SaveDataHeader& header, bool skip, SaveThumbnail& out);
// The state tree; empty when the block is short or does not decode. A header whose raw
// size is 0 leaves the length of the state to the compressed data.
ref_ptr<IGCDBNode> ReadSaveStateBlock(IGStream* stream, const SaveDataHeader& header);
