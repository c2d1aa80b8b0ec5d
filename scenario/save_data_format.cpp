/*
 * Converts between a save's parts and its byte layout. EncodeSaveData builds the sections in
 * memory and writes the header last, once their sizes and keys are known. Reading runs in file
 * order: ReadSaveHeader checks the header, then the info, thumbnail and state readers each use its
 * sizes to consume or skip their section. The state is compressed first and then transformed with
 * four keys, which the header carries, so reading undoes the transforms in reverse before
 * decompressing.
 */
#include "scenario/save_data_format.h"

#include <algorithm>
#include <cstring>

#include "foundation/binary_io.h"
#include "foundation/buffer.h"
#include "foundation/lzss.h"
#include "foundation/secure_transform.h"

namespace {

// The fields lie back to back: 20 + 256 = 276 and 276 + 256 = 532, followed by three 4-byte values
// up to 544. The four keys must fit between 544 and 608, so kSecureKeySize may not exceed 16.
constexpr uint32_t kAppNameOffset = 20;
constexpr uint32_t kTitleOffset = 276;
constexpr uint32_t kChecksumOffset = 532;
constexpr uint32_t kStoredSizeOffset = 540;
constexpr uint32_t kInfoSizeOffset = 608;
constexpr uint32_t kWidthOffset = 612;
constexpr uint32_t kHeightOffset = 616;

// A text of 256 bytes or more fills the field and leaves no terminating zero, so read the field
// through TextOf and not as a C string.
void CopyText(std::array<uint8_t, kSaveTextSize>& field, const std::string& text) {
    field.fill(0);
    std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), field.size()));
}

std::string TextOf(const std::array<uint8_t, kSaveTextSize>& field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
}

// Reads exactly size bytes into a new buffer; empty on a short read.
ref_ptr<IGBuffer> ReadBlock(IGStream* stream, uint32_t size) {
    ref_ptr<IGBuffer> buffer = NewBuffer();
    if (!buffer) return {};
    if (GFailed(buffer->Alloc(size))) return {};
    // A size of 0 needs no read and yields an empty buffer, not a failure.
    if (size != 0 && stream->Read(buffer->GetData(), size) != size) return {};
    return buffer;
}

bool SkipBytes(IGStream* stream, uint64_t count) {
    // Added in 64 bits so that a large count cannot wrap around to a position inside the stream.
    // On failure the position is unchanged.
    const uint64_t target = uint64_t(stream->Tell()) + count;
    if (target > stream->GetSize()) return false;
    stream->Seek(uint32_t(target));
    return true;
}

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

SaveDataHeader SaveDataHeader::Make(const std::string& appName, const std::string& title) {
    SaveDataHeader header;
    std::memcpy(header.signature.data(), kSaveSignature, kSaveSignatureSize);
    CopyText(header.appName, appName);
    CopyText(header.title, title);
    uint8_t bytes[kSaveHeaderSize];
    // The checksum is taken over the encoded bytes. Its own field is still 0 at this point, which
    // does no harm because it starts at byte 532, just past the summed range.
    header.Encode(bytes);
    header.checksum = SaveHeaderChecksum(bytes);
    return header;
}

void SaveDataHeader::Encode(uint8_t out[kSaveHeaderSize]) const {
    std::memset(out, 0, kSaveHeaderSize);
    std::memcpy(out, signature.data(), kSaveSignatureSize);
    std::memcpy(out + kAppNameOffset, appName.data(), kSaveTextSize);
    std::memcpy(out + kTitleOffset, title.data(), kSaveTextSize);
    StoreLE32(out + kChecksumOffset, checksum);
    StoreLE32(out + kSaveRawSizeOffset, rawStateSize);
    StoreLE32(out + kStoredSizeOffset, storedStateSize);
    for (size_t k = 0; k < keys.size(); ++k)
        std::memcpy(out + kSaveKeysOffset + k * kSecureKeySize, keys[k].data(), kSecureKeySize);
    StoreLE32(out + kInfoSizeOffset, infoSize);
    StoreLE32(out + kWidthOffset, thumbnailWidth);
    StoreLE32(out + kHeightOffset, thumbnailHeight);
}

// Copies the fields without judging them; ReadSaveHeader does the checks.
SaveDataHeader SaveDataHeader::Decode(const uint8_t in[kSaveHeaderSize]) {
    SaveDataHeader header;
    std::memcpy(header.signature.data(), in, kSaveSignatureSize);
    std::memcpy(header.appName.data(), in + kAppNameOffset, kSaveTextSize);
    std::memcpy(header.title.data(), in + kTitleOffset, kSaveTextSize);
    header.checksum = LoadLE32(in + kChecksumOffset);
    header.rawStateSize = LoadLE32(in + kSaveRawSizeOffset);
    header.storedStateSize = LoadLE32(in + kStoredSizeOffset);
    for (size_t k = 0; k < header.keys.size(); ++k)
        std::memcpy(header.keys[k].data(), in + kSaveKeysOffset + k * kSecureKeySize, kSecureKeySize);
    header.infoSize = LoadLE32(in + kInfoSizeOffset);
    header.thumbnailWidth = LoadLE32(in + kWidthOffset);
    header.thumbnailHeight = LoadLE32(in + kHeightOffset);
    return header;
}

std::string SaveDataHeader::Title() const { return TextOf(title); }

uint64_t SaveDataHeader::ThumbnailBytes() const {
    if (thumbnailWidth == 0 || thumbnailHeight == 0) return 0;
    // Four bytes per pixel, multiplied in 64 bits: 65536 by 16384 pixels make 4294967296 bytes,
    // which 32 bits would turn into 0.
    return uint64_t(thumbnailWidth) * thumbnailHeight * 4;
}

uint32_t SaveHeaderChecksum(const uint8_t* header) {
    uint32_t sum = 0;
    // Weighting by position makes the order count: bytes 65 and 86 at positions 1 and 2 add 65 +
    // 172 = 237, but swapped they add 86 + 130 = 216. Byte 0 has weight 0 and is covered by the
    // signature comparison alone.
    for (uint32_t j = 0; j < kSaveChecksummedSize; ++j) sum += j * header[j];
    return sum;
}

// Every failure returns before out is cleared, so the caller's old contents survive one.
[[nodiscard]] GResult EncodeSaveData(const std::string& appName, const std::string& title, IGCDBNode* info,
                       const SaveThumbnail& thumbnail, IGCDBNode* state, std::vector<uint8_t>& out) {
    SaveDataHeader header = SaveDataHeader::Make(appName, title);

    ref_ptr<IGBuffer> raw;
    header.rawStateSize = state->SaveToBuffer(raw);
    if (!raw || raw->GetSize() == 0) return kGFail;
    ref_ptr<IGBuffer> block = LzssEncodeToBuffer(raw->GetData(), raw->GetSize());
    if (!block) return kGFail;
    // Taken after compression but before the transforms. ReadSaveStateBlock reads exactly this
    // many bytes, so each transform has to keep the length.
    header.storedStateSize = block->GetSize();

    ref_ptr<IGSecureMng> mng = NewSecureMng();
    if (!mng) return kGFail;
    // Each round transforms the result of the one before, with keys 0 to 3 in that order.
    for (auto& key : header.keys) {
        const uint8_t* fresh = mng->NewKey();
        if (!fresh) return kGFail;
        std::memcpy(key.data(), fresh, kSecureKeySize);
        ref_ptr<IGSecure> secure = MakeSecure(mng.Get(), key.data());
        if (!secure) return kGFail;
        block = EncodeWith(secure.Get(), block.Get());
        if (!block) return kGFail;
    }

    ref_ptr<IGBuffer> infoImage;
    header.infoSize = info->SaveToBuffer(infoImage);
    if (!infoImage) return kGFail;

    // Without a thumbnail both sides stay 0, so ThumbnailBytes gives 0 and readers expect no
    // section.
    if (!thumbnail.IsEmpty()) {
        header.thumbnailWidth = thumbnail.width;
        header.thumbnailHeight = thumbnail.height;
    }

    uint8_t headerBytes[kSaveHeaderSize];
    // The checksum set by Make still holds, because the sizes and keys filled in since then lie
    // beyond the bytes it covers.
    header.Encode(headerBytes);
    out.clear();
    out.reserve(kSaveHeaderSize + header.infoSize + header.ThumbnailBytes() + header.storedStateSize);
    AppendBytes(out, headerBytes, kSaveHeaderSize);
    AppendBytes(out, infoImage->GetData(), infoImage->GetSize());
    if (!thumbnail.IsEmpty()) AppendBytes(out, thumbnail.pixels.data(), thumbnail.pixels.size());
    AppendBytes(out, block->GetData(), block->GetSize());
    return kGOk;
}

// The header argument is overwritten before the checks, so its contents count only when kGOk is
// returned.
[[nodiscard]] GResult ReadSaveHeader(IGStream* stream, const std::string& appName, SaveDataHeader& header) {
    if (!stream) return kGFail;
    uint8_t bytes[kSaveHeaderSize];
    if (stream->Read(bytes, kSaveHeaderSize) != kSaveHeaderSize) return kGFail;
    header = SaveDataHeader::Decode(bytes);
    if (std::memcmp(header.signature.data(), kSaveSignature, kSaveSignatureSize) != 0) return kGFail;
    // At most 256 bytes, up to the first zero byte.
    std::string wanted = appName.substr(0, std::min<size_t>(appName.size(), kSaveTextSize));
    // Cuts the name as CopyText and TextOf cut the stored one; a 300-byte application name would
    // otherwise never match its own saves.
    wanted = wanted.substr(0, wanted.find('\0'));
    if (TextOf(header.appName) != wanted) return kGFail;
    if (SaveHeaderChecksum(bytes) != header.checksum) return kGFail;
    // Every section must be in the stream before anything is allocated for it.
    const uint64_t left = stream->GetSize() >= stream->Tell() ? stream->GetSize() - stream->Tell() : 0;
    const uint64_t announced = uint64_t(header.infoSize) + header.ThumbnailBytes() + header.storedStateSize;
    // The thumbnail is read with a 32-bit length, so a larger section is refused here.
    if (header.ThumbnailBytes() > UINT32_MAX || announced > left) return kGFail;
    return kGOk;
}

ref_ptr<IGCDBNode> ReadSaveInfoBlock(IGStream* stream, const SaveDataHeader& header, bool skip) {
    if (skip) {
        SkipBytes(stream, header.infoSize);
        return {};
    }
    if (header.infoSize == 0) return {};
    // Takes the whole block before loading it, so the stream stands at the thumbnail even when the
    // node then fails to load.
    ref_ptr<IGBuffer> image = ReadBlock(stream, header.infoSize);
    if (!image) return {};
    ref_ptr<IGCDBNode> node = NewCDBNode();
    if (!node || node->LoadFromBuffer(image.Get()) == 0) return {};
    return node;
}

bool ReadSaveThumbnailBlock(IGStream* stream, const SaveDataHeader& header, bool skip, SaveThumbnail& out) {
    out = SaveThumbnail();
    const uint64_t bytes = header.ThumbnailBytes();
    if (skip) return SkipBytes(stream, bytes);
    if (bytes == 0) return true;
    // The min keeps the subtraction from wrapping when the position is past the end.
    if (bytes > uint64_t(stream->GetSize()) - std::min(stream->Tell(), stream->GetSize())) return false;
    out.pixels.resize(size_t(bytes));
    if (stream->Read(out.pixels.data(), uint32_t(bytes)) != bytes) {
        out.pixels.clear();
        return false;
    }
    // The sides are set only once the pixels are in, so a failed read leaves an empty thumbnail.
    out.width = header.thumbnailWidth;
    out.height = header.thumbnailHeight;
    return true;
}

ref_ptr<IGCDBNode> ReadSaveStateBlock(IGStream* stream, const SaveDataHeader& header) {
    if (header.storedStateSize == 0) return {};
    ref_ptr<IGBuffer> block = ReadBlock(stream, header.storedStateSize);
    if (!block) return {};
    ref_ptr<IGSecureMng> mng = NewSecureMng();
    if (!mng) return {};
    // Undoes the transforms last to first: key 3 was applied last when saving, so it must come off
    // first.
    for (int k = 3; k >= 0; --k) {
        ref_ptr<IGSecure> secure = MakeSecure(mng.Get(), header.keys[size_t(k)].data());
        if (!secure) return {};
        block = DecodeWith(secure.Get(), block.Get());
        if (!block) return {};
    }
    ref_ptr<IGBuffer> raw = LzssDecodeToBuffer(block->GetData(), block->GetSize(), header.rawStateSize);
    // A stated size must come out exactly.
    if (!raw || (header.rawStateSize != 0 && raw->GetSize() != header.rawStateSize)) return {};
    ref_ptr<IGCDBNode> node = NewCDBNode();
    if (!node || node->LoadFromBuffer(raw.Get()) == 0) return {};
    return node;
}
