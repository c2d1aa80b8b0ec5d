/*
 * Checks a seekable memory stream in its two forms: one that grows in blocks of its own and one
 * wrapped around the caller's memory. The tests write, seek and read back, then compare the
 * returned count, the position and the size. Seeking past the end is allowed in both forms; what
 * differs is whether a later write may extend the stream.
 */
#include "foundation/mem_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GLibMemStream, NewStreamIsEmpty) {
    GLibMemStream stream;
    uint8_t byte;
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Tell(), 0u);
}

TEST(GLibMemStream, GapAfterSeekPastEndReadsAsZeros) {
    GLibMemStream stream;
    const std::vector<uint8_t> head(10, 0xAA);
    const std::vector<uint8_t> tail(5, 0xBB);
    ASSERT_EQ(stream.Write(head.data(), 10), 10u);
    // Seeking alone does not grow the stream; the write does, to 20000 + 5 bytes, and the gap must
    // not show leftover memory.
    stream.Seek(20000);
    ASSERT_EQ(stream.Write(tail.data(), 5), 5u);
    EXPECT_EQ(stream.GetSize(), 20005u);

    std::vector<uint8_t> all(20005);
    stream.Seek(0);
    ASSERT_EQ(stream.Read(all.data(), 20005), 20005u);
    for (size_t i = 0; i < 10; ++i) ASSERT_EQ(all[i], 0xAA);
    for (size_t i = 10; i < 20000; ++i) ASSERT_EQ(all[i], 0) << i;
    for (size_t i = 20000; i < 20005; ++i) ASSERT_EQ(all[i], 0xBB);
}

TEST(GLibMemStream, ReadPastEndChangesNothing) {
    GLibMemStream stream;
    const uint8_t bytes[10] = {};
    stream.Write(bytes, 10);
    stream.Seek(50);
    uint8_t out[4];
    EXPECT_EQ(stream.Read(out, 4), 0u);
    // The position stays at 50 and is not pulled back to the end at 10.
    EXPECT_EQ(stream.Tell(), 50u);
    EXPECT_EQ(stream.GetSize(), 10u);
}

TEST(GLibMemStream, ShortReadAtEnd) {
    GLibMemStream stream;
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    stream.Write(bytes, 6);
    stream.Seek(4);
    uint8_t out[8] = {};
    // Only bytes 4 and 5 remain, so a request for eight returns two and the position stops at the
    // size.
    EXPECT_EQ(stream.Read(out, 8), 2u);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(stream.Tell(), 6u);
}

TEST(GLibMemStream, WriteOnBlockBoundaryMakesNextBlockAndFiftySpares) {
    GLibMemStream stream;
    const std::vector<uint8_t> block(GLibMemStream::kBlockSize, 7);
    stream.Write(block.data(), uint32_t(block.size()));
    EXPECT_TRUE(stream.HasBlock(0));
    // Filling block 0 exactly already makes block 1, though it holds no data yet.
    EXPECT_TRUE(stream.HasBlock(1));
    EXPECT_FALSE(stream.HasBlock(2));
    // Counts slots, not blocks: slot 2 lies inside the list and still has no block.
    EXPECT_EQ(stream.GetBlockListSize(), 51u);
}

TEST(GLibMemStream, CopiesAcrossBlockBoundaries) {
    GLibMemStream stream;
    std::vector<uint8_t> data(3 * GLibMemStream::kBlockSize + 17);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 3);
    // The odd start and length keep both ends of the copy off the block boundaries.
    stream.Seek(100);
    ASSERT_EQ(stream.Write(data.data(), uint32_t(data.size())), data.size());
    std::vector<uint8_t> back(data.size());
    stream.Seek(100);
    ASSERT_EQ(stream.Read(back.data(), uint32_t(back.size())), back.size());
    EXPECT_EQ(back, data);
}

TEST(GLibMemStream, WrappedStreamWritesInPlaceAndNeverGrows) {
    std::vector<uint8_t> memory(100, 0);
    GLibMemStream stream(memory.data(), 100);
    EXPECT_TRUE(stream.IsExternal());
    const std::vector<uint8_t> bytes(20, 0x5A);
    stream.Seek(90);
    // 90 + 20 would pass the end at 100, so the write is cut to the ten bytes that fit.
    EXPECT_EQ(stream.Write(bytes.data(), 20), 10u);
    EXPECT_EQ(stream.GetSize(), 100u);
    for (size_t i = 90; i < 100; ++i) EXPECT_EQ(memory[i], 0x5A);

    stream.Seek(150);
    EXPECT_EQ(stream.Write(bytes.data(), 20), 0u);
    EXPECT_EQ(stream.GetSize(), 100u);
}

TEST(GLibMemStream, WrappedStreamReadsCallerMemoryAcrossBlocks) {
    std::vector<uint8_t> memory(GLibMemStream::kBlockSize * 2 + 5);
    for (size_t i = 0; i < memory.size(); ++i) memory[i] = uint8_t(i);
    GLibMemStream stream(memory.data(), uint32_t(memory.size()));
    // Ten bytes more than the stream holds, so the read must stop at the end of the caller's
    // memory.
    std::vector<uint8_t> back(memory.size() + 10);
    EXPECT_EQ(stream.Read(back.data(), uint32_t(back.size())), memory.size());
    back.resize(memory.size());
    EXPECT_EQ(back, memory);
}

TEST(GLibMemStream, ClearTurnsWrappedStreamIntoGrowingOne) {
    std::vector<uint8_t> memory(16, 1);
    GLibMemStream stream(memory.data(), 16);
    stream.Clear();
    EXPECT_FALSE(stream.IsExternal());
    EXPECT_EQ(stream.GetSize(), 0u);
    const std::vector<uint8_t> bytes(40, 9);
    EXPECT_EQ(stream.Write(bytes.data(), 40), 40u);
    EXPECT_EQ(stream.GetSize(), 40u);
    // The writes after Clear go to the stream's own blocks; the caller's bytes keep their old
    // values.
    EXPECT_EQ(memory, std::vector<uint8_t>(16, 1));
}

TEST(GLibMemStream, WriteWhoseEndOverflowsIsRefused) {
    GLibMemStream stream;
    const uint8_t bytes[8] = {};
    // The end would be 4294967292 + 8, which wraps to 4 in 32 bits; the write is refused whole,
    // with size and position unchanged.
    stream.Seek(UINT32_MAX - 3);
    EXPECT_EQ(stream.Write(bytes, 8), 0u);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.Tell(), UINT32_MAX - 3);
}

}  // namespace
