/*
 * Reads and writes a font container: a header, fixed-size index records, then one block of glyph
 * bytes that the records point into by offset. ReadFontFile checks the records that have a
 * non-zero code, and DecodeFontFileGlyph relies on those checks when it turns a record into
 * coverage bytes. FontFileWriter gathers glyphs in code order through Add; Bytes lays them out in
 * the order the reader expects, and Write commits them through an atomic file stream.
 */
#include "scene/text/font_file.h"

#include <cstring>
#include <memory>

#include "foundation/binary_io.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_atomic_file_stream.h"

namespace {

constexpr char kMagic[4] = {'G', 'F', 'N', 'T'};

// Returns false in every case, so a caller can report and leave in one statement; a null error
// just drops the text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The stored form of a glyph must account for exactly its width × height coverage bytes;
// a compressed one can expand to at most kMaxExpansion times its size.
bool CheckGlyph(const FontFileGlyph& glyph, uint32_t dataSize, std::string* error) {
    const GlyphMetrics& m = glyph.metrics;
    const std::string name = FormatToString("glyph 0x%04X", glyph.code);
    if (m.advance < 1 || m.height < 1) return Fail(error, FormatToString("%s: size %d x %d", name.c_str(), m.advance, m.height));
    if (m.ascent < 0 || m.ascent > m.height)
        return Fail(error, FormatToString("%s: ascent %d outside its height %d", name.c_str(), m.ascent, m.height));
    if (m.blackBoxWidth < 0) return Fail(error, FormatToString("%s: negative black box width", name.c_str()));
    // Summed in 64 bits: in 32 bits an offset of 0xFFFFFFFF with 2 stored bytes would wrap round
    // to 1 and seem to fit.
    if (uint64_t(glyph.offset) + glyph.storedSize > dataSize)
        return Fail(error, FormatToString("%s: stored bytes run past the glyph data", name.c_str()));
    if (glyph.flags & FontFileGlyph::kCompressed) {
        // This also limits the buffer DecodeFontFileGlyph allocates, which is sized from the
        // metrics and not from the stored bytes.
        if (glyph.storedSize == 0 || glyph.CoverageSize() > GLibLZSS::kMaxExpansion * glyph.storedSize)
            return Fail(error, FormatToString("%s: %u compressed bytes cannot hold %u coverage bytes", name.c_str(),
                                              unsigned(glyph.storedSize), glyph.CoverageSize()));
    } else if (glyph.storedSize != glyph.CoverageSize()) {
        return Fail(error, FormatToString("%s: %u stored bytes for %u coverage bytes", name.c_str(),
                                          unsigned(glyph.storedSize), glyph.CoverageSize()));
    }
    return true;
}

}  // namespace

bool ReadFontFile(IGStream* stream, FontFileContents& out, std::string* error) {
    // Cleared first, so nothing of an earlier read remains, however this one ends.
    out = {};
    if (!stream) return Fail(error, "no stream");
    // Space is counted from the stream's current position, so a font may follow other data in the
    // same stream.
    const uint32_t size = stream->GetSize(), position = stream->Tell();
    const uint64_t available = size > position ? size - position : 0;
    uint8_t header[kFontFileHeaderSize];
    if (stream->Read(header, kFontFileHeaderSize) != kFontFileHeaderSize)
        return Fail(error, "shorter than a font file header");
    if (std::memcmp(header, kMagic, sizeof(kMagic)) != 0) return Fail(error, "not a font file (no \"GFNT\")");
    const GLibGUID::Bytes& id = kClassGLibFont.GetBytes();
    if (std::memcmp(header + 4, id.data(), id.size()) != 0) return Fail(error, "a font file of another format");
    // The magic fills bytes 0 to 3 and the id starts at 4; the two little-endian counts follow at
    // 20 and 24.
    const uint32_t count = LoadLE32(header + 20), dataSize = LoadLE32(header + 24);
    const uint64_t left = available - kFontFileHeaderSize;
    // Both counts are held against the bytes left before any buffer is sized by them, so a damaged
    // header cannot ask for a huge allocation. The 64-bit product keeps a large count from
    // wrapping.
    if (uint64_t(count) * kFontFileRecordSize > left)
        return Fail(error, FormatToString("%u index records run past the end of the file", count));
    if (uint64_t(count) * kFontFileRecordSize + dataSize > left)
        return Fail(error, FormatToString("%u bytes of glyph data run past the end of the file", dataSize));

    std::vector<uint8_t> records(size_t(count) * kFontFileRecordSize);
    if (stream->Read(records.data(), uint32_t(records.size())) != records.size())
        return Fail(error, "the index records cannot be read");
    out.data.resize(dataSize);
    if (stream->Read(out.data.data(), dataSize) != dataSize) return Fail(error, "the glyph data cannot be read");

    ByteReader reader(records.data(), records.size());
    out.glyphs.resize(count);
    for (FontFileGlyph& glyph : out.glyphs) {
        GlyphMetrics& m = glyph.metrics;
        // The fields have no tags, so their order and widths must match what FontFileWriter::Bytes
        // writes.
        reader.ReadU16(glyph.code);
        reader.ReadI16(m.advance);
        reader.ReadI16(m.height);
        reader.ReadI16(m.ascent);
        reader.ReadI16(m.originX);
        reader.ReadI16(m.blackBoxWidth);
        reader.ReadU32(glyph.offset);
        reader.ReadU16(glyph.storedSize);
        reader.ReadU16(glyph.flags);
        // Records with code 0 stay in the list without this check, so only the others are known to
        // lie within the glyph data.
        if (glyph.code != 0 && !CheckGlyph(glyph, dataSize, error)) {
            // One bad glyph rejects the whole font; the caller gets no half-read list.
            out = {};
            return false;
        }
    }
    return true;
}

bool DecodeFontFileGlyph(GLibLZSS& codec, const std::vector<uint8_t>& data, const FontFileGlyph& glyph,
                         std::vector<uint8_t>& coverage) {
    const uint32_t size = glyph.CoverageSize();
    coverage.resize(size);
    // The offset is used as it stands, so the glyph must have passed CheckGlyph against this same
    // data.
    const uint8_t* stored = data.data() + glyph.offset;
    if (!(glyph.flags & FontFileGlyph::kCompressed)) {
        if (glyph.storedSize != size) return false;
        std::memcpy(coverage.data(), stored, size);
        return true;
    }
    uint8_t* out = coverage.data();
    uint32_t produced = size;
    // A decode that succeeds but yields fewer bytes than the metrics call for still counts as a
    // failure.
    return GSucceeded(codec.Decode(stored, glyph.storedSize, &out, &produced, false)) && produced == size;
}

bool FontFileWriter::Add(uint16_t code, const GlyphMetrics& metrics, const uint8_t* coverage) {
    if (code == 0 || !coverage || metrics.advance < 1 || metrics.height < 1) return false;
    // Codes must rise strictly: after 0x0041, both 0x0041 and 0x0040 are refused. This keeps the
    // index sorted and without duplicates.
    if (!contents_.glyphs.empty() && code <= contents_.glyphs.back().code) return false;
    // The offset is the present end of the data, where this glyph's bytes are appended below; size
    // and flags wait until the stored form is chosen.
    FontFileGlyph glyph{code, metrics, uint32_t(contents_.data.size()), 0, 0};
    const uint32_t raw = glyph.CoverageSize();
    uint32_t packedSize = 0;
    uint8_t* packed = nullptr;
    (void)codec_.Encode(coverage, raw, &packed, &packedSize, true);  // best-effort
    // Takes over the encoder's array so that every return below frees it. It may be null, and then
    // the raw coverage is stored.
    const std::unique_ptr<uint8_t[]> owned(packed);
    // Compressed only when that saves at least a fifth.
    const bool compress = packed && packedSize < uint64_t(raw) * 8 / 10;
    const uint8_t* stored = compress ? packed : coverage;
    const uint32_t storedSize = compress ? packedSize : raw;
    // The record holds the size in 16 bits and the offset in 32. A coverage of 90000 bytes
    // therefore fits only when packed into 65535 or fewer. Refusing before the inserts leaves the
    // earlier glyphs as they were.
    if (storedSize > UINT16_MAX || uint64_t(glyph.offset) + storedSize > UINT32_MAX) return false;
    glyph.storedSize = uint16_t(storedSize);
    glyph.flags = compress ? FontFileGlyph::kCompressed : 0;
    contents_.data.insert(contents_.data.end(), stored, stored + storedSize);
    contents_.glyphs.push_back(glyph);
    return true;
}

std::vector<uint8_t> FontFileWriter::Bytes() const {
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.Bytes(kMagic, sizeof(kMagic));
    const GLibGUID::Bytes& id = kClassGLibFont.GetBytes();
    writer.Bytes(id.data(), id.size());
    writer.U32(uint32_t(contents_.glyphs.size()));
    writer.U32(uint32_t(contents_.data.size()));
    // Offsets are written unchanged because they count from the start of the glyph block, not from
    // the start of the file.
    for (const FontFileGlyph& glyph : contents_.glyphs) {
        writer.U16(glyph.code);
        writer.I16(glyph.metrics.advance);
        writer.I16(glyph.metrics.height);
        writer.I16(glyph.metrics.ascent);
        writer.I16(glyph.metrics.originX);
        writer.I16(glyph.metrics.blackBoxWidth);
        writer.U32(glyph.offset);
        writer.U16(glyph.storedSize);
        writer.U16(glyph.flags);
    }
    writer.Bytes(contents_.data.data(), contents_.data.size());
    return bytes;
}

bool FontFileWriter::Write(const char* path, std::string* error) const {
    if (contents_.glyphs.empty()) return Fail(error, "no glyph to write");
    const std::vector<uint8_t> bytes = Bytes();
    ref_ptr<GLibAtomicFileStream> file(new GLibAtomicFileStream);
    if (!file->Begin(path, error)) return false;
    if (file->Write(bytes.data(), uint32_t(bytes.size())) != bytes.size()) return Fail(error, "the file cannot be written");
    // Commit comes last, after the full length has been written; a short write returns without
    // reaching it.
    return file->Commit(error);
}
