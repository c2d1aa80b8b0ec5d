/*
 * Writes pictures to memory streams in the PGX format, checks the bytes and reads them back.
 * Reading takes three steps in a fixed order: the header gives the size, the body gives the
 * information buffer and the packed pixels, and the decoder fills a buffer sized from the header.
 * The damage test starts from one good file and alters copies of it, so each case differs from a
 * readable file in a known way.
 */
#include "modules/loader/pgx_format.h"

#include <zstd.h>

#include <cstring>

#include "foundation/binary_io.h"
#include "imaging/picture_status.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

class PgxFormatTest : public PictureFixture {
protected:
    // Uses EXPECT because a function that returns a value cannot contain ASSERT; after a failed
    // write the caller still gets whatever the stream holds.
    static std::vector<uint8_t> Written(IGBg* image, IGCDBNode* info) {
        ref_ptr<IGStream> stream(new GLibMemStream);
        EXPECT_EQ(WritePgx(stream.Get(), image, info), kGOk);
        return StreamBytes(stream.Get());
    }

    // Reads header and body; the pixels and information buffer land in the outputs.
    [[nodiscard]] static GResult Read(const std::vector<uint8_t>& bytes, PgxHeader& header, std::vector<uint32_t>& pixels,
                        ref_ptr<IGBuffer>& info) {
        ref_ptr<IGStream> stream = MemStreamOf(bytes);
        const GResult result = ReadPgxHeader(stream.Get(), header);
        if (GFailed(result)) return result;
        PgxBody body;
        const GResult checked = ReadPgxBody(stream.Get(), header, body);
        // Handed over before the status is looked at, so the caller receives what the body held
        // even when reading it failed.
        info = body.info;
        if (GFailed(checked)) return checked;
        pixels.assign(size_t(header.width) * size_t(header.height), 0);
        return DecodePgxPixels(header, body, pixels.data());
    }
};

TEST_F(PgxFormatTest, WrittenPicturesReadBackWithTheirInformation) {
    ref_ptr<IGBg> image = PositionImage(33, 17, 1, 0x80);
    ref_ptr<IGCDBNode> info = NewCDBNode();
    SetPattern(info.Get(), 11, 17, 3);
    AddLayerEntry(info.Get(), "%zoom", 0, {2, 2, 9, 15}, "false;true");
    const std::vector<uint8_t> bytes = Written(image.Get(), info.Get());

    ASSERT_GE(bytes.size(), pgx::kHeaderSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "BPGX", 4), 0);
    // The version is stored low byte first; byte 6 is the alpha flag.
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 1);
    EXPECT_EQ(bytes[6], 1);
    EXPECT_EQ(LoadLE32(bytes.data() + 8), 33u);
    EXPECT_EQ(LoadLE32(bytes.data() + 12), 17u);
    // Offsets 16 and 20 hold the sizes of the information and pixel blocks, which together with
    // the header account for the whole file.
    EXPECT_EQ(pgx::kHeaderSize + LoadLE32(bytes.data() + 16) + LoadLE32(bytes.data() + 20), bytes.size());

    PgxHeader header;
    std::vector<uint32_t> pixels;
    ref_ptr<IGBuffer> infoBytes;
    ASSERT_EQ(Read(bytes, header, pixels, infoBytes), kGOk);
    EXPECT_EQ(header.width, 33);
    EXPECT_EQ(header.height, 17);
    EXPECT_EQ(header.alpha, 1);
    EXPECT_EQ(pixels, PixelsOf(image.Get()));
    ASSERT_TRUE(infoBytes);
    ref_ptr<IGCDBNode> read = NewCDBNode();
    ASSERT_NE(read->LoadFromBuffer(infoBytes.Get()), 0u);
    EXPECT_EQ(IGCDBNode::FindLongData(read.Get(), "PgxInfo/width")->GetValue(), 11);
    EXPECT_STREQ(read->GetStringData("LayerInfo/%zoom/0/option")->GetString(), "false;true");
}

TEST_F(PgxFormatTest, APictureWithoutInformationHasNoInformationBlock) {
    ref_ptr<IGBg> image = PositionImage(5, 4, 0);
    const std::vector<uint8_t> bytes = Written(image.Get(), nullptr);
    // A missing node is recorded as size 0, and reading it back yields a null buffer, not an empty
    // one.
    EXPECT_EQ(LoadLE32(bytes.data() + 16), 0u);
    PgxHeader header;
    std::vector<uint32_t> pixels;
    ref_ptr<IGBuffer> info;
    ASSERT_EQ(Read(bytes, header, pixels, info), kGOk);
    EXPECT_EQ(header.alpha, 0);
    EXPECT_FALSE(info);
    EXPECT_EQ(pixels, PixelsOf(image.Get()));
}

TEST_F(PgxFormatTest, ImagesNoReaderWouldTakeAreNotWritten) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    ref_ptr<IGBg> empty(new GLibBg);
    EXPECT_EQ(WritePgx(stream.Get(), empty.Get(), nullptr), kGFail);
    ref_ptr<IGBg> wide(new GLibBg);
    ASSERT_EQ(wide->Create(kMaxPictureSide + 1, 1, 0, 0), kGOk);
    EXPECT_EQ(WritePgx(stream.Get(), wide.Get(), nullptr), kGPicTooLarge);
    // Both refusals went to the same stream, so its size of 0 shows that each came before the
    // first byte was written.
    EXPECT_EQ(stream->GetSize(), 0u);
}

TEST_F(PgxFormatTest, DamagedFilesGiveTheirStatus) {
    ref_ptr<IGCDBNode> info = NewCDBNode();
    SetPattern(info.Get(), 4, 4, 2);
    const std::vector<uint8_t> good = Written(PositionImage(8, 4, 0).Get(), info.Get());
    // The pixel frame starts this many bytes after the header; the last case below uses that to
    // hit the frame's first byte.
    const uint32_t infoSize = LoadLE32(good.data() + 16);
    const auto patched32 = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        StoreLE32(bytes.data() + offset, value);
        return bytes;
    };
    const auto patched8 = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    // The pixels of a 9 × 4 picture in the frame of an 8 × 4 one.
    std::vector<uint8_t> otherSize(good.begin(), good.begin() + pgx::kHeaderSize + infoSize);
    {
        // This unpacks to 144 bytes where the 8 × 4 header calls for 128. The stored pixel size is
        // updated to match the new frame, so the decoded length is the only thing wrong.
        std::vector<uint8_t> plain(9 * 4 * 4, 7), packed(ZSTD_compressBound(plain.size()));
        packed.resize(ZSTD_compress(packed.data(), packed.size(), plain.data(), plain.size(), 1));
        StoreLE32(otherSize.data() + 20, uint32_t(packed.size()));
        otherSize.insert(otherSize.end(), packed.begin(), packed.end());
    }
    // Each side is exactly at the bound and passes alone; it is their product that is refused.
    std::vector<uint8_t> tooMany = patched32(8, kMaxPictureSide);
    StoreLE32(tooMany.data() + 12, kMaxPictureSide);
    // 32 bytes that claim a 16384 × 4096 picture: refused from the frame, before a picture
    // of that size is made.
    std::vector<uint8_t> claimsMuch(good.begin(), good.begin() + pgx::kHeaderSize);
    StoreLE32(claimsMuch.data() + 8, 16384);
    StoreLE32(claimsMuch.data() + 12, 4096);
    // Without an information block the 8 bytes appended below are the whole pixel block.
    StoreLE32(claimsMuch.data() + 16, 0);
    StoreLE32(claimsMuch.data() + 20, 8);
    claimsMuch.insert(claimsMuch.end(), {0x28, 0xB5, 0x2F, 0xFD, 0, 0, 0, 0});
    // The pixel size counts the two extra bytes, so the file is not short and the reader has to
    // notice that the frame ends early.
    std::vector<uint8_t> trailing = patched32(20, LoadLE32(good.data() + 20) + 2);
    trailing.insert(trailing.end(), {0, 0});
    // Sizes that reach past the stream give kGPicTruncated, while contents that contradict the
    // format give kGPicDamaged. The pixel size case uses the length of the whole file, which is
    // too much because the header and information come before the pixels.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        GResult expected;
    } cases[] = {
        {"a short header", std::vector<uint8_t>(good.begin(), good.begin() + 10), kGPicTruncated},
        {"another magic", patched8(0, 'X'), kGPicDamaged},
        {"a later version", patched8(4, 2), kGPicUnsupported},
        {"an alpha flag of 2", patched8(6, 2), kGPicDamaged},
        {"a reserved byte set", patched8(7, 1), kGPicDamaged},
        {"a width of 0", patched32(8, 0), kGPicDamaged},
        {"a width past the bound", patched32(8, kMaxPictureSide + 1), kGPicTooLarge},
        {"too many pixels", tooMany, kGPicTooLarge},
        {"an information size past the stream", patched32(16, 0xFFFFFF00u), kGPicTruncated},
        {"a pixel size past the stream", patched32(20, uint32_t(good.size())), kGPicTruncated},
        {"a file cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), kGPicTruncated},
        {"a damaged information node", patched8(pgx::kHeaderSize, 'Z'), kGPicDamaged},
        {"pixels of another size", otherSize, kGPicDamaged},
        {"a small frame for a large picture", claimsMuch, kGPicDamaged},
        {"bytes after the pixel frame", trailing, kGPicDamaged},
        {"a damaged pixel frame", patched8(pgx::kHeaderSize + infoSize, 0), kGPicDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PgxHeader header;
        std::vector<uint32_t> pixels;
        ref_ptr<IGBuffer> infoBytes;
        EXPECT_EQ(Read(c.data, header, pixels, infoBytes), c.expected);
    }
}

}  // namespace
