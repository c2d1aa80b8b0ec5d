#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lzss.h"
#include "foundation/stream.h"
#include "runtime/ig_font.h"

// The pre-rendered font file "GFNT", little-endian: a 28-byte header (the magic, the font
// class GUID as 16 bytes, the record count N and the data size D, both 32-bit), N index
// records of 20 bytes, then D bytes of glyph data. A glyph is its width × height coverage
// bytes (0 clear to 255 covered), rows from the top, stored raw or LZSS-compressed;
// glyphs are written in ascending code order, one after the other.

// One index record. The advance is also the width of the stored glyph, the height its
// height.
struct FontFileGlyph {
    static constexpr uint16_t kCompressed = 0x1;  // flags bit 0

    uint16_t code = 0;  // 0 marks an empty entry
    GlyphMetrics metrics;
    uint32_t offset = 0;  // in the data block
    uint16_t storedSize = 0;
    uint16_t flags = 0;

    uint32_t CoverageSize() const { return uint32_t(metrics.advance) * uint32_t(metrics.height); }
};

inline constexpr uint32_t kFontFileHeaderSize = 28;
inline constexpr uint32_t kFontFileRecordSize = 20;

struct FontFileContents {
    std::vector<FontFileGlyph> glyphs;  // in file order
    std::vector<uint8_t> data;
};

// Reads a whole font file from the stream's position. Every count, offset, size and
// measure is checked against the data before anything is allocated for it; false with the
// reason (for the tools) on anything damaged or foreign.
bool ReadFontFile(IGStream* stream, FontFileContents& out, std::string* error);

// The coverage of one checked glyph: exactly width × height bytes, or false when its
// compressed bytes do not expand to that.
bool DecodeFontFileGlyph(GLibLZSS& codec, const std::vector<uint8_t>& data, const FontFileGlyph& glyph,
                         std::vector<uint8_t>& coverage);

// Builds a font file glyph by glyph and writes it in one piece.
class FontFileWriter {
public:
    // Adds a glyph of metrics.advance × metrics.height coverage bytes, compressed when that
    // saves a fifth. Codes must come in ascending order. False (nothing added) when the
    // glyph is empty or the file's fields cannot hold it: a stored size beyond 16 bits,
    // or a data block beyond 32 bits.
    bool Add(uint16_t code, const GlyphMetrics& metrics, const uint8_t* coverage);
    size_t GetCount() const { return contents_.glyphs.size(); }
    std::vector<uint8_t> Bytes() const;
    // Writes to the engine path through a temporary file renamed into place; false with
    // the reason when nothing was added or the file cannot be written.
    bool Write(const char* path, std::string* error) const;

private:
    FontFileContents contents_;
    GLibLZSS codec_;
};
