/*
 * Pins the byte-level contract of ByteReader and ByteWriter: 32-bit fields are little-endian, and
 * a read that does not fit fails without moving the position.
 */
#include "foundation/binary_io.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteReader, ReadsLittleEndianFieldsAndStaysFailed) {
    const uint8_t data[] = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xAA};
    ByteReader reader(data, sizeof data);
    uint32_t u = 0;
    int32_t i = 0;
    ASSERT_TRUE(reader.ReadU32(u));
    EXPECT_EQ(u, 0x12345678u);
    ASSERT_TRUE(reader.ReadI32(i));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(reader.Remaining(), 1u);
    // One byte is left and four are needed, so the position stays at 8.
    EXPECT_FALSE(reader.ReadU32(u));
    EXPECT_TRUE(reader.Failed());
    const uint8_t* bytes = nullptr;
    EXPECT_FALSE(reader.ReadBytes(1, bytes));  // a failed reader stays failed
    EXPECT_EQ(reader.Position(), 8u);
}

TEST(ByteReader, HugeCountsNeverReadPastTheEnd) {
    const uint8_t data[4] = {};
    ByteReader reader(data, sizeof data);
    const uint8_t* bytes = nullptr;
    EXPECT_FALSE(reader.ReadBytes(SIZE_MAX, bytes));
    EXPECT_EQ(bytes, nullptr);
}

TEST(ByteWriter, WritesAndPatchesLittleEndianFields) {
    std::vector<uint8_t> out;
    ByteWriter writer(out);
    writer.U32(0);
    writer.I32(-1);
    writer.Bytes("ab", 2);
    // Overwrites the placeholder at offset 0 and appends nothing, so the output stays ten bytes
    // long.
    writer.PatchU32(0, 0x01020304);
    EXPECT_EQ(out, (std::vector<uint8_t>{4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}));
}

}  // namespace
