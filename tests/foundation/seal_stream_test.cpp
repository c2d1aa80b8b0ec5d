/*
 * Tests a memory stream that can seal its content into an image and load it back. An image is a
 * 16-byte header, with some byte pairs exchanged, followed by a coded body; loading checks the
 * body against a checksum in the header. The first tests work on images in memory, including
 * damaged ones. The SealFileTest cases cover files, where a successful writable Open binds the
 * stream to its path and the bound stream saves itself when it is destroyed or opens another file.
 */
#include "foundation/seal_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "foundation_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Seal(GLibSealStream& stream) {
    GLibMemStream out;
    stream.WriteTo(&out);
    return StreamBytes(out);
}

// Header positions after the exchange of the pairs (4,13) (5,10) (7,14) (9,15).
constexpr size_t kChecksumBytes[] = {13, 10, 6, 14};
// The plain header keeps the random word at bytes 8 to 11; the exchange moves byte 9 to 15 and
// byte 10 to 5, while 8 and 11 stay.
constexpr size_t kRandomBytes[] = {8, 15, 5, 11};
constexpr size_t kTagBytes[] = {0, 1, 2};

Bytes VariedContent(size_t size) {
    Bytes bytes(size);
    uint32_t x = 12345;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23 because the low bits of such a generator repeat after short periods.
        // The fixed start value makes every run use the same content.
        b = uint8_t(x >> 16);
    }
    return bytes;
}

bool Loads(const Bytes& image, GLibSealStream& into) {
    // The stream takes a writable pointer, so it gets a copy and the caller's image stays as it
    // was.
    Bytes copy = image;
    GLibMemStream source(copy.data(), uint32_t(copy.size()));
    return into.LoadFrom(&source);
}

TEST(GLibSealStream, NewStreamHoldsHundredZeros) {
    GLibSealStream stream;
    EXPECT_EQ(stream.GetSize(), 100u);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(StreamBytes(stream), Bytes(100, 0));
}

// The hundred zeros of a new stream: tag "SEA", checksum 0+1+...+99 = 0x1356, plain
// size 100, and the body of a hundred complemented (0xFF) bytes. Bytes 8 and 15 carry
// the random word's low bytes; its high bytes are always zero.
TEST(GLibSealStream, SealsHandWorkedImage) {
    GLibSealStream stream;
    const Bytes image = Seal(stream);
    const Bytes expected = {0x53, 0x45, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0x13, 0x00, 0x64, 0x56,
                            0x00, 0xBB, 0x01, 0xFF, 0xEE, 0xF0, 0x00, 0x00, 0x12, 0x00, 0x24, 0x00, 0x36, 0x00,
                            0x40, 0x09};
    ASSERT_EQ(image.size(), expected.size());
    for (size_t i = 0; i < image.size(); ++i) {
        if (i == 8 || i == 15) continue;
        EXPECT_EQ(image[i], expected[i]) << "byte " << i;
    }
    // Stored byte 15 is the second byte of the random word. With its top bit clear and the high
    // bytes zero, the word is at most 0x7FFF.
    EXPECT_EQ(image[15] & 0x80, 0);
}

TEST(GLibSealStream, ShortContentIsSealedWithItsZeros) {
    GLibSealStream stream;
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    stream.Write(ten.data(), 10);
    const Bytes image = Seal(stream);
    Bytes header(image.begin(), image.begin() + 16);
    // Exchanging pairs twice restores them, so the same call that scrambles a header also gives
    // back its plain form.
    GLibSealStream::ExchangeHeader(header.data());
    // Byte 12 is the low byte of the plain size. Ten bytes written at position 0 overwrite the
    // first zeros and leave the size at 100.
    EXPECT_EQ(header[12], 100);

    GLibSealStream back;
    ASSERT_TRUE(Loads(image, back));
    EXPECT_EQ(back.Tell(), 0u);
    Bytes expected = ten;
    expected.resize(100, 0);
    EXPECT_EQ(StreamBytes(back), expected);
}

TEST(GLibSealStream, LargeContentRoundTrips) {
    GLibSealStream stream;
    const Bytes content = VariedContent(50000);
    stream.Write(content.data(), uint32_t(content.size()));
    GLibSealStream back;
    ASSERT_TRUE(Loads(Seal(stream), back));
    EXPECT_EQ(StreamBytes(back), content);
}

TEST(GLibSealStream, OneByteContentStillSeals) {
    GLibSealStream stream;
    // Drops the initial hundred zeros, so the content really is a single byte.
    stream.Clear();
    const uint8_t one = 0x42;
    stream.Write(&one, 1);
    GLibSealStream back;
    ASSERT_TRUE(Loads(Seal(stream), back));
    EXPECT_EQ(StreamBytes(back)[0], 0x42);
}

TEST(GLibSealStream, TwoSealsDifferButLoadTheSame) {
    GLibSealStream stream;
    const Bytes content = VariedContent(300);
    stream.Write(content.data(), 300);
    const Bytes first = Seal(stream);
    Bytes second = Seal(stream);
    // The random word has at most 15 bits, so two seals can match by chance; a few more attempts
    // keep that from failing the test.
    for (int tries = 0; tries < 10 && second == first; ++tries) second = Seal(stream);
    EXPECT_NE(first, second);
    GLibSealStream a;
    GLibSealStream b;
    ASSERT_TRUE(Loads(first, a));
    ASSERT_TRUE(Loads(second, b));
    EXPECT_EQ(StreamBytes(a), StreamBytes(b));
}

TEST(GLibSealStream, DamageToBodyOrChecksumFailsTheLoad) {
    GLibSealStream stream;
    stream.Write(VariedContent(300).data(), 300);
    const Bytes image = Seal(stream);
    std::vector<size_t> damaged(std::begin(kChecksumBytes), std::end(kChecksumBytes));
    // Adds every body byte to the four checksum positions, so each is damaged once on its own.
    for (size_t i = GLibSealStream::kHeaderSize; i < image.size(); ++i) damaged.push_back(i);
    for (size_t at : damaged) {
        Bytes bad = image;
        bad[at] ^= 0x01;
        GLibSealStream back;
        EXPECT_FALSE(Loads(bad, back)) << "byte " << at;
        // A failed load must leave the stream with the size a new one has.
        EXPECT_EQ(back.GetSize(), 100u);
    }
}

TEST(GLibSealStream, TagAndRandomWordAreNotChecked) {
    GLibSealStream stream;
    stream.Write(VariedContent(300).data(), 300);
    const Bytes image = Seal(stream);
    std::vector<size_t> free(std::begin(kTagBytes), std::end(kTagBytes));
    free.insert(free.end(), std::begin(kRandomBytes), std::end(kRandomBytes));
    for (size_t at : free) {
        Bytes changed = image;
        // XOR with a nonzero value is sure to change the byte, whatever the random word happened
        // to be.
        changed[at] ^= 0x5A;
        GLibSealStream back;
        EXPECT_TRUE(Loads(changed, back)) << "byte " << at;
    }
}

TEST(GLibSealStream, LoadLeavesSourceRightAfterTheImage) {
    GLibSealStream stream;
    stream.Write(VariedContent(500).data(), 500);
    Bytes image = Seal(stream);
    const size_t imageSize = image.size();
    // With four extra bytes behind the image, its end cannot be inferred from the size of the
    // source.
    image.insert(image.end(), {'T', 'A', 'I', 'L'});
    GLibMemStream source(image.data(), uint32_t(image.size()));
    GLibSealStream back;
    ASSERT_TRUE(back.LoadFrom(&source));
    EXPECT_EQ(source.Tell(), imageSize);
}

TEST(GLibSealStream, ShortHeaderAndImpossiblePlainSizeFail) {
    GLibSealStream back;
    // One byte short of a full header.
    EXPECT_FALSE(Loads(Bytes(15, 0), back));

    GLibSealStream stream;
    Bytes image = Seal(stream);
    GLibSealStream::ExchangeHeader(image.data());
    // The plain size is stored low byte first, so these four bytes make 0x7FFFFFF0. They are set
    // between two exchanges because only the plain header has them side by side.
    image[12] = 0xF0;
    image[13] = 0xFF;
    image[14] = 0xFF;
    image[15] = 0x7F;  // about two gigabytes from a fourteen-byte body
    GLibSealStream::ExchangeHeader(image.data());
    EXPECT_FALSE(Loads(image, back));
    EXPECT_EQ(back.GetSize(), 100u);
}

TEST(GLibSealStream, EmptiedStreamWritesNothing) {
    GLibSealStream stream;
    stream.Clear();
    GLibMemStream out;
    EXPECT_EQ(stream.WriteTo(&out), 0u);
    EXPECT_EQ(out.GetSize(), 0u);
}

class SealFileTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initialiser uses it; members are initialised in
    // declaration order.
    TempFolder folder;
    std::string path = folder.Path("data0000.sav");
};

TEST_F(SealFileTest, SaveFileWritesTheImageAndNoTemporaryFile) {
    GLibSealStream stream;
    stream.Write("hello", 5);
    const uint32_t written = stream.SaveFile(path.c_str());
    EXPECT_GT(written, 16u);
    EXPECT_EQ(ReadFileBytes(path).size(), written);
    // Counting every entry in the folder would reveal a temporary file left beside the saved one.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1u);

    GLibSealStream back;
    ASSERT_TRUE(back.Open(path.c_str(), true));
    EXPECT_EQ(back.GetBoundPath(), "");
    char text[5];
    back.Read(text, 5);
    EXPECT_EQ(std::string(text, 5), "hello");
}

TEST_F(SealFileTest, MissingFileFailsReadOnlyAndOpensWritableUnbound) {
    GLibSealStream stream;
    EXPECT_FALSE(stream.Open(path.c_str(), true));
    EXPECT_TRUE(stream.Open(path.c_str(), false));
    // Opening a missing file for writing succeeds but binds nothing, so destroying this stream
    // creates no file.
    EXPECT_EQ(stream.GetBoundPath(), "");
    EXPECT_EQ(stream.SaveFile(folder.Path("no/such/folder.sav").c_str()), 0u);
}

TEST_F(SealFileTest, BoundStreamWritesItselfBackWhenDestroyed) {
    {
        GLibSealStream stream;
        stream.SaveFile(path.c_str());
    }
    {
        GLibSealStream stream;
        ASSERT_TRUE(stream.Open(path.c_str(), false));
        EXPECT_EQ(stream.GetBoundPath(), path);
        // The stream is never saved explicitly; leaving this block destroys it, and that writes
        // the five bytes to the bound path.
        stream.Write("saved", 5);
    }
    GLibSealStream back;
    ASSERT_TRUE(back.Open(path.c_str(), true));
    char text[5];
    back.Read(text, 5);
    EXPECT_EQ(std::string(text, 5), "saved");
}

TEST_F(SealFileTest, DamagedFileIsNeverWrittenOver) {
    // Eighteen bytes, longer than a header, so the load cannot fail merely for being too short.
    const Bytes damaged = {'n', 'o', 't', ' ', 'a', ' ', 's', 'e', 'a', 'l', 'e', 'd', ' ', 'f', 'i', 'l', 'e', '!'};
    WriteFileBytes(path, damaged);
    {
        GLibSealStream stream;
        EXPECT_FALSE(stream.Open(path.c_str(), false));
        EXPECT_EQ(stream.GetBoundPath(), "");
        // The failed Open left no bound path, so this content is dropped at the end of the block
        // and the file keeps its bytes.
        stream.Write("overwrite", 9);
    }
    EXPECT_EQ(ReadFileBytes(path), damaged);
}

TEST_F(SealFileTest, OpeningAnotherFileSavesTheBoundOne) {
    const std::string other = folder.Path("other.sav");
    GLibSealStream seed;
    seed.SaveFile(path.c_str());
    seed.SaveFile(other.c_str());

    GLibSealStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), false));
    stream.Write("first", 5);
    // The pending "first" has to be saved before the other file's content replaces it. The file is
    // read back while stream still exists, which shows that Open did the saving and not the
    // destructor.
    ASSERT_TRUE(stream.Open(other.c_str(), true));
    EXPECT_EQ(stream.GetBoundPath(), "");

    GLibSealStream back;
    ASSERT_TRUE(back.Open(path.c_str(), true));
    char text[5];
    back.Read(text, 5);
    EXPECT_EQ(std::string(text, 5), "first");
}

}  // namespace
