/*
 * Checks the table that GLibCsvRead builds from CSV text or from its packed binary form. LoadText
 * and Packed carry a table in and out through memory streams, and ShapeOf flattens the result so
 * that one comparison covers cell types, texts and row lengths. Later tests rebuild the packed
 * form from a header and a payload, damage one value at a time and expect the load to fail with no
 * rows left. The last fixture loads a file by name instead of a stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "foundation/glib_csv_read.h"
#include "foundation/lzss.h"
#include "secure_fixture.h"
#include "platform/testing/working_folder.h"

namespace {

// The table as rows of "type:text" cells, for comparing whole tables at once.
using Shape = std::vector<std::vector<std::string>>;

// Each row is walked to its own column count, so short rows stay short. Type numbers in the
// expected shapes are 0 for empty, 1 for whole numbers, 2 for fractions and 3 for text.
Shape ShapeOf(const GLibCsvRead& table) {
    Shape shape;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
        shape.emplace_back();
        for (uint32_t column = 0; column < table.GetColumnCount(int32_t(row)); ++column)
            shape.back().push_back(std::to_string(table.GetCellType(int32_t(column), int32_t(row))) + ":" +
                                   table.GetString(int32_t(column), int32_t(row)));
    }
    return shape;
}

bool LoadText(GLibCsvRead& table, const std::string& text) {
    return table.Load(MemStreamOf(std::vector<uint8_t>(text.begin(), text.end())).Get());
}

std::vector<uint8_t> Packed(const GLibCsvRead& table) {
    ref_ptr<IGStream> out(new GLibMemStream);
    EXPECT_TRUE(table.SaveBinary(out.Get()));
    return StreamBytes(*out);
}

class GLibCsvReadTest : public FoundationTest {};

TEST_F(GLibCsvReadTest, TextParsesIntoTypedCells) {
    struct Case {
        const char* text;
        Shape shape;
    };
    // Quotes do not force text: quoted 12 is still a whole number. A second point, an exponent, a
    // leading space or a lone sign keeps a cell as text. A carriage return ends a row, with or
    // without a line feed, and a final line break opens a last row of one empty cell. The comma
    // after 0x82 is the second byte of a pair, so it splits nothing.
    const Case cases[] = {
        {"a,b\r\nc", {{"3:a", "3:b"}, {"3:c"}}},
        {"a\r\n", {{"3:a"}, {"0:"}}},
        {"", {{"0:"}}},
        {"a\nb,c", {{"3:a\nb", "3:c"}}},  // a line feed alone ends nothing
        {"a,,b", {{"3:a", "0:", "3:b"}}},
        {"\"12\",-3,+.5", {{"1:12", "1:-3", "2:0.500000"}}},
        {"1.2.3,1e5, 1,-,+", {{"3:1.2.3", "3:1e5", "3: 1", "3:-", "3:+"}}},
        {"\"say \"\"hi\"\"\",\"a,b\"", {{"3:say \"hi\"", "3:a,b"}}},
        {"\"line\r\nbreak\"\rnext", {{"3:line\r\nbreak"}, {"3:next"}}},
        {"\x83\x5c,\x82,x", {{"3:\x83\x5c", "3:\x82,x"}}},  // trail bytes are never delimiters
        {"x\r\n\r\ny", {{"3:x"}, {"0:"}, {"3:y"}}},
        {"1.5,-2.7", {{"2:1.500000", "2:-2.700000"}}},
        {"\"\",\"\"\"\"", {{"0:", "3:"}}},  // the second pair of quotes encloses an empty text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GLibCsvRead table;
        ASSERT_TRUE(LoadText(table, c.text));
        EXPECT_EQ(ShapeOf(table), c.shape);
    }
}

TEST_F(GLibCsvReadTest, MalformedTextFailsTheLoadAndLeavesTheTableEmpty) {
    for (const char* text : {"\"open", "a,\"unterminated\r\nb", "\"ab\"c", "a\"b", "x,\"a\"\"b\"c"}) {
        SCOPED_TRACE(text);
        GLibCsvRead table;
        // A good load comes first, so the checks below also prove that a failed load drops the
        // earlier table and does not keep "before".
        ASSERT_TRUE(LoadText(table, "before"));
        EXPECT_FALSE(LoadText(table, text));
        EXPECT_EQ(table.GetRowCount(), 0u);
        EXPECT_EQ(table.GetCellCount(), 0u);
        EXPECT_EQ(table.GetString(0, 0), "");
    }
}

TEST_F(GLibCsvReadTest, CellReadersConvertBetweenTypes) {
    GLibCsvRead table;
    ASSERT_TRUE(LoadText(table, "7,-2.7,  42abc,1.5e3x,,zz\r\n"));
    EXPECT_EQ(table.GetMaxColumnCount(), 6u);
    EXPECT_EQ(table.GetInt(0, 0), 7);
    EXPECT_FLOAT_EQ(table.GetFloat(0, 0), 7.0f);
    // Conversion to a whole number cuts toward zero: -2.7 gives -2, where rounding down would give
    // -3.
    EXPECT_EQ(table.GetInt(1, 0), -2);
    EXPECT_EQ(table.GetString(1, 0), "-2.700000");
    // Reading a number from text skips leading spaces and stops at the first character that does
    // not fit: "  42abc" gives 42 and "1.5e3x" gives 1500.
    EXPECT_EQ(table.GetInt(2, 0), 42);
    EXPECT_FLOAT_EQ(table.GetFloat(3, 0), 1500.0f);
    EXPECT_EQ(table.GetInt(4, 0), 0);
    EXPECT_EQ(table.GetString(4, 0), "");
    EXPECT_EQ(table.GetInt(5, 0), 0);
    EXPECT_FLOAT_EQ(table.GetFloat(5, 0), 0.0f);
    // Cells and rows that do not exist read as empty.
    for (auto [column, row] : {std::pair{6, 0}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 2}, std::pair{0, 1}}) {
        // Row 1 does exist: the trailing line break made it, with one empty cell. Row 2 is the
        // first one past the end.
        EXPECT_EQ(table.GetCellType(column, row), GLibCsvRead::kEmpty);
        EXPECT_EQ(table.GetString(column, row), "");
        EXPECT_EQ(table.GetInt(column, row), 0);
    }
    EXPECT_EQ(table.GetColumnCount(5), 0u);
}

TEST_F(GLibCsvReadTest, ANumberTooLongToConvertStaysText) {
    const std::string digits(120, '9');
    GLibCsvRead table;
    ASSERT_TRUE(LoadText(table, digits + ",1"));
    EXPECT_EQ(table.GetCellType(0, 0), GLibCsvRead::kText);
    EXPECT_EQ(table.GetString(0, 0), digits);
    EXPECT_EQ(table.GetInt(1, 0), 1);
}

TEST_F(GLibCsvReadTest, ThePackedFormLoadsAsTheSameTable) {
    for (const char* text : {"a,b\r\nc", "1,2.5,\"q\"\"x\"\r\n\r\n\x83\x5c,", "", "x"}) {
        SCOPED_TRACE(text);
        GLibCsvRead parsed;
        ASSERT_TRUE(LoadText(parsed, text));
        GLibCsvRead packed;
        ASSERT_TRUE(packed.Load(MemStreamOf(Packed(parsed)).Get()));
        EXPECT_EQ(ShapeOf(packed), ShapeOf(parsed));
        EXPECT_EQ(packed.GetRowCount(), parsed.GetRowCount());
        EXPECT_EQ(packed.GetCellCount(), parsed.GetCellCount());
        EXPECT_EQ(packed.GetMaxColumnCount(), parsed.GetMaxColumnCount());
    }
}

TEST_F(GLibCsvReadTest, ThePackedFormHasItsHeaderAndOneRowRecordMore) {
    GLibCsvRead table;
    ASSERT_TRUE(LoadText(table, "a\r\nb\r\nc"));
    const std::vector<uint8_t> bytes = Packed(table);
    // The header takes 24 bytes: the tag at 0, then 32-bit little-endian fields for payload size
    // at 4, row records at 8, widest row at 12, cells at 16 and pool size at 20.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("BCS\0", 4));
    EXPECT_EQ(LoadLE32(bytes.data() + 8), 4u);   // row records: three rows and the end
    EXPECT_EQ(LoadLE32(bytes.data() + 12), 1u);  // widest row
    EXPECT_EQ(LoadLE32(bytes.data() + 16), 3u);  // cells
    GLibCsvRead packed;
    ASSERT_TRUE(packed.Load(MemStreamOf(bytes).Get()));
    EXPECT_EQ(packed.GetRowCount(), 3u);
}

// A packed table built from its parts, for damaging them one at a time.
std::vector<uint8_t> PackParts(std::vector<uint32_t> header, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // Four bytes of a three-letter literal take its terminating zero along.
    out.Bytes("BCS", 4);
    for (uint32_t field : header) out.U32(field);
    GLibLZSS codec;
    uint8_t* compressed = nullptr;
    uint32_t size = 0;
    codec.EncodeBounded(payload.data(), &compressed, uint32_t(payload.size()), &size, true);
    out.Bytes(compressed, size);
    delete[] compressed;
    return bytes;
}

TEST_F(GLibCsvReadTest, DamagedPackedTablesFailTheLoad) {
    GLibCsvRead table;
    ASSERT_TRUE(LoadText(table, "a,1\r\nbb"));
    const std::vector<uint8_t> good = Packed(table);
    const uint32_t payloadSize = LoadLE32(good.data() + 4);
    // The payload as written: rows (3 records), cells (3), the sealed pool.
    std::vector<uint8_t> payload(payloadSize);
    // out already points into payload, so the decoder fills the vector itself.
    uint8_t* out = payload.data();
    GLibLZSS codec;
    ASSERT_EQ(codec.DecodeLength(good.data() + 24, uint32_t(good.size() - 24), &out, payloadSize, nullptr, false), kGOk);
    const auto header = [&](uint32_t records, uint32_t columns, uint32_t cells, uint32_t pool) {
        return std::vector<uint32_t>{payloadSize, records, columns, cells, pool};
    };
    const auto withPayload = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> changed = payload;
        StoreLE32(changed.data() + at, value);
        return changed;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // A row record is 8 bytes, cell count then first cell, so three fill offsets 0 to 23 and the
    // cells start at 24, each with its type and then its value. Writing 2 at offset 4 makes row 0
    // span cells 2 and 3 of a table with 3 cells; offset 16 is the count in the end record.
    std::vector<Case> cases = {
        {"the good one loads", PackParts(header(3, 2, 3, LoadLE32(good.data() + 20)), payload)},
        {"payload size 0", PackParts({0, 3, 2, 3, 6}, payload)},
        {"payload larger than it can expand to", PackParts({0x7FFFFFFF, 3, 2, 3, 6}, payload)},
        {"no row records", PackParts(header(0, 2, 3, 6), payload)},
        {"more row records than the payload holds", PackParts(header(0x10000000, 2, 3, 6), payload)},
        {"more cells than the payload holds", PackParts(header(3, 2, 0x10000000, 6), payload)},
        {"pool larger than the sealed pool", PackParts(header(3, 2, 3, 1000), payload)},
        {"a row beyond the cells", PackParts(header(3, 2, 3, 6), withPayload(4, 2))},
        {"a row wider than the widest", PackParts(header(3, 1, 3, 6), payload)},
        {"the end record has cells", PackParts(header(3, 2, 3, 6), withPayload(16, 1))},
        {"a text offset beyond the pool", PackParts(header(3, 2, 3, 6), withPayload(24 + 4, 99))},
        {"an unknown cell type", PackParts(header(3, 2, 3, 6), withPayload(24, 9))},
        {"a sealed pool that is damaged", PackParts(header(3, 2, 3, 6), withPayload(payload.size() - 4, 0xDEADBEEF))},
    };
    // Case 0 is undamaged and has to load; it shows that PackParts builds a valid table, so the
    // other failures come from the damage.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        GLibCsvRead loaded;
        EXPECT_EQ(loaded.Load(MemStreamOf(cases[i].bytes).Get()), i == 0);
        if (i == 0) EXPECT_EQ(ShapeOf(loaded), ShapeOf(table));
        else EXPECT_EQ(loaded.GetRowCount(), 0u);
    }
}

TEST_F(GLibCsvReadTest, ShortDataIsNeverTakenForAPackedTable) {
    // Nine bytes start with the packed tag but are shorter than the 24-byte header, so they are
    // parsed as text.
    std::string bytes("BCS\0,rest", 9);
    GLibCsvRead table;
    ASSERT_TRUE(LoadText(table, bytes));
    EXPECT_EQ(ShapeOf(table), (Shape{{"3:BCS"}}));  // the text ends at its zero byte
}

class GLibCsvReadFileTest : public SecureTest {};

TEST_F(GLibCsvReadFileTest, LoadFileReadsThroughTheStreamManager) {
    TempFolder folder;
    // Makes relative names resolve in the temporary folder. Declared after it, so it is destroyed
    // first.
    platform::WorkingFolder inFolder(folder.Path());
    WriteFileBytes("t.csv", {'a', ',', '1'});
    GLibCsvRead table;
    // The file is written as t.csv, so finding T.CSV shows that letter case is ignored.
    EXPECT_TRUE(table.LoadFile("T.CSV"));
    EXPECT_EQ(table.GetInt(1, 0), 1);
    EXPECT_FALSE(table.LoadFile("missing.csv"));
}

}  // namespace
