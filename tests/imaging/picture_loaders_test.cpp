// The four image loaders as "loader.dll" registers them.
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <turbojpeg.h>

#include "foundation/binary_io.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_bg_info.h"
#include "modules/loader/pgx_format.h"
#include "imaging/picture_status.h"
#include "modules/loader/jpeg_writer.h"
#include "modules/loader/png_writer.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

// The bytes of a BMP file: file header, info header of the given size, the masks after a
// plain info header when given, palette and rows (already padded) as given.
struct BmpLayout {
    // Defaults describe an uncompressed 24-bit file with a 40-byte info header. A negative height
    // means that the rows run from top to bottom.
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bits = 24;
    uint32_t compression = 0;
    // Also selects what BmpBytes writes: 12 gives the short header with 16-bit sizes and 3-byte
    // palette entries, 40 puts the masks after the header, and larger values put them inside it.
    // Any other value, such as the 16 of a bad case, still gets the 40 bytes of fields.
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks;  // red, green, blue[, alpha]
    std::vector<uint32_t> palette;
    std::vector<uint8_t> rows;
};

// The info header, masks and palette are built first, because the file header in front of them
// stores the total size and the offset of the rows. For a 3 × 2 picture of 24 bits these are 14 +
// 40 + 24 = 78 and 54.
std::vector<uint8_t> BmpBytes(const BmpLayout& layout) {
    std::vector<uint8_t> header;
    ByteWriter out(header);
    if (layout.headerSize == 12) {
        out.U32(12);
        const uint16_t fields[] = {uint16_t(layout.width), uint16_t(layout.height), 1, layout.bits};
        // Copies the value as it lies in memory, which matches the file's low-byte-first order
        // only on a little-endian machine.
        for (uint16_t f : fields) out.Bytes(&f, 2);
    } else {
        out.U32(layout.headerSize);
        out.I32(layout.width);
        out.I32(layout.height);
        const uint16_t planes = 1;
        out.Bytes(&planes, 2);
        out.Bytes(&layout.bits, 2);
        out.U32(layout.compression);
        out.U32(uint32_t(layout.rows.size()));
        out.U32(2835);
        out.U32(2835);
        out.U32(uint32_t(layout.palette.size()));
        out.U32(0);
        // Fills the header up to its declared size: 124 gives 21 more words, the masks first and
        // zeros after them, and 56 gives exactly the four masks.
        for (uint32_t i = 0; 40 + 4 * i < layout.headerSize; ++i) out.U32(i < layout.masks.size() ? layout.masks[i] : 0);
        if (layout.headerSize == 40)
            for (uint32_t mask : layout.masks) out.U32(mask);
    }
    for (uint32_t colour : layout.palette) {
        // The low three bytes are blue, green and red, so 0x102030 is written as 30 20 10.
        if (layout.headerSize == 12) out.Bytes(&colour, 3);
        else out.U32(colour);
    }
    std::vector<uint8_t> file;
    ByteWriter f(file);
    f.Byte('B');
    f.Byte('M');
    f.U32(uint32_t(14 + header.size() + layout.rows.size()));
    f.U32(0);
    f.U32(uint32_t(14 + header.size()));
    f.Bytes(header.data(), header.size());
    f.Bytes(layout.rows.data(), layout.rows.size());
    return file;
}

// Ink pixels (C, M, Y, K bytes, inverted as Adobe stores them) as a JPEG: YCCK through
// TurboJPEG, which writes CMYK pixels so, or plain CMYK through libjpeg; both mark the file
// as Adobe's programs do.
std::vector<uint8_t> InkJpeg(const std::vector<uint8_t>& inks, int width, int height, bool ycck) {
    std::vector<uint8_t> bytes;
    if (ycck) {
        tjhandle encoder = tjInitCompress();
        unsigned char* data = nullptr;
        unsigned long size = 0;
        // Chroma is kept at full resolution (4:4:4), so neighbouring colours do not mix. A failed
        // call leaves the result empty.
        if (tjCompress2(encoder, inks.data(), width, width * 4, height, TJPF_CMYK, &data, &size, TJSAMP_444, 95, 0) == 0)
            bytes.assign(data, data + size);
        tjFree(data);
        tjDestroy(encoder);
        return bytes;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Reads in_color_space, so the input fields have to be set before it. It also chooses a file
    // colour space, which is why jpeg_set_colorspace comes after.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(inks.data() + size_t(y) * size_t(width) * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // The memory destination stores the final pointer and size only here, so data and size must
    // not be read earlier.
    jpeg_finish_compress(&info);
    bytes.assign(data, data + size);
    // This buffer comes from malloc inside libjpeg and is the caller's to free; the one from
    // TurboJPEG above goes back through tjFree.
    std::free(data);
    jpeg_destroy_compress(&info);
    return bytes;
}

// The CRC that closes every PNG chunk.
uint32_t PngCrc(const uint8_t* data, size_t size) {
    // Works bit by bit from the low end, starting from all ones and inverting at the end. The sum
    // covers a chunk's type and data but not its length field.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// PNG stores its integers high byte first, so 65536 becomes 00 01 00 00.
void StoreBE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

class PictureLoadersTest : public PictureFixture {
protected:
    // Has to come first, since the tests create the loaders by class id and find them by stream
    // contents.
    void SetUp() override { LoadLoaderModule(); }

    // The picture through the loader the stream selects: the loader's status, the image in out.
    [[nodiscard]] static GResult LoadBytes(const std::vector<uint8_t>& bytes, ref_ptr<IGBg>& out, const GLibGUID* expectedClass = nullptr) {
        ref_ptr<IGStream> stream = MemStreamOf(bytes);
        // Asks the named loader directly whether it accepts the stream. It must leave the position
        // at 0, because the same stream is then searched and loaded below. The load itself goes
        // through whichever loader FindBgLoaderFor returns.
        if (expectedClass) {
            ref_ptr<IGBgLoader> wanted;
            EXPECT_EQ(CreateInstance<IGBgLoader>(*expectedClass, wanted), kGOk);
            EXPECT_GE(wanted->CanLoad(stream.Get()), 0);
            EXPECT_EQ(stream->Tell(), 0u);
        }
        ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream.Get());
        if (!loader) return kGFail;
        // Starts as null and is passed on whatever the status, so a caller can check that a failed
        // load left no image behind.
        IGBg* image = nullptr;
        const GResult result = loader->Load(stream.Get(), &image, 0);
        out = AdoptBg(image);
        return result;
    }
};

TEST_F(PictureLoadersTest, TheModuleRegistersAllFourLoaders) {
    for (const BgLoaderClass& row : kBgLoaderClasses) {
        SCOPED_TRACE(row.extension);
        ref_ptr<IGBgLoader> loader;
        ASSERT_EQ(CreateInstance<IGBgLoader>(*row.classId, loader), kGOk);
        ref_ptr<IGStream> empty(new GLibMemStream);
        // CanLoad answers with a negative value to refuse and with 0 or more to accept.
        EXPECT_LT(loader->CanLoad(empty.Get()), 0);
        EXPECT_EQ(loader->Reserved(), kGOk);
    }
}

TEST_F(PictureLoadersTest, PngKeepsPixelsAndAlpha) {
    // With the alpha flag clear the pixels hold 0xFF in the alpha byte, so the comparison also
    // checks that an opaque picture comes back with full alpha.
    for (uint8_t alpha : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int(alpha));
        ref_ptr<IGBg> image = PositionImage(300, 7, alpha, alpha ? 0x5A : 0xFF);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(image.Get(), png));
        ref_ptr<IGBg> loaded;
        ASSERT_EQ(LoadBytes(png, loaded, &kClassPngLoader), kGOk);
        EXPECT_EQ(loaded->HasAlpha(), alpha);
        EXPECT_EQ(PixelsOf(loaded.Get()), PixelsOf(image.Get()));
    }
}

TEST_F(PictureLoadersTest, JpegDecodesOpaqueCloseToTheOriginal) {
    ref_ptr<IGBg> image(new GLibBg);
    ASSERT_EQ(image->Create(64, 48, 0, 0), kGOk);
    ASSERT_EQ(image->Fill(0xFF2060A0u, nullptr), kGOk);
    // The colours meet at x = 32, a multiple of 8 and of 16, so no JPEG block spans both, even
    // with halved chroma. The points compared lie well inside each half.
    const GRect half{32, 0, 64, 48};
    ASSERT_EQ(image->Fill(0xFFE0C020u, &half), kGOk);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(image.Get(), 95, jpeg));
    ref_ptr<IGBg> loaded;
    ASSERT_EQ(LoadBytes(jpeg, loaded, &kClassJpgLoader), kGOk);
    EXPECT_EQ(loaded->HasAlpha(), 0);
    ASSERT_EQ(*loaded->GetRect(), (GRect{0, 0, 64, 48}));
    for (const GPoint p : {GPoint{8, 8}, GPoint{50, 40}})
        for (int lane = 0; lane < 3; ++lane) {
            const int want = int(image->GetLines()[p.y][p.x] >> (8 * lane) & 0xFF);
            const int got = int(loaded->GetLines()[p.y][p.x] >> (8 * lane) & 0xFF);
            EXPECT_NEAR(got, want, 6) << p.x << "," << p.y << " lane " << lane;
        }
}

TEST_F(PictureLoadersTest, PgxCarriesItsInformationNode) {
    ref_ptr<IGBg> image = PositionImage(96, 32, 1, 0x33);
    ref_ptr<IGCDBNode> info = NewCDBNode();
    SetPattern(info.Get(), 32, 32, 3);
    AddLayerEntry(info.Get(), "frame", 0, {1, 2, 3, 4}, "edge");
    ref_ptr<IGStream> stream(new GLibMemStream);
    ASSERT_EQ(WritePgx(stream.Get(), image.Get(), info.Get()), kGOk);
    ref_ptr<IGBg> loaded;
    ASSERT_EQ(LoadBytes(StreamBytes(stream.Get()), loaded, &kClassPgxLoader), kGOk);
    EXPECT_EQ(loaded->HasAlpha(), 1);
    EXPECT_EQ(PixelsOf(loaded.Get()), PixelsOf(image.Get()));
    // The information is read from the loaded image itself, so this passes only if the loader
    // attached the node to it.
    GLibBgInfo read(loaded.Get());
    GRect rect;
    EXPECT_EQ(read.GetPatternCount(), 3);
    ASSERT_EQ(read.GetPatternRect(1, &rect), kGOk);
    // Patterns count from 0, so number 1 of the three 32-pixel squares starts at x = 32.
    EXPECT_EQ(rect, (GRect{32, 0, 64, 32}));
    EXPECT_EQ(read.GetLayerRect("frame", 0, &rect), kGOk);
    EXPECT_EQ(rect, (GRect{1, 2, 3, 4}));
    EXPECT_STREQ(read.GetLayerOption("frame", 0), "edge");
}

TEST_F(PictureLoadersTest, BmpVariantsDecode) {
    // Two rows of a 3-pixel picture; files store them bottom-up unless the height is negative.
    const uint32_t top[3] = {0xFF102030u, 0xFF405060u, 0xFF708090u};
    const uint32_t bottom[3] = {0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u};
    // Three pixels take 9 bytes and the padding brings the row to 12. The rows are written in the
    // order given, so callers pass the bottom one first for a bottom-up file.
    const auto rows24 = [](const uint32_t* first, const uint32_t* second) {
        std::vector<uint8_t> bytes;
        for (const uint32_t* row : {first, second}) {
            for (int x = 0; x < 3; ++x) bytes.insert(bytes.end(), {uint8_t(row[x]), uint8_t(row[x] >> 8), uint8_t(row[x] >> 16)});
            bytes.insert(bytes.end(), 3, 0);  // to a 4-byte boundary
        }
        return bytes;
    };
    // The fourth byte is a parameter so that 0x7F can be stored even where the format has no alpha
    // mask; such files must still decode as opaque.
    const auto rows32 = [](const uint32_t* first, const uint32_t* second, uint8_t alpha) {
        std::vector<uint8_t> bytes;
        for (const uint32_t* row : {first, second})
            for (int x = 0; x < 3; ++x)
                bytes.insert(bytes.end(), {uint8_t(row[x]), uint8_t(row[x] >> 8), uint8_t(row[x] >> 16), alpha});
        return bytes;
    };
    // Top row first, whatever the row order in the file.
    const std::vector<uint32_t> expectedOpaque = {top[0], top[1], top[2], bottom[0], bottom[1], bottom[2]};
    std::vector<uint32_t> expectedAlpha = expectedOpaque;
    for (uint32_t& p : expectedAlpha) p = (p & 0xFFFFFF) | 0x7F000000u;

    // In the 1-bit case the first byte, 0xA0, holds the bits 1, 0, 1 and gives the bottom row
    // white, black, white. In the 8-bit run-length data, 0, 3 announces three indexes, 3, 4 and 5,
    // followed by a pad byte; 0, 0 ends the row and 0, 1 the picture. In the last case 2, 3 paints
    // two pixels with colour 3 and 0, 2, 1, 0 moves one pixel to the right. The pixels left out
    // there are why that picture reports alpha.
    const struct {
        const char* what;
        BmpLayout layout;
        uint8_t alpha;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"24-bit bottom-up", {3, 2, 24, 0, 40, {}, {}, rows24(bottom, top)}, 0, expectedOpaque},
        {"24-bit top-down", {3, -2, 24, 0, 40, {}, {}, rows24(top, bottom)}, 0, expectedOpaque},
        {"32-bit without alpha mask", {3, 2, 32, 0, 40, {}, {}, rows32(bottom, top, 0x7F)}, 0, expectedOpaque},
        {"32-bit with alpha mask (v5 header)",
         {3, 2, 32, 3, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, {}, rows32(bottom, top, 0x7F)}, 1, expectedAlpha},
        {"32-bit bit fields after a plain header",
         {3, 2, 32, 3, 40, {0xFF0000, 0xFF00, 0xFF}, {}, rows32(bottom, top, 0x7F)}, 0, expectedOpaque},
        {"8-bit palette", {3, 2, 8, 0, 40, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0}, {3, 4, 5, 0, 0, 1, 2, 0}},
         0, expectedOpaque},
        {"4-bit palette", {3, 2, 4, 0, 40, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0}, {0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0}},
         0, expectedOpaque},
        {"1-bit palette, core header", {3, 2, 1, 0, 12, {}, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}}, 0,
         {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}},
        {"32-bit bit fields in another order", {3, 2, 32, 3, 40, {0xFF, 0xFF00, 0xFF0000}, {}, rows32(bottom, top, 0x7F)},
         0, {0xFF302010u, 0xFF605040u, 0xFF908070u, 0xFFC0B0A0u, 0xFFF0E0D0u, 0xFF000000u}},
        // Run-length rows, bottom first: runs, indexes as they are (padded to 16 bits), row
        // and picture ends.
        {"8-bit run-length", {3, 2, 8, 1, 40, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0},
                              {0, 3, 3, 4, 5, 0, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1}},
         0, expectedOpaque},
        {"4-bit run-length", {3, 2, 4, 2, 40, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0},
                              {0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x20, 0, 1}},
         0, expectedOpaque},
        // A short row, a move over the first top pixel and an early end leave pixels out:
        // they are clear.
        {"8-bit run-length leaving pixels out", {3, 2, 8, 1, 40, {}, {0x102030, 0x405060, 0x708090, 0xA0B0C0},
                                                 {2, 3, 0, 0, 0, 2, 1, 0, 1, 1, 0, 1}},
         1, {0, 0xFF405060u, 0, 0xFFA0B0C0u, 0xFFA0B0C0u, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ref_ptr<IGBg> loaded;
        ASSERT_EQ(LoadBytes(BmpBytes(c.layout), loaded, &kClassBmpLoader), kGOk);
        EXPECT_EQ(loaded->HasAlpha(), c.alpha);
        EXPECT_EQ(PixelsOf(loaded.Get()), c.expected);
    }
}

// 16-bit pixels: plain 5-5-5, 5-6-5 and 1-5-5-5 with alpha by bit fields; every channel
// scaled to the full range and rounded.
TEST_F(PictureLoadersTest, SixteenBitBmpChannelsReachTheFullRange) {
    const auto words = [](std::initializer_list<uint16_t> values) {
        std::vector<uint8_t> bytes;
        for (uint16_t v : values) bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
        return bytes;  // two pixels a row: four bytes, already aligned
    };
    // Half-range values show the rounding: 0x0200 is green 16 of 31, and 16 * 255 / 31 = 131.6
    // becomes 0x84, while 0x0400 in 5-6-5 is green 32 of 63, and 129.5 becomes 0x82. A clear alpha
    // bit gives alpha 0 but leaves the colour alone, so 0x7FFF reads as 0x00FFFFFF.
    const struct {
        const char* what;
        BmpLayout layout;
        uint8_t alpha;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"plain 5-5-5", {2, -2, 16, 0, 40, {}, {}, words({0x7FFF, 0x7C00, 0x0200, 0x0001})}, 0,
         {0xFFFFFFFFu, 0xFFFF0000u, 0xFF008400u, 0xFF000008u}},
        {"5-6-5 bit fields", {2, -2, 16, 3, 40, {0xF800, 0x07E0, 0x001F}, {}, words({0xFFFF, 0xF800, 0x0400, 0x0021})},
         0, {0xFFFFFFFFu, 0xFFFF0000u, 0xFF008200u, 0xFF000408u}},
        {"1-5-5-5 with alpha", {2, -2, 16, 3, 56, {0x7C00, 0x03E0, 0x001F, 0x8000}, {}, words({0xFFFF, 0x7FFF, 0x8000, 0x0000})},
         1, {0xFFFFFFFFu, 0x00FFFFFFu, 0xFF000000u, 0x00000000u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ref_ptr<IGBg> loaded;
        ASSERT_EQ(LoadBytes(BmpBytes(c.layout), loaded, &kClassBmpLoader), kGOk);
        EXPECT_EQ(loaded->HasAlpha(), c.alpha);
        EXPECT_EQ(PixelsOf(loaded.Get()), c.expected);
    }
}

// Ink pictures: a YCCK JPEG as libjpeg-turbo writes it and a plain CMYK one as libjpeg
// does, both with the inks inverted as Adobe's programs store them.
TEST_F(PictureLoadersTest, CmykAndYcckJpegsDecodeToColours) {
    // Two flat 8 × 8 blocks: full magenta, and half cyan over half black.
    const uint8_t inks[2][4] = {{255, 0, 255, 255}, {128, 255, 255, 128}};
    // A stored 255 means no ink, so each channel is its ink byte times the black byte over 255.
    // For the second block red is 128 * 128 / 255 = 64, or 0x40, and green and blue are 128.
    const uint32_t colours[2] = {0xFFFF00FFu, 0xFF408080u};
    std::vector<uint8_t> plain(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) std::copy(inks[x / 8], inks[x / 8] + 4, plain.begin() + (y * 16 + x) * 4);
    for (bool ycck : {true, false}) {
        SCOPED_TRACE(ycck ? "YCCK" : "CMYK");
        ref_ptr<IGBg> loaded;
        ASSERT_EQ(LoadBytes(InkJpeg(plain, 16, 8, ycck), loaded, &kClassJpgLoader), kGOk);
        ASSERT_EQ(loaded->HasAlpha(), 0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint32_t got = loaded->GetLines()[y][x], want = colours[x / 8];
                // Runs up to shift 24, so the alpha byte is compared as well and must be close to
                // 255.
                for (int shift = 0; shift < 32; shift += 8)
                    EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 3) << x << "," << y;
            }
        }
    }
}

TEST_F(PictureLoadersTest, BadFilesFailWithAClearStatus) {
    ref_ptr<IGBg> image = PositionImage(20, 10, 0);
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(EncodePng(image.Get(), png));
    ASSERT_TRUE(EncodeJpeg(image.Get(), 80, jpeg));
    // The IHDR chunk's type starts at 12, its width at 16 and its CRC at 29.
    std::vector<uint8_t> widePng = png;
    StoreBE32(widePng.data() + 16, 65536);
    // The sum covers 17 bytes, 4 of type and 13 of data. With it renewed the header is intact, and
    // the width is the only reason left to refuse the file.
    StoreBE32(widePng.data() + 29, PngCrc(widePng.data() + 12, 17));
    std::vector<uint8_t> damagedPng = png;
    // Alters a width byte but keeps the old CRC, so this file must count as damaged, not as too
    // large.
    damagedPng[17] ^= 1;
    // These 16 bytes are fewer than the 24 that a 3 × 2 picture of 24 or 32 bits needs, so several
    // cases below also show that a header fault is reported ahead of missing rows.
    const std::vector<uint8_t> rows24(8 * 2, 0);
    // Each BMP case breaks one rule. The overlapping masks 0xF800 and 0x0FE0 share the bit 0x0800,
    // and 0xF0F0 has a hole between its two groups of bits. The run 3, 2 asks for colour 2 of a
    // palette that has only 0 and 1, and 0, 3, 1, 1 promises three indexes but holds two.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        GResult expected;
    } cases[] = {
        {"a PNG cut short", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), kGPicDamaged},
        {"a PNG past the size bounds", widePng, kGPicTooLarge},
        {"a PNG with a damaged header", damagedPng, kGPicDamaged},
        {"a JPEG cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), kGPicDamaged},
        {"a BMP with rows past the data", BmpBytes({3, 2, 24, 0, 40, {}, {}, std::vector<uint8_t>(10, 0)}), kGPicTruncated},
        {"a BMP of JPEG data", BmpBytes({3, 2, 24, 4, 40, {}, {}, rows24}), kGPicUnsupported},
        {"a BMP of 16 bits by bit fields that overlap", BmpBytes({3, 2, 16, 3, 40, {0xF800, 0x0FE0, 0x001F}, {}, rows24}),
         kGPicDamaged},
        {"a BMP of bit fields with a gap in a mask", BmpBytes({3, 2, 32, 3, 40, {0xFF0000, 0xF0F0, 0xFF}, {}, rows24}),
         kGPicDamaged},
        {"a BMP of 8-bit runs in 4 bits", BmpBytes({3, 2, 4, 1, 40, {}, {0, 0}, {0, 1}}), kGPicDamaged},
        {"a top-down run-length BMP", BmpBytes({3, -2, 8, 1, 40, {}, {0, 0}, {0, 1}}), kGPicDamaged},
        {"a run-length BMP with an index past its palette", BmpBytes({3, 2, 8, 1, 40, {}, {0, 0}, {3, 2, 0, 1}}),
         kGPicDamaged},
        {"a run-length BMP cut inside its indexes", BmpBytes({3, 2, 8, 1, 40, {}, {0, 0}, {0, 3, 1, 1}}), kGPicDamaged},
        {"a BMP with an index past its palette", BmpBytes({3, 2, 8, 0, 40, {}, {0, 0}, {0, 1, 2, 0, 0, 0, 0, 0}}), kGPicDamaged},
        {"a BMP palette larger than its pixels index", BmpBytes({3, 2, 1, 0, 40, {}, {0, 0, 0}, rows24}), kGPicDamaged},
        {"a BMP of width 0", BmpBytes({0, 2, 24, 0, 40, {}, {}, rows24}), kGPicDamaged},
        {"a BMP past the size bounds", BmpBytes({100000, 100000, 24, 0, 40, {}, {}, rows24}), kGPicTooLarge},
        {"a BMP with a short info header", BmpBytes({3, 2, 24, 0, 16, {}, {}, rows24}), kGPicDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ref_ptr<IGBg> loaded;
        // No class is named, so the loader is found from the contents. A damaged file must still
        // be recognised, since finding no loader gives kGFail, which no case expects.
        EXPECT_EQ(LoadBytes(c.data, loaded), c.expected);
        EXPECT_FALSE(loaded);
    }
}

}  // namespace
