/*
 * Checks the life of an alpha map: creation, filling from a picture's luminance, and the way to a
 * stream and back. A saved map is a header starting with AMAP, followed by an LZSS body whose
 * packed and plain sizes stand at offsets 12 and 16. SavedMap produces good bytes, and the loading
 * tests use them whole or damage a copy. A failed Load must leave the map it was called on
 * unchanged.
 */
#include "imaging/glib_alpha_map.h"

#include <cstring>

#include "foundation/binary_io.h"
#include "foundation/lzss.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

class GLibAlphaMapTest : public PictureFixture {
protected:
    // A map of w × h whose bytes count up, saved to bytes.
    static std::vector<uint8_t> SavedMap(int32_t width, int32_t height) {
        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        EXPECT_EQ(map->Create(width, height), kGOk);
        // The value wraps at 256 (i = 37 gives 259, stored as 3). As 7 is odd, all 256 values
        // occur before the pattern repeats, so a shifted or lost byte shows up.
        for (int32_t i = 0; i < width * height; ++i) map->GetBits()[i] = uint8_t(i * 7);
        ref_ptr<IGStream> stream(new GLibMemStream);
        EXPECT_EQ(map->Save(stream.Get()), kGOk);
        return StreamBytes(stream.Get());
    }
};

TEST_F(GLibAlphaMapTest, IsCreatedThroughItsClass) {
    ref_ptr<IGAlphaMap> map;
    ASSERT_EQ(CreateInstance<IGAlphaMap>(kClassGLibAlphaMap, map), kGOk);
    EXPECT_EQ(map->GetSize()->width, 0);
    EXPECT_EQ(map->GetBits(), nullptr);
    ASSERT_EQ(map->Create(3, 2), kGOk);
    EXPECT_EQ(map->GetPitch(), 3);
    // A new map is zeroed, and its pitch equals its width, so the 3 × 2 map is six bytes in a row
    // without padding.
    EXPECT_EQ(std::vector<uint8_t>(map->GetBits(), map->GetBits() + 6), std::vector<uint8_t>(6, 0));
    map->GetBits()[4] = 9;
    ASSERT_EQ(map->Clear(), kGOk);
    EXPECT_EQ(map->GetBits()[4], 0);
    ASSERT_EQ(map->ReleaseMap(), kGOk);
    EXPECT_EQ(*map->GetSize(), (GSize{0, 0}));
    EXPECT_EQ(map->GetPitch(), 0);
}

TEST_F(GLibAlphaMapTest, LuminanceFromImagesWithAndWithoutAlpha) {
    // The weights 306, 600 and 117 add up to 1023, not 1024, so white gives 255 * 1023 >> 10 =
    // 254. With alpha the sum is also multiplied by the alpha byte and shifted by 8 more: opaque
    // white gives 253, and red at alpha 0x80 gives 38 instead of 76.
    const struct {
        uint32_t pixel;
        uint8_t withAlpha;
        uint8_t withoutAlpha;
    } cases[] = {
        {0xFFFFFFFFu, 253, 254},  // white, opaque
        {0xFF000000u, 0, 0},      // black
        {0x00FFFFFFu, 0, 254},    // white, fully transparent
        {0x80FF0000u, (306u * 255 * 0x80) >> 18, (306u * 255) >> 10},
        {0xFF00FF00u, (600u * 255 * 255) >> 18, (600u * 255) >> 10},
        {0xFF0000FFu, (117u * 255 * 255) >> 18, (117u * 255) >> 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel);
        // The flag decides whether the fourth byte counts: 0x00FFFFFF reads as 0 in an image with
        // alpha and as 254 in one without.
        for (uint8_t alpha : {uint8_t(1), uint8_t(0)}) {
            ref_ptr<IGBg> image(new GLibBg);
            ASSERT_EQ(image->Create(3, 2, alpha, 0), kGOk);
            ASSERT_EQ(image->Fill(c.pixel, nullptr), kGOk);
            ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
            ASSERT_EQ(map->CreateFromBg(image.Get()), kGOk);
            EXPECT_EQ(*map->GetSize(), (GSize{3, 2}));
            // Index 5 is the last pixel of the 3 × 2 map, so the conversion must have reached the
            // end of the second row.
            EXPECT_EQ(map->GetBits()[5], alpha ? c.withAlpha : c.withoutAlpha);
        }
    }
}

TEST_F(GLibAlphaMapTest, SaveThenLoadGivesTheSameMap) {
    // The empty map is a valid one as well: it saves with a plain size of 0 and loads back as 0 ×
    // 0.
    for (const GSize size : {GSize{1, 1}, GSize{37, 23}, GSize{300, 200}, GSize{0, 0}}) {
        const std::vector<uint8_t> bytes = SavedMap(size.width, size.height);
        ASSERT_GE(bytes.size(), GLibAlphaMap::kHeaderSize);
        EXPECT_EQ(std::memcmp(bytes.data(), "AMAP", 4), 0);
        EXPECT_EQ(bytes[8], 8);
        EXPECT_EQ(LoadLE32(bytes.data() + 12), bytes.size() - GLibAlphaMap::kHeaderSize);
        EXPECT_EQ(LoadLE32(bytes.data() + 16), uint32_t(size.width * size.height));

        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        ref_ptr<IGStream> stream = MemStreamOf(bytes);
        // CanLoad must leave the stream at the header, because Load reads on from the same
        // position without a seek.
        ASSERT_TRUE(map->CanLoad(stream.Get()));
        ASSERT_EQ(map->Load(stream.Get()), kGOk);
        EXPECT_EQ(*map->GetSize(), size);
        for (int32_t i = 0; i < size.width * size.height; ++i) ASSERT_EQ(map->GetBits()[i], uint8_t(i * 7)) << i;
    }
}

TEST_F(GLibAlphaMapTest, CanLoadLooksWithoutMoving) {
    const std::vector<uint8_t> bytes = SavedMap(4, 4);
    // 19 bytes end inside the plain size field, which takes up offsets 16 to 19. The 20 bytes of
    // 'A' are long enough, so there only the magic can be the reason for refusal.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        bool expected;
    } cases[] = {
        {"a map", bytes, true},
        {"shorter than a header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 19), false},
        {"another magic", std::vector<uint8_t>(20, 'A'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ref_ptr<IGStream> stream = MemStreamOf(c.data);
        stream->Seek(0);
        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        EXPECT_EQ(map->CanLoad(stream.Get()), c.expected);
        EXPECT_EQ(stream->Tell(), 0u);
    }
}

TEST_F(GLibAlphaMapTest, DamagedFilesFailAndLeaveTheMapAsItWas) {
    const std::vector<uint8_t> good = SavedMap(16, 8);
    // Overwrites one little-endian field in a copy, so good stays intact for the next case.
    const auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        StoreLE32(bytes.data() + offset, value);
        return bytes;
    };
    // A body that decodes to more bytes than the header says.
    std::vector<uint8_t> longer(good.begin(), good.begin() + GLibAlphaMap::kHeaderSize);
    {
        std::vector<uint8_t> plain(16 * 8 + 40, 1);
        ref_ptr<IGBuffer> packed = LzssEncodeToBuffer(plain.data(), uint32_t(plain.size()));
        // The packed size is set to the true one, so that the only contradiction left is the plain
        // size: the copied header still says 128 while the body decodes to 168 bytes.
        StoreLE32(longer.data() + 12, packed->GetSize());
        longer.insert(longer.end(), packed->GetData(), packed->GetData() + packed->GetSize());
    }
    // Each entry breaks one thing. The size good.size() is too large by just the header, as the
    // body starts after it. With 0xFFFFFFF0 a 32-bit sum of header and body would wrap round to a
    // small number and seem to fit. The other magic differs in its first byte only.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
    } cases[] = {
        {"a short header", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"another magic", patched(0, 0x50414D42)},
        {"a compressed size past the stream", patched(12, uint32_t(good.size()))},
        {"a huge compressed size", patched(12, 0xFFFFFFF0u)},
        {"a plain size the body does not make", patched(16, 16 * 8 + 1)},
        {"a plain size the body cannot make", patched(16, 0xFFFFFFFFu)},
        {"a body cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"a body that makes too much", longer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        // The map starts with its own size and a marked byte. A Load that resized or wrote to it
        // before its last check had passed would be caught below.
        ASSERT_EQ(map->Create(2, 3), kGOk);
        map->GetBits()[1] = 42;
        ref_ptr<IGStream> stream = MemStreamOf(c.data);
        EXPECT_EQ(map->Load(stream.Get()), kGFail);
        EXPECT_EQ(*map->GetSize(), (GSize{2, 3}));
        EXPECT_EQ(map->GetBits()[1], 42);
    }
}

TEST_F(GLibAlphaMapTest, APlainSizeOtherThanTheMapsFillsAtMostTheMap) {
    const std::vector<uint8_t> good = SavedMap(16, 8);
    // Here header and body agree on the plain size, and only width × height = 128 differs, which
    // is no error. Of 168 bytes the last 40 are dropped; with 100 bytes, positions 100 to 127 stay
    // 0.
    for (const uint32_t plainSize : {16u * 8u + 40u, 100u}) {
        SCOPED_TRACE(plainSize);
        std::vector<uint8_t> plain(plainSize);
        // Starting at 1 keeps the data free of zeros (the largest value is 168), so the zeros
        // expected after a short body cannot be mistaken for data.
        for (uint32_t i = 0; i < plainSize; ++i) plain[i] = uint8_t(i + 1);
        ref_ptr<IGBuffer> packed = LzssEncodeToBuffer(plain.data(), plainSize);
        std::vector<uint8_t> bytes(good.begin(), good.begin() + GLibAlphaMap::kHeaderSize);
        StoreLE32(bytes.data() + 12, packed->GetSize());
        StoreLE32(bytes.data() + 16, plainSize);
        bytes.insert(bytes.end(), packed->GetData(), packed->GetData() + packed->GetSize());
        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        ASSERT_EQ(map->Load(MemStreamOf(bytes).Get()), kGOk);
        ASSERT_EQ(*map->GetSize(), (GSize{16, 8}));
        for (uint32_t i = 0; i < 16 * 8; ++i) ASSERT_EQ(map->GetBits()[i], i < plainSize ? uint8_t(i + 1) : 0) << i;
    }
}

TEST_F(GLibAlphaMapTest, SaveRefusesSidesItsFieldsCannotHold) {
    ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
    // Create accepts a side of 0x10000, but Save does not: 0xFFFF is the largest that gets
    // through, the limit of a 16-bit field.
    ASSERT_EQ(map->Create(0x10000, 1), kGOk);
    ref_ptr<IGStream> stream(new GLibMemStream);
    EXPECT_EQ(map->Save(stream.Get()), kGFail);
    // The refusal comes before anything is written, so the stream holds no half header and can be
    // used again for the map that fits.
    EXPECT_EQ(stream->GetSize(), 0u);
    ASSERT_EQ(map->Create(0xFFFF, 2), kGOk);
    EXPECT_EQ(map->Save(stream.Get()), kGOk);
}

}  // namespace
