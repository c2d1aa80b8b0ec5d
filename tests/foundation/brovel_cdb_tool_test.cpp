// The brovel-cdb tool end to end: it is run as a separate program on files in a
// temporary folder, and its output files, standard output and exit status are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation_fixture.h"
#include "platform/testing/tool_run.h"

namespace {

using Bytes = std::vector<uint8_t>;

using platform::ToolRun;

// Runs the built brovel-cdb program through Tool and keeps its files in folder. The tests rely on
// three exit codes: 0 for success, 1 for a file that cannot be processed and 2 for an unusable
// command line.
class CdbToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = platform::BuiltTool("brovel-cdb");
        // Skipping in SetUp keeps the test bodies from running, so a build without the tool
        // reports skips and not failures.
        if (tool.empty() || !std::filesystem::exists(tool)) GTEST_SKIP() << "brovel-cdb is not built";
    }

    ToolRun Tool(const std::vector<std::string>& args) { return platform::RunTool(tool, args); }

    std::string tool;
    TempFolder folder;
};

// root: String s = "hi", child c { LongArray a = [1, -2], child d { Binary b = AB } }.
const Bytes kNested = {
    'C', 'D', 'B', 'D', 6, 0, 0, 0, 155, 0, 0, 0, 23, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0,
    3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 12, 0, 0, 0,
    7, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    9, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0, 18, 0, 0, 0, 5, 0, 0, 0,
    0, 's', 0, 'c', 0, 'a', 0, 'd', 0, 'b', 0,
    2, 0, 0, 0, 'h', 'i', 2, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xAB,
};

// Items come before children at each level. A binary value prints as lowercase hex with a space
// after each byte, hence the blank before the last line break.
const char kNestedDump[] =
    "+/\n"
    "      - s=\"hi\"\n"
    "      +/c\n"
    "            - a=1,-2\n"
    "            +/d\n"
    "                  - b=ab \n";

TEST_F(CdbToolTest, DumpsBareAndSealedImages) {
    const std::string image = folder.Path("nested.cdbd");
    const std::string sealed = folder.Path("data0000.sav");
    WriteFileBytes(image, kNested);
    ToolRun run = Tool({"dump", image});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kNestedDump);

    // The same dump command takes the sealed form with no extra argument, and the text must equal
    // that of the bare image.
    ASSERT_EQ(Tool({"seal", image, sealed}).status, 0);
    run = Tool({"dump", sealed});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kNestedDump);
}

TEST_F(CdbToolTest, DamagedOrForeignFilesGiveOneLineAndStatusOne) {
    Bytes damaged = kNested;
    // 16 header bytes, 24 for the root's entry, then 12 into the entry of s: byte 52, the low byte
    // of its type.
    damaged[16 + 24 + 12] = 7;  // an unknown type code
    // Strings built from iterators keep the zero bytes of the damaged image. The inputs fail for
    // different reasons: a bad field, a wrong signature, and three bytes where the header needs
    // sixteen.
    const std::string cases[][2] = {
        {"damaged.cdbd", std::string(damaged.begin(), damaged.end())},
        {"foreign.txt", "just some text that is long enough to be a header"},
        {"short.bin", "CDB"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path(c[0]);
        WriteFileBytes(path, Bytes(c[1].begin(), c[1].end()));
        const ToolRun run = Tool({"dump", path});
        EXPECT_EQ(run.status, 1) << c[0];
        EXPECT_EQ(run.out, "") << c[0];
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
        // The first line break must be the last character, so the message is exactly one line.
        // Empty output would slip through, as npos equals size() - 1 for size 0, but the path
        // check above rules that out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_EQ(Tool({"dump", folder.Path("missing")}).status, 1);
}

// A file larger than the engine's sizes is refused from its size, without reading it; an
// output that is not a regular file is refused and left as it was.
TEST_F(CdbToolTest, HugeInputsAndOutputsThatAreNotFilesAreRefused) {
    const std::string huge = folder.Path("huge.cdbd");
    WriteSparseFile(huge, kBeyond32Bits);
    ToolRun run = Tool({"dump", huge});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brovel-cdb: " + huge + ": larger than 4 GB\n");

    const std::string plain = folder.Path("plain.bin");
    const std::string target = folder.Path("target.bin");
    const std::string link = folder.Path("out");
    WriteFileBytes(plain, {1, 2, 3});
    WriteFileBytes(target, {9});
    // The link leads to a regular file and is refused all the same; neither the link nor the
    // target's single byte may change.
    std::filesystem::create_symlink(target, link);
    run = Tool({"seal", plain, link});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brovel-cdb: " + link + ": not a regular file\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), Bytes{9});
}

TEST_F(CdbToolTest, SealAndUnsealRoundTripByteForByte) {
    const std::string plain = folder.Path("plain.bin");
    const std::string sealed = folder.Path("sealed.bin");
    const std::string back = folder.Path("back.bin");
    // The contents cover a single byte, one long run and a mixed image.
    for (const Bytes& content : {Bytes{0x42}, Bytes(100, 0), kNested}) {
        WriteFileBytes(plain, content);
        ASSERT_EQ(Tool({"seal", plain, sealed}).status, 0);
        ASSERT_EQ(Tool({"unseal", sealed, back}).status, 0);
        EXPECT_EQ(ReadFileBytes(back), content);
    }
    // The hundred zeros seal to the hand-worked image (bytes 8 and 15 hold the random word).
    WriteFileBytes(plain, Bytes(100, 0));
    Tool({"seal", plain, sealed});
    Bytes image = ReadFileBytes(sealed);
    // Sixteen header bytes and fourteen packed ones; those fourteen equal what BareCodec expects
    // for a hundred 0xFF bytes.
    ASSERT_EQ(image.size(), 30u);
    image[8] = image[15] = 0;
    EXPECT_EQ(image, (Bytes{0x53, 0x45, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x13, 0x00, 0x64, 0x56, 0x00,
                            0x00, 0x01, 0xFF, 0xEE, 0xF0, 0x00, 0x00, 0x12, 0x00, 0x24, 0x00, 0x36, 0x00, 0x40, 0x09}));
    WriteFileBytes(sealed, Bytes(40, 0x11));
    EXPECT_EQ(Tool({"unseal", sealed, back}).status, 1);
}

TEST_F(CdbToolTest, BareCodec) {
    const std::string plain = folder.Path("plain.bin");
    const std::string packed = folder.Path("packed.lz");
    const std::string back = folder.Path("back.bin");
    WriteFileBytes(plain, Bytes(100, 0xFF));
    ASSERT_EQ(Tool({"lzss-encode", plain, packed}).status, 0);
    EXPECT_EQ(ReadFileBytes(packed),
              (Bytes{0x01, 0xFF, 0xEE, 0xF0, 0x00, 0x00, 0x12, 0x00, 0x24, 0x00, 0x36, 0x00, 0x40, 0x09}));
    ASSERT_EQ(Tool({"lzss-decode", "100", packed, back}).status, 0);
    EXPECT_EQ(ReadFileBytes(back), Bytes(100, 0xFF));
    // The packed data yields 100 bytes, so asking for 101 fails on the data and gives status 1.
    // The two lengths further down are rejected as arguments and give 2; 99999999999 does not fit
    // in 32 bits.
    EXPECT_EQ(Tool({"lzss-decode", "101", packed, back}).status, 1);
    EXPECT_EQ(ReadFileBytes(back), Bytes(100, 0xFF));  // a failed run leaves the old file
    EXPECT_EQ(Tool({"lzss-decode", "-5", packed, back}).status, 2);
    EXPECT_EQ(Tool({"lzss-decode", "99999999999", packed, back}).status, 2);
}

TEST_F(CdbToolTest, BadUsage) {
    EXPECT_EQ(Tool({}).status, 2);
    EXPECT_EQ(Tool({"frobnicate", "x"}).status, 2);
    EXPECT_EQ(Tool({"dump"}).status, 2);
}

}  // namespace
