/*
 * Builds font files in memory with FontFileWriter, reads them back with ReadFontFile and decodes
 * their glyphs to compare them with the coverage that went in. The content of a glyph decides how
 * it is stored: noise from Literals stays raw, while flat coverage is compressed, and the tests
 * use this to reach both paths. Further tests spoil a good file one field at a time, where both
 * the reader and GLibFont must refuse it, and the last one writes to disk.
 */
#include "scene/text/font_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "foundation/binary_io.h"
#include "foundation/mem_stream.h"
#include "platform/testing/temp_folder.h"
#include "text_fixture.h"

namespace {

using text_test::FontFileBytes;

// Bytes that never repeat a run, so LZSS must store them as literals.
std::vector<uint8_t> Literals(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    uint32_t x = seed;
    for (uint8_t& b : bytes) {
        // The product wraps modulo 2^32, which unsigned arithmetic defines. The byte is taken from
        // bits 16 to 23 because the low bits of such a generator repeat after a few steps. The
        // same seed gives the same bytes on each run.
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    return bytes;
}

bool Read(std::vector<uint8_t> bytes, FontFileContents& contents, std::string* error = nullptr) {
    ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
    return ReadFontFile(stream.Get(), contents, error);
}

constexpr GlyphMetrics kEight{8, 16, 12, 1, 6};

TEST(FontFile, GlyphsComeBackAsWrittenRawOrCompressed) {
    const std::vector<uint8_t> noisy = Literals(8 * 16, 1);
    const std::vector<uint8_t> flat(8 * 16, 0x80);
    FontFileWriter writer;
    ASSERT_TRUE(writer.Add(0x41, kEight, noisy.data()));
    ASSERT_TRUE(writer.Add(0x82A0, kEight, flat.data()));
    // An equal code is refused just like a falling one, and a refusal leaves no record: the file
    // read back below holds two glyphs.
    EXPECT_FALSE(writer.Add(0x82A0, kEight, flat.data())) << "codes come in ascending order";
    EXPECT_FALSE(writer.Add(0, kEight, flat.data()));

    FontFileContents contents;
    ASSERT_TRUE(Read(writer.Bytes(), contents));
    ASSERT_EQ(contents.glyphs.size(), 2u);
    EXPECT_EQ(contents.glyphs[0].flags, 0);
    EXPECT_EQ(contents.glyphs[1].flags, FontFileGlyph::kCompressed);
    // Glyph bytes lie back to back and offsets count from the start of the data: the raw first
    // glyph takes 8 × 16 = 128 bytes, so the second starts at 128.
    EXPECT_EQ(contents.glyphs[1].offset, contents.glyphs[0].storedSize);
    GLibLZSS codec;
    std::vector<uint8_t> coverage;
    for (const auto& [glyph, expected] : {std::pair{contents.glyphs[0], noisy}, std::pair{contents.glyphs[1], flat}}) {
        EXPECT_EQ(glyph.metrics, kEight);
        ASSERT_TRUE(DecodeFontFileGlyph(codec, contents.data, glyph, coverage));
        EXPECT_EQ(coverage, expected);
    }
}

TEST(FontFile, CompressedOnlyWhenThatSavesAFifth) {
    // 256 coverage bytes are stored compressed when that takes at most 203 bytes
    // (204 = 256 × 8 / 10 is not enough). Literal bytes around a run of zeros: each literal
    // costs nine bits, the run a few matches, so the splits land on sizes either side.
    GLibLZSS codec;
    std::map<uint32_t, std::vector<uint8_t>> bySize;
    // p literals, 256 - p - q zeros and q literals add up to 256 bytes. At nine bits each, 150
    // literals take about 169 bytes and 199 about 224, so the sizes spread across the limit.
    for (size_t p = 150; p < 200; ++p) {
        for (size_t q = 0; q < 16; ++q) {
            std::vector<uint8_t> bytes = Literals(p, 7);
            bytes.resize(256 - q, 0);
            const std::vector<uint8_t> tail = Literals(q, 11);
            bytes.insert(bytes.end(), tail.begin(), tail.end());
            bySize.emplace(codec.GetEncodedSize(bytes.data(), 256), bytes);
        }
    }
    const auto below = std::prev(bySize.lower_bound(204)), above = bySize.lower_bound(204);
    // The lower sample has to sit exactly on 203, or the limit would be tested only loosely. The
    // upper one is checked against end because the loop dereferences it.
    ASSERT_EQ(below->first, 203u);
    ASSERT_NE(above, bySize.end());
    const GlyphMetrics square{16, 16, 12, 0, 16};
    for (const auto& [entry, compressed] : {std::pair{below, true}, std::pair{above, false}}) {
        FontFileWriter writer;
        ASSERT_TRUE(writer.Add(0x41, square, entry->second.data()));
        FontFileContents contents;
        ASSERT_TRUE(Read(writer.Bytes(), contents));
        EXPECT_EQ(contents.glyphs[0].flags == FontFileGlyph::kCompressed, compressed) << entry->first;
        EXPECT_EQ(contents.glyphs[0].storedSize, compressed ? entry->first : 256u);
    }
}

TEST(FontFile, WriterSkipsGlyphsItsSixteenBitSizeCannotHold) {
    const GlyphMetrics large{300, 300, 250, 0, 300};
    const std::vector<uint8_t> noisy = Literals(300 * 300, 3);
    const std::vector<uint8_t> flat(300 * 300, 0xFF);
    FontFileWriter writer;
    EXPECT_FALSE(writer.Add(0x41, large, noisy.data())) << "90,000 raw bytes";
    EXPECT_TRUE(writer.Add(0x42, large, flat.data())) << "compressed far below 65,536 bytes";
    EXPECT_EQ(writer.GetCount(), 1u);
}

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

// Offsets in a file of two records: header 28, record k at 28 + 20k, data after 68.
constexpr size_t kRecord0 = kFontFileHeaderSize, kRecord1 = kFontFileHeaderSize + kFontFileRecordSize;

// In the header the record count is at 20 and the data size at 24. Within a record, width is at
// +2, height at +4, ascent at +6, data offset at +12 and stored size at +16. 0xFFF0 reads as -16
// in a signed 16-bit field, and a width of 30000 claims 30000 × 16 = 480,000 coverage bytes from a
// few stored ones.
const Damage kDamages[] = {
    {"cut inside the header", [](auto& b) { b.resize(10); }},
    {"another magic", [](auto& b) { b[0] = 'X'; }},
    {"another format identifier", [](auto& b) { b[4] ^= 1; }},
    {"records beyond the file", [](auto& b) { StoreLE32(b.data() + 20, 0xFFFFFFFF); }},
    {"data beyond the file", [](auto& b) { StoreLE32(b.data() + 24, 0x7FFFFFFF); }},
    {"cut inside the data", [](auto& b) { b.resize(b.size() - 1); }},
    {"raw size not width x height", [](auto& b) { StoreLE16(b.data() + kRecord0 + 16, 127); }},
    {"stored bytes past the data", [](auto& b) { StoreLE32(b.data() + kRecord1 + 12, 0x10000); }},
    {"zero width", [](auto& b) { StoreLE16(b.data() + kRecord0 + 2, 0); }},
    {"negative height", [](auto& b) { StoreLE16(b.data() + kRecord0 + 4, 0xFFF0); }},
    {"ascent below the cell", [](auto& b) { StoreLE16(b.data() + kRecord0 + 6, 17); }},
    {"negative black box", [](auto& b) { StoreLE16(b.data() + kRecord0 + 10, 0xFFFF); }},
    {"compressed too small for its size", [](auto& b) { StoreLE16(b.data() + kRecord1 + 2, 30000); }},
};

class FontFileDamage : public text_test::TextFixture {};

TEST_F(FontFileDamage, EveryFieldIsCheckedAndADamagedFileLeavesTheFontClosed) {
    // The first glyph stored raw, the second compressed.
    FontFileWriter writer;
    const std::vector<uint8_t> noisy = Literals(8 * 16, 5), flat(8 * 16, 0x80);
    ASSERT_TRUE(writer.Add(0x41, kEight, noisy.data()));
    ASSERT_TRUE(writer.Add(0x42, kEight, flat.data()));
    const std::vector<uint8_t> good = writer.Bytes();
    FontFileContents contents;
    ASSERT_TRUE(Read(good, contents));
    // Two damages rest on this layout: the raw size check needs record 0 stored raw, and the last
    // entry needs record 1 compressed.
    ASSERT_EQ(contents.glyphs[0].flags, 0);
    ASSERT_EQ(contents.glyphs[1].flags, FontFileGlyph::kCompressed);
    for (const Damage& damage : kDamages) {
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        std::string error;
        EXPECT_FALSE(Read(bytes, contents, &error)) << damage.name;
        EXPECT_FALSE(error.empty()) << damage.name;
        ref_ptr<GLibFont> font = MakeFont(16);
        ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
        EXPECT_EQ(font->LoadFontFile(stream.Get()), kGFail) << damage.name;
        // IsGdiFont stays true even though the font can no longer render, so it does not tell
        // whether a font is usable.
        EXPECT_TRUE(font->IsGdiFont()) << damage.name;
        EXPECT_EQ(font->RenderGlyph(0x41, nullptr, nullptr), kGFail) << "closed, not even the system font";
    }
}

TEST(FontFile, CompressedBytesThatExpandToAnotherSizeFailToDecode) {
    std::vector<uint8_t> bytes = FontFileBytes({{0x41, kEight, 0x80}});
    StoreLE16(bytes.data() + kRecord0 + 4, 15);  // 8 × 15 claimed, 8 × 16 stored
    FontFileContents contents;
    // The reader accepts the false height, since the expanded size shows only when the glyph is
    // decoded: 8 × 15 = 120 bytes are expected and 128 come out.
    ASSERT_TRUE(Read(bytes, contents));
    GLibLZSS codec;
    std::vector<uint8_t> coverage;
    EXPECT_FALSE(DecodeFontFileGlyph(codec, contents.data, contents.glyphs[0], coverage));
    // Now the other direction: 8 × 17 = 136 bytes are expected, and the stored bytes run out at
    // 128.
    StoreLE16(bytes.data() + kRecord0 + 4, 17);
    ASSERT_TRUE(Read(bytes, contents));
    EXPECT_FALSE(DecodeFontFileGlyph(codec, contents.data, contents.glyphs[0], coverage));
}

TEST(FontFile, WritesThroughATemporaryFileRenamedIntoPlace) {
    platform::TempFolder folder;
    const std::string path = folder.Path() + "/out.gfnt";
    FontFileWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Write(path.c_str(), &error)) << "nothing to write";
    const std::vector<uint8_t> flat(8 * 16, 1);
    ASSERT_TRUE(writer.Add(0x41, kEight, flat.data()));
    EXPECT_FALSE(writer.Write((folder.Path() + "/missing/out.gfnt").c_str(), &error));
    ASSERT_TRUE(writer.Write(path.c_str(), &error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), writer.Bytes().size());
    // The default-constructed iterator marks the end, so this counts the folder's entries. Only
    // the finished file may be there, with no temporary file left by it or by the failed writes
    // before it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
