/*
 * Keeps a map of one byte per pixel, rows without gaps, filled with zeros, from a picture's
 * brightness or from a compressed stream. CreateFromBg and Load both size the map through Create,
 * so the pitch equals the width and the pixels can be packed and copied as one run. Save writes
 * them behind a fixed header, and Load changes the map only after the data has decoded whole.
 */
#include "imaging/glib_alpha_map.h"

#include <algorithm>
#include <cstring>

#include "foundation/binary_io.h"
#include "foundation/lzss.h"
#include "imaging/picture_status.h"
#include "imaging/stream_reads.h"

namespace {

constexpr uint8_t kMagic[4] = {'A', 'M', 'A', 'P'};

}  // namespace

// The product is taken in 64 bits so it cannot wrap before the limit check. A refusal comes before
// anything changes, so the old map survives it; a side of 0 gives an empty map.
GResult GLibAlphaMap::Create(int32_t width, int32_t height) {
    if (width < 0 || height < 0 || int64_t(width) * height > kMaxPicturePixels) return kGFail;
    bits_.assign(size_t(width) * size_t(height), 0);
    bits_.shrink_to_fit();
    size_ = {width, height};
    pitch_ = width;
    return kGOk;
}

// The old map goes first, so a later failure leaves an empty one. An image without pixels also
// ends empty, but counts as success.
GResult GLibAlphaMap::CreateFromBg(IGBg* image) {
    if (!image) return kGFail;
    (void)ReleaseMap();  // infallible
    if (!image->GetBits()) return kGOk;
    const GRect& rect = *image->GetRect();
    if (GFailed(Create(rect.Width(), rect.Height()))) return kGFail;
    const bool alpha = image->HasAlpha() == 1;
    const uint32_t* const* rows = image->GetLines();
    for (int32_t y = 0; y < size_.height; ++y) {
        uint8_t* out = bits_.data() + size_t(y) * size_t(pitch_);
        for (int32_t x = 0; x < size_.width; ++x) {
            const uint32_t p = rows[y][x];
            // Luminance weights summing to 1023; with alpha, scaled by a / 256.
            const uint32_t l = 117 * (p & 0xFF) + 600 * ((p >> 8) & 0xFF) + 306 * ((p >> 16) & 0xFF);
            // Opaque white has l = 1023 × 255 = 260865: without alpha it gives 260865 >> 10 = 254,
            // with alpha 255 it gives 260865 × 255 >> 18 = 253. The product fits 32 bits.
            out[x] = uint8_t(alpha ? (l * (p >> 24)) >> 18 : l >> 10);
        }
    }
    return kGOk;
}

GResult GLibAlphaMap::ReleaseMap() {
    bits_.clear();
    bits_.shrink_to_fit();
    size_ = {};
    pitch_ = 0;
    return kGOk;
}

GResult GLibAlphaMap::Clear() {
    std::fill(bits_.begin(), bits_.end(), 0);
    return kGOk;
}

GResult GLibAlphaMap::Save(IGStream* stream) {
    // The header holds 16-bit sides: a larger map would be written with the wrong size.
    if (!stream || size_.width > kMaxFileSide || size_.height > kMaxFileSide) return kGFail;
    const uint32_t plainSize = uint32_t(pitch_) * uint32_t(size_.height);
    ref_ptr<IGBuffer> packed = LzssEncodeToBuffer(GetBits(), plainSize);
    if (!packed) return kGFail;
    uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kMagic, 4);
    StoreLE16(header + 4, uint16_t(size_.width));
    StoreLE16(header + 6, uint16_t(size_.height));
    // Bits per pixel; bytes 10 and 11 stay 0 from the initialiser.
    StoreLE16(header + 8, 8);
    StoreLE32(header + 12, packed->GetSize());
    StoreLE32(header + 16, plainSize);
    if (stream->Write(header, kHeaderSize) != kHeaderSize) return kGFail;
    if (packed->GetSize() && stream->Write(packed->GetData(), packed->GetSize()) != packed->GetSize()) return kGFail;
    return kGOk;
}

GResult GLibAlphaMap::Load(IGStream* stream) {
    uint8_t header[kHeaderSize];
    if (!stream || stream->Read(header, kHeaderSize) != kHeaderSize) return kGFail;
    if (std::memcmp(header, kMagic, 4) != 0) return kGFail;
    const int32_t width = int32_t(LoadLE16(header + 4));
    const int32_t height = int32_t(LoadLE16(header + 6));
    const uint32_t packedSize = LoadLE32(header + 12);
    const uint32_t plainSize = LoadLE32(header + 16);
    // A position at or past the end counts as nothing left; the plain unsigned difference would
    // wrap to a huge number and let an oversized packedSize through.
    const uint32_t available = stream->GetSize() > stream->Tell() ? stream->GetSize() - stream->Tell() : 0;
    if (packedSize > available) return kGFail;
    // Never more than the codec's largest expansion: a tiny body cannot claim a huge map.
    if (plainSize > kMaxPicturePixels || plainSize > GLibLZSS::kMaxExpansion * packedSize) return kGFail;
    std::vector<uint8_t> packed(packedSize);
    if (packedSize && stream->Read(packed.data(), packedSize) != packedSize) return kGFail;

    std::vector<uint8_t> plain(plainSize);
    if (plainSize) {
        GLibLZSS codec;
        uint8_t* out = plain.data();
        uint32_t produced = plainSize;
        // Output shorter than the header promised is a failure too, not a partly filled map.
        if (GFailed(codec.Decode(packed.data(), packedSize, &out, &produced, false)) || produced != plainSize)
            return kGFail;
    }
    // Create zeroes the map, so it waits until nothing but its own size check can fail.
    if (GFailed(Create(width, height))) return kGFail;
    // The stored size need not be the map's: at most the map is filled, the rest stays 0.
    const size_t copied = std::min<size_t>(plainSize, size_t(width) * size_t(height));
    if (copied) std::memcpy(bits_.data(), plain.data(), copied);
    return kGOk;
}

bool GLibAlphaMap::CanLoad(IGStream* stream) {
    uint8_t header[kHeaderSize];
    // The magic decides, but a whole header must be present; the sizes are left for Load to check.
    return PeekStream(stream, header, kHeaderSize) == kHeaderSize && std::memcmp(header, kMagic, 4) == 0;
}
