/*
 * Exercises the value items of the CDB tree on their own: arrays that grow on demand, their index
 * limits, the binary item's buffer handling and the factory MakeCDBData. Failed reads are expected
 * to give a defined result, such as 0, an empty string or a null pointer.
 */
#include "foundation/cdb_data_items.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation_fixture.h"

namespace {

using CDBDataTest = FoundationTest;

TEST_F(CDBDataTest, ArraysGrowWhenSetOrReadPastTheirEnd) {
    GLibCDBDataLongArray numbers;
    // The value comes first and the index second: this stores 4 at index 0.
    ASSERT_EQ(numbers.SetAt(4, 0), kGOk);
    ASSERT_EQ(numbers.SetAt(5, 1), kGOk);
    // Reading index 5 grows the array from two elements to six, so GetAt can change the item.
    EXPECT_EQ(numbers.GetAt(5), 0);
    EXPECT_EQ(numbers.GetCount(), 6u);
    EXPECT_EQ(numbers.GetAt(1), 5);

    GLibCDBDataStringArray texts;
    EXPECT_EQ(texts.SetAt("c", 2), kGOk);
    EXPECT_EQ(texts.GetCount(), 3u);
    EXPECT_STREQ(texts.GetAt(0), "");
    EXPECT_STREQ(texts.GetAt(2), "c");
}

TEST_F(CDBDataTest, IndexesOutsideTheBoundAreRefusedWithoutGrowing) {
    GLibCDBDataLongArray numbers;
    GLibCDBDataStringArray texts;
    // kCDBMaxArrayCount is a count, so as an index it is already one too far.
    for (int32_t index : {-1, kCDBMaxArrayCount, INT32_MAX}) {
        EXPECT_EQ(numbers.SetAt(1, index), kGFail);
        EXPECT_EQ(numbers.GetAt(index), 0);
        EXPECT_EQ(texts.SetAt("x", index), kGFail);
        EXPECT_STREQ(texts.GetAt(index), "");
    }
    EXPECT_EQ(numbers.GetCount(), 0u);
    EXPECT_EQ(texts.GetCount(), 0u);
}

TEST_F(CDBDataTest, BinaryItemHoldsCopiesOrSharedBuffers) {
    GLibCDBDataBinary item;
    ref_ptr<IGBuffer> out;
    // Junk values, so that the reset to null and 0 on failure shows.
    const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
    uint32_t size = 9;
    EXPECT_EQ(item.GetBuffer(out), kGFail);
    EXPECT_FALSE(out.IsValid());
    EXPECT_EQ(item.GetBytes(&data, &size), kGFail);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(item.GetData(), nullptr);

    ASSERT_EQ(item.SetBytes("abc", 3), kGOk);
    ASSERT_EQ(item.GetBytes(&data, &size), kGOk);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);

    ref_ptr<IGBuffer> shared = NewBufferWith("xy", 2);
    ASSERT_EQ(item.SetBuffer(shared.Get()), kGOk);
    ASSERT_EQ(item.GetBuffer(out), kGOk);
    // The same pointer comes back: SetBuffer shares the buffer and does not copy its bytes.
    EXPECT_EQ(out.Get(), shared.Get());
    EXPECT_EQ(item.GetSize(), 2u);
    ASSERT_EQ(item.SetBuffer(nullptr), kGOk);
    EXPECT_EQ(item.GetSize(), 0u);
    EXPECT_EQ(item.GetBuffer(out), kGFail);
}

TEST_F(CDBDataTest, MadeItemsReportTheirTypes) {
    for (int32_t type : {kCDBLong, kCDBLongArray, kCDBString, kCDBStringArray, kCDBBinary}) {
        ref_ptr<IGCDBData> item = MakeCDBData(type);
        ASSERT_TRUE(item.IsValid());
        EXPECT_EQ(item->GetType(), type);
    }
    EXPECT_FALSE(MakeCDBData(0).IsValid());
    EXPECT_FALSE(MakeCDBData(3).IsValid());
}

}  // namespace
