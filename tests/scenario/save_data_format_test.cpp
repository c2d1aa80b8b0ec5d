/*
 * Checks the save file byte by byte: a header of fixed size, then the info block, the thumbnail
 * and the state block. EncodeSaveData writes all four, and the readers take them from one stream
 * in that order, each going on where the last one stopped. Most tests start from a small good save
 * and change bytes at fixed offsets to see which reader notices. The header reader checks the
 * signature, checksum, application name and sizes, while changes to the raw size or the keys show
 * up only when the state is decoded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "foundation/binary_io.h"
#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "scenario/save_data_format.h"
#include "scenario/save_thumbnail.h"
#include "tests/scenario/save_fixture.h"

namespace {

using SaveFormatTest = SaveTest;

// A small save of the given parts, made by the writer itself.
std::vector<uint8_t> MakeSave(const SaveThumbnail& thumbnail = {}) {
    ref_ptr<IGCDBNode> info(new GLibCDBNode());
    EXPECT_EQ(info->GetStringData("page/text/text")->SetString("preview"), kGOk);
    ref_ptr<IGCDBNode> state(new GLibCDBNode());
    EXPECT_EQ(state->GetLongData("page/exec_ptr/lineno")->SetValue(20), kGOk);
    EXPECT_EQ(state->GetStringData("sequence/0/label")->SetString("start"), kGOk);
    std::vector<uint8_t> bytes;
    // EXPECT is used throughout, since the ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_EQ(EncodeSaveData("app", "title", info.Get(), thumbnail, state.Get(), bytes), kGOk);
    return bytes;
}

TEST(SaveHeaderTest, LayoutAndChecksumAreThoseOfTheFormat) {
    const SaveDataHeader header = SaveDataHeader::Make("game", "slot 1");
    uint8_t bytes[kSaveHeaderSize];
    header.Encode(bytes);
    // The signature takes 20 bytes, then come two text fields of 256 bytes each, at 20 and 276,
    // and the checksum at 532. The lengths 5 and 7 include the zero after each text.
    EXPECT_EQ(std::memcmp(bytes, "SAVEDATA_Ver_2.00 \r\n", 20), 0);
    EXPECT_EQ(std::memcmp(bytes + 20, "game", 5), 0);
    EXPECT_EQ(std::memcmp(bytes + 276, "slot 1", 7), 0);
    EXPECT_EQ(LoadLE32(bytes + 532), SaveHeaderChecksum(bytes));

    uint32_t expected = 0;
    // The sum is worked out here on its own: each byte times its position, wrapping at 32 bits.
    for (uint32_t j = 0; j < 532; ++j) expected += j * bytes[j];
    EXPECT_EQ(SaveHeaderChecksum(bytes), expected);

    // Byte 0 is weighted 0; any other covered byte changes the sum.
    uint8_t changed[kSaveHeaderSize];
    std::memcpy(changed, bytes, kSaveHeaderSize);
    changed[0] ^= 0xFF;
    EXPECT_EQ(SaveHeaderChecksum(changed), expected);
    for (uint32_t j : {1u, 20u, 275u, 300u, 531u}) {
        std::memcpy(changed, bytes, kSaveHeaderSize);
        // Flipping the lowest bit at position j moves the sum by j up or down, so byte 300 changes
        // it by 300.
        changed[j] ^= 0x01;
        EXPECT_NE(SaveHeaderChecksum(changed), expected) << j;
    }
}

// A title of 256 bytes or more fills its field with no zero at the end, so reading it back has to
// stop at the field's size and not run on into the checksum.
TEST(SaveHeaderTest, LongTitleIsCutTo256BytesWithoutTerminator) {
    const SaveDataHeader header = SaveDataHeader::Make("a", std::string(300, 'x'));
    uint8_t bytes[kSaveHeaderSize];
    header.Encode(bytes);
    for (uint32_t i = 276; i < 532; ++i) ASSERT_EQ(bytes[i], 'x') << i;
    EXPECT_EQ(LoadLE32(bytes + 532), header.checksum);
    EXPECT_EQ(SaveDataHeader::Decode(bytes).Title(), std::string(256, 'x'));
}

TEST(SaveThumbnailTest, SizeFollowsTheSettings) {
    const struct {
        int32_t w, h, cx, cy, outCx, outCy;
    } cases[] = {
        {800, 600, 128, 0, 128, 96}, {800, 600, 0, 0, 800, 600}, {800, 600, 128, 96, 128, 96}, {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t cx = -1;
        int32_t cy = -1;
        ThumbnailSize(c.w, c.h, c.cx, c.cy, cx, cy);
        EXPECT_EQ(cx, c.outCx) << c.w << "x" << c.h;
        EXPECT_EQ(cy, c.outCy) << c.w << "x" << c.h;
    }
}

TEST(SaveThumbnailTest, ReductionAveragesTheCoveredPixels) {
    SaveThumbnail source;
    source.width = 4;
    source.height = 2;
    // Two rows of four grey pixels; each half of the picture becomes one pixel.
    const uint8_t values[8] = {0, 20, 100, 100, 20, 40, 200, 200};
    for (uint8_t v : values)
        for (int c = 0; c < 4; ++c) source.pixels.push_back(v);
    const SaveThumbnail reduced = ScaleThumbnail(source, 2, 1);
    ASSERT_EQ(reduced.pixels.size(), 8u);
    // The left half covers 0, 20, 20 and 40, which average to 20; the right half gives 600 / 4 =
    // 150. A pixel has four bytes, so the second one starts at index 4.
    EXPECT_EQ(reduced.pixels[0], (0 + 20 + 20 + 40) / 4);
    EXPECT_EQ(reduced.pixels[4], (100 + 100 + 200 + 200) / 4);
}

TEST_F(SaveFormatTest, ReadersGiveBackWhatWasWritten) {
    SaveThumbnail thumbnail;
    thumbnail.width = 3;
    thumbnail.height = 2;
    // 3 by 2 pixels of four bytes make 24, and each byte gets a different value so that shifted or
    // swapped data would show.
    for (int i = 0; i < 24; ++i) thumbnail.pixels.push_back(uint8_t(i * 7));
    const std::vector<uint8_t> bytes = MakeSave(thumbnail);
    ref_ptr<IGStream> stream = StreamOf(bytes);

    SaveDataHeader header;
    ASSERT_EQ(ReadSaveHeader(stream.Get(), "app", header), kGOk);
    EXPECT_EQ(header.Title(), "title");
    EXPECT_EQ(header.thumbnailWidth, 3u);
    EXPECT_EQ(bytes.size(), kSaveHeaderSize + header.infoSize + 24 + header.storedStateSize);
    // The false argument asks for the block's content; true skips over it, as a later test does.
    ref_ptr<IGCDBNode> info = ReadSaveInfoBlock(stream.Get(), header, false);
    ASSERT_TRUE(info);
    EXPECT_EQ(FindCDBString(info.Get(), "page/text/text"), "preview");
    SaveThumbnail read;
    ASSERT_TRUE(ReadSaveThumbnailBlock(stream.Get(), header, false, read));
    EXPECT_EQ(read.pixels, thumbnail.pixels);
    ref_ptr<IGCDBNode> state = ReadSaveStateBlock(stream.Get(), header);
    ASSERT_TRUE(state);
    EXPECT_EQ(FindCDBLong(state.Get(), "page/exec_ptr/lineno"), 20);
    // The position at the end shows that the three blocks after the header were read completely,
    // with no bytes left over.
    EXPECT_EQ(stream->Tell(), bytes.size());
}

// Each save gets new keys, so equal states give different stored blocks of equal size.
TEST_F(SaveFormatTest, TwoSavesOfOneStateDifferOnlyInKeysAndBlock) {
    const std::vector<uint8_t> a = MakeSave();
    const std::vector<uint8_t> b = MakeSave();
    ASSERT_EQ(a.size(), b.size());
    const SaveDataHeader ha = SaveDataHeader::Decode(a.data());
    const SaveDataHeader hb = SaveDataHeader::Decode(b.data());
    EXPECT_EQ(ha.rawStateSize, hb.rawStateSize);
    EXPECT_EQ(ha.storedStateSize, hb.storedStateSize);
    EXPECT_NE(ha.keys, hb.keys);
    EXPECT_NE(std::vector<uint8_t>(a.end() - ha.storedStateSize, a.end()),
              std::vector<uint8_t>(b.end() - hb.storedStateSize, b.end()));
}

TEST_F(SaveFormatTest, DamagedHeadersAreRejected) {
    const std::vector<uint8_t> good = MakeSave();
    // Works on a copy, so each case holds its own damage and nothing from the other cases.
    const auto patch = [&](std::function<void(std::vector<uint8_t>&)> change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Needed for a change inside the first 532 bytes: without it the checksum would refuse the
    // save before the application name could.
    const auto refreshChecksum = [](std::vector<uint8_t>& bytes) {
        StoreLE32(bytes.data() + 532, SaveHeaderChecksum(bytes.data()));
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 619)},
        {"signature", patch([](auto& b) { b[17] = '!'; })},
        {"checksum", patch([](auto& b) { b[300] ^= 1; })},
        {"other application", patch([&](auto& b) {
             b[20] = 'x';
             refreshChecksum(b);
         })},
        {"info size beyond the file", patch([](auto& b) { StoreLE32(b.data() + 608, 0x7FFFFFFF); })},
        {"thumbnail size overflows", patch([](auto& b) {
             // 2^30 by 2^30 pixels of four bytes make 2^62, which is 0 in 32 bits, so a product of
             // that width would look like an empty thumbnail. These fields lie behind the
             // checksummed part, so the sum stays valid.
             StoreLE32(b.data() + 612, 0x40000000);
             StoreLE32(b.data() + 616, 0x40000000);
         })},
        {"state size beyond the file", patch([](auto& b) { StoreLE32(b.data() + 540, 0xFFFFFFF0); })},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    };
    for (const auto& c : cases) {
        SaveDataHeader header;
        EXPECT_EQ(ReadSaveHeader(StreamOf(c.bytes).Get(), "app", header), kGFail) << c.what;
    }
    SaveDataHeader header;
    // The unchanged save is accepted, so each refusal above comes from its own change.
    EXPECT_EQ(ReadSaveHeader(StreamOf(good).Get(), "app", header), kGOk);
}

TEST_F(SaveFormatTest, TheInfoBlockIsTheImageOfTheDirectorsNodeAlone) {
    // So saves that other writers of the format make read alike.
    ref_ptr<IGCDBNode> info(new GLibCDBNode());
    ASSERT_EQ(info->GetStringData("page/text/text")->SetString("preview"), kGOk);
    ref_ptr<IGBuffer> expected;
    const uint32_t length = info->SaveToBuffer(expected);
    ref_ptr<IGCDBNode> state(new GLibCDBNode());
    ASSERT_EQ(state->GetLongData("page/exec_ptr/lineno")->SetValue(20), kGOk);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(EncodeSaveData("app", "title", info.Get(), {}, state.Get(), bytes), kGOk);
    const SaveDataHeader header = SaveDataHeader::Decode(bytes.data());
    // The lengths must agree before the bytes are compared, or the comparison could run past the
    // block.
    ASSERT_EQ(header.infoSize, length);
    EXPECT_EQ(std::memcmp(bytes.data() + kSaveHeaderSize, expected->GetData(), length), 0);
    // Encoding must leave the caller's node as it was.
    EXPECT_EQ(FindCDBString(info.Get(), "page/text/text"), "preview");
}

TEST_F(SaveFormatTest, AStateBlockThatDoesNotDecodeGivesNothing) {
    const std::vector<uint8_t> good = MakeSave();
    // The blocks follow each other in the stream, so the info and the thumbnail are skipped to
    // reach the state. The header must still read well each time, which leaves the state block as
    // the only place where a case can fail.
    const auto stateOf = [](const std::vector<uint8_t>& bytes) {
        ref_ptr<IGStream> stream = StreamOf(bytes);
        SaveDataHeader header;
        EXPECT_EQ(ReadSaveHeader(stream.Get(), "app", header), kGOk);
        ReadSaveInfoBlock(stream.Get(), header, true);
        SaveThumbnail skipped;
        EXPECT_TRUE(ReadSaveThumbnailBlock(stream.Get(), header, true, skipped));
        return ReadSaveStateBlock(stream.Get(), header);
    };
    // The good save has to decode first, or the failures below would prove nothing.
    ASSERT_TRUE(stateOf(good));
    // The sizes and keys lie outside the header's checksum.
    const struct {
        const char* what;
        size_t at;
    } cases[] = {{"raw size", kSaveRawSizeOffset},
                 {"first key", kSaveKeysOffset},
                 {"last key", kSaveKeysOffset + 4 * kSecureKeySize - 1}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        // One flipped bit is enough. The last offset is the final byte of four keys in a row, so
        // both ends of the key area are covered.
        bytes[c.at] ^= 0x10;
        EXPECT_FALSE(stateOf(bytes)) << c.what;
    }
}

}  // namespace
