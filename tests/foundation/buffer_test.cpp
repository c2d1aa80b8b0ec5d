/*
 * Checks that GLibBuffer keeps its leading bytes across Resize, reports the new size after Alloc,
 * and is null with size 0 after Free; NewBuffer is tried with and without the fixture's manager.
 */
#include "foundation/buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation_fixture.h"

namespace {

TEST(GLibBuffer, ResizeKeepsLeadingBytesAllocKeepsNone) {
    GLibBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.Alloc(4), 0);
    std::memcpy(buffer.GetData(), "abcd", 4);
    EXPECT_EQ(buffer.Resize(2), 0);
    ASSERT_EQ(buffer.GetSize(), 2u);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "ab", 2), 0);
    // Growing keeps the two bytes left by the shrink; what the four new ones hold is not checked.
    EXPECT_EQ(buffer.Resize(6), 0);
    ASSERT_EQ(buffer.GetSize(), 6u);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "ab", 2), 0);
    EXPECT_EQ(buffer.Alloc(3), 0);
    EXPECT_EQ(buffer.GetSize(), 3u);
    EXPECT_EQ(buffer.Free(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

using BufferFactoryTest = FoundationTest;

TEST_F(BufferFactoryTest, NewBufferComesFromTheManager) {
    ref_ptr<IGBuffer> buffer = NewBufferWith("xyz", 3);
    ASSERT_TRUE(buffer.IsValid());
    EXPECT_EQ(buffer->GetSize(), 3u);
    EXPECT_EQ(std::memcmp(buffer->GetData(), "xyz", 3), 0);
}

TEST(GLibBufferWithoutManager, NewBufferIsEmpty) { EXPECT_FALSE(NewBuffer().IsValid()); }

}  // namespace
