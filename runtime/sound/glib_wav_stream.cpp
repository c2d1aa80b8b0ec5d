/*
 * Exposes the data chunk of a WAVE file as a stream of its own. Open walks the chunks once through
 * Parse, recording where the data lies along with the format, sample count and labelled cue
 * points. Read and Seek then work with positions relative to the data chunk and translate them to
 * the source. Parsing goes through ReadAt, which refuses ranges outside the file.
 */
#include "runtime/sound/glib_wav_stream.h"

#include <cstring>
#include <vector>

#include "foundation/binary_io.h"

namespace {

constexpr uint32_t kCuePointBytes = 24;
// Large enough for every codec's extra bytes; a bigger "fmt " chunk is damaged.
constexpr uint32_t kMaxFormatBytes = 0x10000;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool IsId(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

}  // namespace

bool GLibWavStream::Open(IGStream* source) {
    // Clears earlier results first, so nothing from a previous file survives a failed open.
    Close();
    if (!source) return false;
    source_ = ref_ptr<IGStream>(source);
    if (!Parse() || !format_) {
        Close();
        return false;
    }
    Seek(0);
    return true;
}

void GLibWavStream::Close() {
    source_.Release();
    labels_.clear();
    format_.reset();
    factSamples_.reset();
    position_ = dataOffset_ = dataSize_ = 0;
}

bool GLibWavStream::ReadAt(uint64_t position, void* buffer, uint32_t count) {
    // Subtracting from the size, after the position is known to lie within it, avoids the overflow
    // that adding position and count could cause.
    if (position > source_->GetSize() || count > source_->GetSize() - position) return false;
    source_->Seek(static_cast<uint32_t>(position));
    return source_->Read(buffer, count) == count;
}

bool GLibWavStream::Parse() {
    uint8_t head[12];
    if (!ReadAt(0, head, 12) || !IsId(head, "RIFF") || !IsId(head + 8, "WAVE")) return false;
    // The RIFF size leaves out the first 8 bytes, so they are added back, in 64 bits because a
    // size near the 32-bit limit would wrap. A size larger than the file is cut to the file.
    const uint64_t end = std::min<uint64_t>(uint64_t(LoadLE32(head + 4)) + 8, source_->GetSize());
    std::map<uint32_t, uint32_t> cues;       // cue identifier -> sample position
    std::map<uint32_t, std::string> names;  // cue identifier -> label
    bool haveData = false;
    uint64_t pos = 12;
    while (pos + 8 <= end) {
        uint8_t chunk[8];
        if (!ReadAt(pos, chunk, 8)) return false;
        const uint32_t size = LoadLE32(chunk + 4);
        const uint64_t content = pos + 8;
        const uint64_t available = end - content;
        // Tested before the size check below, which would fail the parse for a data chunk that is
        // cut short. In that case the position moves past the end and the walk stops.
        if (IsId(chunk, "data")) {
            // The first data chunk counts; one cut short by the end of the file holds what is there.
            if (!haveData) {
                dataOffset_ = static_cast<uint32_t>(content);
                dataSize_ = static_cast<uint32_t>(std::min<uint64_t>(size, available));
                haveData = true;
            }
        } else if (size > available) {
            return false;
        } else if (IsId(chunk, "fmt ")) {
            if (!ParseFormat(content, size)) return false;
        } else if (IsId(chunk, "fact")) {
            uint8_t count[4];
            // Counts only after a format chunk. An odd-sized count is ignored and does not fail
            // the parse.
            if (format_ && size == 4 && ReadAt(content, count, 4)) factSamples_ = LoadLE32(count);
        } else if (IsId(chunk, "cue ")) {
            if (!ParseCue(content, size, cues)) return false;
        } else if (IsId(chunk, "LIST")) {
            if (!ParseList(content, size, names)) return false;
        }
        // Every step moves forward: the header alone is 8 bytes.
        pos = content + size + (size & 1);
    }
    // Joined after the walk because labels may come before the cue points in the file. If two cues
    // share a label, the one with the higher identifier wins, as the map is walked in ascending
    // order.
    for (const auto& [id, position] : cues) {
        auto name = names.find(id);
        if (name != names.end() && !name->second.empty()) labels_[name->second] = position;
    }
    return true;
}

bool GLibWavStream::ParseFormat(uint64_t content, uint32_t size) {
    // The shortest accepted form, 14 bytes, ends after the block size; the bits per sample then
    // read as 0 from the padding.
    if (size < 14 || size > kMaxFormatBytes) return false;
    // At least 18 bytes, zero beyond what the file gives.
    std::vector<uint8_t> raw(std::max<uint32_t>(size, 18), 0);
    if (!ReadAt(content, raw.data(), size)) return false;
    WaveFormat f;
    f.formatTag = Le16(&raw[0]);
    f.channels = Le16(&raw[2]);
    f.samplesPerSec = LoadLE32(&raw[4]);
    f.avgBytesPerSec = LoadLE32(&raw[8]);
    f.blockAlign = Le16(&raw[12]);
    f.bitsPerSample = Le16(&raw[14]);
    const uint32_t extraSize = Le16(&raw[16]);
    const uint32_t extraAvailable = static_cast<uint32_t>(raw.size()) - 18;
    // Takes the smaller of the claimed and the present size: a 40-byte chunk has 22 bytes after
    // the first 18, so a claim of 30 yields 22.
    f.extra.assign(raw.begin() + 18, raw.begin() + 18 + std::min(extraSize, extraAvailable));
    format_ = std::move(f);
    return true;
}

bool GLibWavStream::ParseCue(uint64_t content, uint32_t size, std::map<uint32_t, uint32_t>& cues) {
    uint8_t countBytes[4];
    if (size < 4 || !ReadAt(content, countBytes, 4)) return false;
    const uint32_t count = LoadLE32(countBytes);
    // Dividing avoids overflow in count times 24. A 52-byte chunk has room for (52 - 4) / 24 = 2
    // points.
    if (count > (size - 4) / kCuePointBytes) return false;
    std::vector<uint8_t> points(size_t(count) * kCuePointBytes);
    if (count && !ReadAt(content + 4, points.data(), static_cast<uint32_t>(points.size()))) return false;
    // Each point gives its identifier at byte 0 and its position at byte 4; a repeated identifier
    // keeps the last position.
    for (uint32_t i = 0; i < count; ++i) cues[LoadLE32(&points[i * kCuePointBytes])] = LoadLE32(&points[i * kCuePointBytes + 4]);
    return true;
}

bool GLibWavStream::ParseList(uint64_t content, uint32_t size, std::map<uint32_t, std::string>& names) {
    uint8_t type[4];
    if (size < 4 || !ReadAt(content, type, 4)) return false;
    // Other kinds of list are skipped without failing the file.
    if (!IsId(type, "adtl")) return true;
    const uint64_t end = content + size;
    uint64_t pos = content + 4;
    while (pos + 8 <= end) {
        uint8_t sub[8];
        if (!ReadAt(pos, sub, 8)) return false;
        const uint32_t subSize = LoadLE32(sub + 4);
        if (subSize > end - (pos + 8)) return false;
        if (IsId(sub, "labl")) {
            if (subSize < 4) return false;
            std::vector<uint8_t> body(subSize);
            if (!ReadAt(pos + 8, body.data(), subSize)) return false;
            // The name ends at its terminator or at the end of the sub-chunk.
            const uint8_t* text = body.data() + 4;
            const size_t length = strnlen(reinterpret_cast<const char*>(text), subSize - 4);
            names[LoadLE32(body.data())] = std::string(reinterpret_cast<const char*>(text), length);
        }
        // Odd sizes are followed by a padding byte: a size of 7 advances 8 + 7 + 1 = 16.
        pos += 8 + uint64_t(subSize) + (subSize & 1);
    }
    return true;
}

std::optional<uint32_t> GLibWavStream::FindLabel(const std::string& name) const {
    auto it = labels_.find(name);
    if (it == labels_.end()) return std::nullopt;
    return it->second;
}

uint32_t GLibWavStream::Read(void* buffer, uint32_t count) {
    if (!source_ || position_ >= dataSize_) return 0;
    if (count > dataSize_ - position_) count = dataSize_ - position_;
    // Repositioned on every read, so the result does not depend on where the source's cursor was
    // left.
    source_->Seek(dataOffset_ + position_);
    const uint32_t got = source_->Read(buffer, count);
    // Advances by what arrived, so a short read continues from the right byte.
    position_ += got;
    return got;
}

int32_t GLibWavStream::Seek(uint32_t position) {
    // The end itself is a valid position, from which Read returns 0.
    position_ = position < dataSize_ ? position : dataSize_;
    return 0;
}
