/*
 * Turns a memory stream's content into a sealed image and back. WriteTo takes the checksum of the
 * plain bytes, complements and compresses them, then writes the exchanged header and the body;
 * LoadFrom undoes these steps in reverse and accepts the result only when the checksum matches.
 * SaveFile seals into memory first and then replaces the file. Open ties loading and saving to
 * path_, which the destructor also uses; WriteTo clears it, so a sealed write ends the binding.
 */
#include "foundation/seal_stream.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/file_stream.h"
#include "foundation/lzss.h"
#include "platform/atomic_file.h"
#include "platform/native_path.h"

namespace {

// The file kind's mark "SEA", kept one above each character so it is not plain text in
// the program; readers never check it.
constexpr char kShiftedTag[4] = {'T', 'F', 'B', 0};

// Four pairs of header bytes swapped before writing and after reading, so that the
// checksum, the random word and the plain size are interleaved.
constexpr uint8_t kExchange[4][2] = {{4, 13}, {5, 10}, {7, 14}, {9, 15}};

}  // namespace

GLibSealStream::GLibSealStream() { ResetToZeros(); }

GLibSealStream::~GLibSealStream() {
    // During destruction the call reaches this class's SaveFile, not an override in a derived
    // class.
    if (!path_.empty()) SaveFile(path_.c_str());
}

void GLibSealStream::ResetToZeros() {
    static const uint8_t zeros[kMinimumSize] = {};
    Write(zeros, kMinimumSize);
    Seek(0);
}

uint32_t GLibSealStream::Checksum(const uint8_t* data, uint32_t size) {
    uint32_t sum = 0;
    // Bytes 5 and 7 give (5 + 0) + (7 + 1) = 13; the addend is back at 0 for index 253.
    for (uint32_t i = 0; i < size; ++i) sum += data[i] + i % 253;
    return sum;
}

void GLibSealStream::ExchangeHeader(uint8_t header[kHeaderSize]) {
    for (const auto& pair : kExchange) std::swap(header[pair[0]], header[pair[1]]);
}

uint32_t GLibSealStream::WriteTo(IGStream* target) {
    const uint32_t size = GetSize();
    if (size == 0 || !target) return 0;
    path_.clear();

    std::vector<uint8_t> plain(size);
    Seek(0);
    Read(plain.data(), size);
    uint8_t header[kHeaderSize];
    for (int i = 0; i < 4; ++i) header[i] = uint8_t(kShiftedTag[i] ? kShiftedTag[i] - 1 : 0);
    StoreLE32(header + 4, Checksum(plain.data(), size));
    StoreLE32(header + 8, uint32_t(std::rand() & 0x7FFF));
    StoreLE32(header + 12, size);
    for (uint8_t& byte : plain) byte = uint8_t(~byte);

    // Twice the plain size always holds the output, also for a one-byte content.
    GLibLZSS codec;
    uint8_t* body = nullptr;
    uint32_t bodySize = 0;
    if (codec.Encode(plain.data(), size, &body, &bodySize, true) != kGOk) return 0;
    std::unique_ptr<uint8_t[]> owned(body);

    // The fields must be in place before the exchange: the checksum's low byte, stored at 4,
    // leaves at 13, while the size's low byte stays at 12.
    ExchangeHeader(header);
    const uint32_t written = target->Write(header, kHeaderSize);
    return written + target->Write(body, bodySize);
}

bool GLibSealStream::LoadFrom(IGStream* source) {
    Clear();
    // The zeros remain behind a shorter content, and they are what the stream holds when the load
    // fails before its final write.
    ResetToZeros();
    if (!source) return false;
    uint8_t header[kHeaderSize];
    if (source->Read(header, kHeaderSize) != kHeaderSize) return false;
    ExchangeHeader(header);
    const uint32_t checksum = LoadLE32(header + 4);
    const uint32_t plainSize = LoadLE32(header + 12);

    const uint32_t bodyStart = source->Tell();
    const uint32_t end = source->GetSize();
    const uint32_t available = end > bodyStart ? end - bodyStart : 0;
    // No body can expand beyond nine times its bytes: refuse larger sizes before allocating.
    if (plainSize == 0 || plainSize > GLibLZSS::kMaxExpansion * available) return false;
    std::vector<uint8_t> body(available);
    if (source->Read(body.data(), available) != available) return false;

    GLibLZSS codec;
    std::vector<uint8_t> plain(plainSize);
    uint8_t* out = plain.data();
    // The source may hold more data behind the image, so the decoder's count of consumed bytes
    // decides where the source is left.
    uint32_t consumed = 0;
    if (codec.DecodeLength(body.data(), available, &out, plainSize, &consumed, false) != kGOk) return false;
    for (uint8_t& byte : plain) byte = uint8_t(~byte);
    if (Checksum(plain.data(), plainSize) != checksum) return false;

    if (Write(plain.data(), plainSize) != plainSize) {
        Seek(0);
        return false;
    }
    Seek(0);
    source->Seek(bodyStart + consumed);
    return true;
}

uint32_t GLibSealStream::SaveFile(const char* path) {
    if (!path || !*path || GetSize() == 0) return 0;
    // A copy, because path may point into path_, as in the destructor's call, and WriteTo clears
    // that string.
    const std::string target = path;
    ref_ptr<GLibMemStream> image(new GLibMemStream);
    const uint32_t size = WriteTo(image.Get());
    std::vector<uint8_t> bytes(size);
    image->Seek(0);
    image->Read(bytes.data(), size);
    if (!platform::WriteFileAtomic(platform::NativePath(target), bytes.data(), bytes.size())) return 0;
    return size;
}

bool GLibSealStream::Open(const char* path, bool readOnly) {
    if (!path_.empty()) {
        const std::string previous = path_;
        SaveFile(previous.c_str());
        path_.clear();
    }
    ref_ptr<GLibFileStream> file(new GLibFileStream);
    // When the file cannot be opened, a writable open still succeeds, with the content as it was
    // and the stream unbound.
    if (!file->Open(path, "rb")) return !readOnly;
    const bool loaded = LoadFrom(file.Get());
    if (loaded && !readOnly) path_ = path;
    return loaded;
}
