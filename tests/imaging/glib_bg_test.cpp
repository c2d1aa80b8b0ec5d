/*
 * Checks the picture class that holds 32-bit pixels in ordinary or DIB storage, along with its
 * named attachments. Create, Resize and CopyFrom may replace the storage, and the tests pin down
 * when the pixels, the alpha flag and the storage kind survive. Fill is checked for its clipping.
 * Attachments are kept sorted by name, and one named "info" also builds the information node,
 * which from then on lives apart from the attachment list.
 */
#include "imaging/glib_bg.h"

#include <cstring>

#include <gtest/gtest.h>

#include "foundation/create_instance.h"
#include "imaging_test_support.h"

using namespace imaging_test;

namespace {

class GLibBgTest : public ManagerFixture {};

ref_ptr<IGBuffer> BufferOf(const std::string& bytes) {
    return NewBufferWith(bytes.data(), uint32_t(bytes.size()));
}

std::string BytesOf(IGBuffer* buffer) {
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

TEST_F(GLibBgTest, CreatedByClassGuid) {
    ref_ptr<IGBg> image;
    ASSERT_EQ(CreateInstance(kClassGLibBg, image), kGOk);
    // Starting at -1 shows that GetSize really writes the zeros.
    int32_t w = -1, h = -1;
    ASSERT_EQ(image->GetSize(&w, &h), kGOk);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(image->GetBits(), nullptr);
    EXPECT_EQ(image->GetUserData(), -1);
    EXPECT_EQ(image->HasAlpha(), 0);
    EXPECT_EQ(image->GetInfo(), nullptr);
}

TEST_F(GLibBgTest, CreateRejectsSizesBelowOne) {
    // The picture has pixels before the bad Create, so the checks below show that a refused size
    // also drops the old content. Fill then fails, as there is nothing to draw into.
    auto image = MakeImage(3, 3, 0);
    EXPECT_EQ(image->Create(0, 10, 0, 0), kGBgBadSize);
    EXPECT_EQ(image->Create(10, -1, 0, 1), kGBgBadSize);
    int32_t w = -1, h = -1;
    ASSERT_EQ(image->GetSize(&w, &h), kGOk);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(image->GetBits(), nullptr);
    EXPECT_EQ(*image->GetRect(), (GRect{0, 0, 0, 0}));
    EXPECT_EQ(image->Fill(1, nullptr), kGFail);
}

TEST_F(GLibBgTest, StorageLayout) {
    for (uint8_t dib : {0, 1}) {
        auto image = MakeImage(5, 3, 1, dib);
        EXPECT_EQ(image->GetPitch(), 20);
        EXPECT_EQ(*image->GetRect(), (GRect{0, 0, 5, 3}));
        EXPECT_EQ(*image->GetBufferSize(), (GSize{5, 3}));
        EXPECT_EQ(image->HasAlpha(), 1);
        EXPECT_EQ(image->IsDib(), dib != 0);
        const uintptr_t address = reinterpret_cast<uintptr_t>(image->GetBits());
        EXPECT_EQ(address % (dib ? 4096 : 8), 0u);
        for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(image->GetLines()[y], image->GetBits() + 5 * y);
        for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(image->GetBits()[i], 0u);
    }
}

TEST_F(GLibBgTest, SetAlphaRewritesTheFourthByte) {
    auto image = MakeImage(2, 2, 1);
    ASSERT_EQ(image->SetAlpha(0), kGOk);
    // Turning alpha on sets the fourth byte to 0xFF, so a zeroed picture becomes opaque black.
    // Turning it off clears that byte, as 0x12345678 to 0x00345678 shows below.
    ASSERT_EQ(image->SetAlpha(1), kGOk);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(image->GetBits()[i], 0xFF000000u);
    ASSERT_EQ(image->Fill(0x12345678u, nullptr), kGOk);
    ASSERT_EQ(image->SetAlpha(2), kGOk);  // any value but 1 is opaque
    EXPECT_EQ(image->GetBits()[0], 0x00345678u);
    // HasAlpha returns the value that was set, not a yes or no. Testing it for non-zero would take
    // this opaque picture for one with alpha.
    EXPECT_EQ(image->HasAlpha(), 2);
    ASSERT_TRUE(GSucceeded(image->SetAlpha(0)));  // opaque to opaque: pixels untouched
    EXPECT_EQ(image->GetBits()[0], 0x00345678u);
}

TEST_F(GLibBgTest, ResizeKeepsPixelsOnlyAtTheSameSize) {
    auto image = MakeImage(3, 2, 1, 1);
    ASSERT_EQ(image->Fill(0x55u, nullptr), kGOk);
    EXPECT_EQ(image->Resize(3, 2), kGOk);
    EXPECT_EQ(image->GetBits()[5], 0x55u);
    // A new size gives zeroed storage even when it is larger, so nothing is carried over from the
    // old pixels. The alpha flag and the DIB storage are kept.
    EXPECT_EQ(image->Resize(4, 2), kGOk);
    EXPECT_EQ(image->GetBits()[5], 0u);
    EXPECT_EQ(image->HasAlpha(), 1);
    EXPECT_TRUE(image->IsDib());
}

TEST_F(GLibBgTest, FillRectangle) {
    auto image = MakeImage(4, 3, 0);
    const GRect rect{1, 1, 3, 3};
    EXPECT_EQ(image->Fill(7, &rect), kGOk);
    // Right and bottom are exclusive: the rectangle from 1 to 3 covers columns and rows 1 and 2,
    // which are indices 5, 6, 9 and 10 at a width of 4.
    const std::vector<uint32_t> expected{0, 0, 0, 0, 0, 7, 7, 0, 0, 7, 7, 0};
    EXPECT_EQ(std::vector<uint32_t>(image->GetBits(), image->GetBits() + 12), expected);
    // The top lies below the bottom, so the rectangle is empty: Fill reports success and draws
    // nothing.
    const GRect upsideDown{0, 2, 4, 1};
    ASSERT_EQ(image->Fill(9, &upsideDown), kGOk);
    EXPECT_EQ(std::vector<uint32_t>(image->GetBits(), image->GetBits() + 12), expected);
    const GRect outside{-5, -5, 50, 1};  // cut to the image
    ASSERT_EQ(image->Fill(3, &outside), kGOk);
    // The cut rectangle is {0, 0, 4, 1}. Index 3 is its last pixel, and index 4 already belongs to
    // the next row.
    EXPECT_EQ(image->GetBits()[3], 3u);
    EXPECT_EQ(image->GetBits()[4], 0u);
}

TEST_F(GLibBgTest, CopyFromKeepsDibOnlyAtEqualSize) {
    auto source = MakeImage(3, 3, 1);
    ASSERT_EQ(source->Fill(0x80112233u, nullptr), kGOk);
    auto same = MakeImage(3, 3, 0, 1);
    ASSERT_EQ(same->CopyFrom(source.Get()), kGOk);
    EXPECT_TRUE(same->IsDib());
    EXPECT_EQ(same->HasAlpha(), 1);
    EXPECT_EQ(same->GetBits()[8], 0x80112233u);
    auto other = MakeImage(2, 2, 0, 1);
    // The sizes differ, so the target gets new storage, which is no longer a DIB. Code that relies
    // on DIB storage must check IsDib again after a copy.
    ASSERT_EQ(other->CopyFrom(source.Get()), kGOk);
    EXPECT_FALSE(other->IsDib());
    EXPECT_EQ(*other->GetRect(), (GRect{0, 0, 3, 3}));
    EXPECT_EQ(other->GetBits()[8], 0x80112233u);
    ref_ptr<GLibBg> empty(new GLibBg);
    // Copying an empty picture succeeds and takes away the target's pixels.
    EXPECT_EQ(other->CopyFrom(empty.Get()), kGOk);
    EXPECT_EQ(other->GetBits(), nullptr);
}

TEST_F(GLibBgTest, ReleaseKeepsTheAllocatedSize) {
    auto image = MakeImage(6, 4, 0);
    image->ReleaseDib();
    // The buffer size still reads 6 × 4 although the pixels are gone, so it must not be used to
    // tell whether there is something to draw on. GetSize and GetBits do tell.
    EXPECT_EQ(*image->GetBufferSize(), (GSize{6, 4}));
    int32_t w = -1, h = -1;
    ASSERT_EQ(image->GetSize(&w, &h), kGOk);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(image->GetBits(), nullptr);
}

TEST_F(GLibBgTest, UserData) {
    auto image = MakeImage(1, 1, 0);
    image->SetUserData(42);
    EXPECT_EQ(image->GetUserData(), 42);
}

TEST_F(GLibBgTest, AttachmentsInByteOrder) {
    auto image = MakeImage(1, 1, 0);
    ASSERT_EQ(image->SetAttachment("info", BufferOf("x").Get()), kGOk);
    ASSERT_EQ(image->SetAttachment("Info", BufferOf("upper").Get()), kGOk);
    // Names compare as unsigned bytes: 'I' (0x49), 'i' (0x69), then 0xE0. With signed characters
    // 0xE0 would be negative and come first.
    ASSERT_EQ(image->SetAttachment("\xE0", BufferOf("high byte").Get()), kGOk);
    int32_t count = 0;
    ASSERT_EQ(image->GetAttachmentCount(&count), kGOk);
    EXPECT_EQ(count, 3);
    const char* order[] = {"Info", "info", "\xE0"};
    for (int32_t i = 0; i < 3; ++i) {
        IGBuffer* name = nullptr;
        IGBuffer* data = nullptr;
        ASSERT_EQ(image->GetAttachment(i, &name, &data), kGOk);
        // The name buffer includes its closing zero ("info" takes 5 bytes), which is what lets the
        // next line read it as a C string.
        EXPECT_EQ(name->GetSize(), std::strlen(order[i]) + 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(name->GetData()), order[i]);
        // GetAttachment hands out references that the caller has to release, for the name as well
        // as the data.
        name->Release();
        data->Release();
    }
    IGBuffer* name = nullptr;
    IGBuffer* data = nullptr;
    EXPECT_EQ(image->GetAttachment(3, &name, &data), kGFail);
    EXPECT_EQ(image->GetAttachment(-1, &name, &data), kGFail);
}

TEST_F(GLibBgTest, FindAttachmentHandsOutACopy) {
    auto image = MakeImage(1, 1, 0);
    ref_ptr<IGBuffer> original = BufferOf("payload");
    ASSERT_EQ(image->SetAttachment("data", original.Get()), kGOk);
    IGBuffer* copy = nullptr;
    ASSERT_EQ(image->FindAttachment("data", &copy), kGOk);
    EXPECT_NE(copy, original.Get());
    EXPECT_EQ(BytesOf(copy), "payload");
    copy->Release();
    // Names are case-sensitive here too.
    EXPECT_EQ(image->FindAttachment("Data", &copy), kGFail);
    ASSERT_EQ(image->SetAttachment("empty", nullptr), kGOk);  // the name stays, without data
    int32_t count = 0;
    ASSERT_EQ(image->GetAttachmentCount(&count), kGOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(image->FindAttachment("empty", &copy), kGFail);
}

TEST_F(GLibBgTest, InfoAttachmentBuildsTheInfoNode) {
    ref_ptr<IGCDBNode> tree = NewCDBNode();
    ASSERT_EQ(tree->GetLongData("PgxInfo/width")->SetValue(640), kGOk);
    // Despite its name this is the buffer with the tree's saved bytes; the picture is image, two
    // lines down.
    ref_ptr<IGBuffer> image_;
    tree->SaveToBuffer(image_);
    auto image = MakeImage(1, 1, 0);
    ASSERT_EQ(image->SetAttachment("info", image_.Get()), kGOk);
    ASSERT_NE(image->GetInfo(), nullptr);
    EXPECT_EQ(image->GetInfo()->GetLongData("PgxInfo/width")->GetValue(), 640);
    ASSERT_EQ(image->ClearAttachments(), kGOk);
    int32_t count = -1;
    ASSERT_EQ(image->GetAttachmentCount(&count), kGOk);
    EXPECT_EQ(count, 0);
    // Clearing the attachments empties the list but keeps the node that was built from one of
    // them.
    EXPECT_NE(image->GetInfo(), nullptr);
    // "info" must be the whole name.
    auto other = MakeImage(1, 1, 0);
    ASSERT_EQ(other->SetAttachment("infos", image_.Get()), kGOk);
    EXPECT_EQ(other->GetInfo(), nullptr);
}

TEST_F(GLibBgTest, BrokenInfoAttachmentLeavesAnEmptyNode) {
    auto image = MakeImage(1, 1, 0);
    // Storing the attachment succeeds even though its bytes cannot be read as a tree. A node from
    // GetInfo is therefore no proof of usable data, and callers have to look for the entries they
    // need.
    ASSERT_EQ(image->SetAttachment("info", BufferOf("not a database").Get()), kGOk);
    ASSERT_NE(image->GetInfo(), nullptr);
    EXPECT_EQ(image->GetInfo()->GetNode("PgxInfo"), nullptr);
}

}  // namespace
