// The brovel-pgx tool end to end: run as a separate program on files in a temporary
// folder; its output files, standard output and error and exit status are checked.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "imaging/bg_loaders.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg_info.h"
#include "modules/loader/picture_loaders.h"
#include "modules/loader/png_writer.h"
#include "picture_test_support.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"

namespace {

using namespace picture_test;

using platform::ToolRun;

// Binary mode keeps every byte as stored, which the picture files need. A file that cannot be
// opened gives an empty string, so a missing output shows up in the caller's next check.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes through ReadText; the conversion from char to uint8_t is modulo 256, so bytes from 0x80 up
// keep their value.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Gives each test its own temporary folder holding in.png, a 60 × 20 picture with alpha whose
// pixels stay in image_ for comparison. Tests run the tool on files there and read its output back
// in this process.
class BrovelPgxTest : public PictureFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // to start a tool with an empty path.
        tool_ = platform::BuiltTool("brovel-pgx");
        ASSERT_FALSE(tool_.empty()) << "BROVEL_BINARY_DIR is not set";
        ASSERT_FALSE(folder_.Path().empty());
        // The tool is a separate process, so this registration serves only the test's own reading
        // of pictures in LoadFile.
        ASSERT_EQ(RegisterPictureLoaders(GetInterfaceMng()), kGOk);
        image_ = PositionImage(60, 20, 1, 0xC0);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(image_.Get(), png));
        Write("in.png", std::string(png.begin(), png.end()));
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a tool can be started on it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    ToolRun Tool(const std::vector<std::string>& args) { return platform::RunTool(tool_, args); }

    // The picture in the file, through the loaders.
    static ref_ptr<IGBg> LoadFile(const std::string& path) {
        ref_ptr<IGStream> stream = MemStreamOf(ReadBytes(path));
        ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream.Get());
        // Data that no loader claims gives an empty reference, which callers must test before
        // using the picture.
        if (!loader) return {};
        IGBg* image = nullptr;
        EXPECT_EQ(loader->Load(stream.Get(), &image, 0), kGOk);
        return AdoptBg(image);
    }

    std::string tool_;
    platform::TempFolder folder_{"brovel-pgx"};
    ref_ptr<IGBg> image_;
};

TEST_F(BrovelPgxTest, MakeWritesPixelsAndTheInformationText) {
    // Covers the forms a line may take: a comment, an empty line, a cell line, and layers with and
    // without an option. The last line has spaces around and inside its option; only the inner one
    // may survive, so "   top edge  " is expected back as "top edge".
    Write("info.txt",
          "# a strip of three buttons\n"
          "cell 20 20 3\n"
          "\n"
          "layer %zoom 4 4 16 16 false;true\n"
          "layer frame 0 0 2 2\n"
          "layer frame 2 0 4 2   top edge  \n");
    const ToolRun run = Tool({"make", Path("in.png"), Path("out.pgx"), "--info", Path("info.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ref_ptr<IGBg> made = LoadFile(Path("out.pgx"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->HasAlpha(), 1);
    EXPECT_EQ(PixelsOf(made.Get()), PixelsOf(image_.Get()));
    GLibBgInfo info(made.Get());
    GRect rect;
    // The third number of the cell line comes back as the pattern count: three cells of 20 fill
    // the width of 60. Layers sharing a name are numbered in the order of their lines, so index 1
    // of "frame" is the second frame line, 2 0 4 2.
    EXPECT_EQ(info.GetPatternCount(), 3);
    EXPECT_EQ(info.GetLayerCount("frame"), 2);
    EXPECT_EQ(info.GetLayerRect("frame", 1, &rect), kGOk);
    EXPECT_EQ(rect, (GRect{2, 0, 4, 2}));
    EXPECT_STREQ(info.GetLayerOption("frame", 1), "top edge");
    // A layer line that ends after its four numbers must read as an empty string; a null pointer
    // would fail this comparison.
    EXPECT_STREQ(info.GetLayerOption("frame", 0), "");
    EXPECT_STREQ(info.GetLayerOption("%zoom", 0), "false;true");
    // No temporary file is left beside the output: in.png, info.txt and out.pgx only.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()), 3);
}

TEST_F(BrovelPgxTest, InfoPrintsSizeAlphaAndTheNodeDump) {
    Write("info.txt", "cell 20 20 3\n");
    ASSERT_EQ(Tool({"make", Path("in.png"), Path("out.pgx"), "--info", Path("info.txt")}).status, 0);
    const ToolRun run = Tool({"info", Path("out.pgx")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // node dump after it is checked by fragments, which leaves its exact layout free.
    EXPECT_EQ(run.out.rfind("size: 60 x 20\nalpha: 1\ninfo:\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("+/PgxInfo"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("- num=3"), std::string::npos) << run.out;
    const ToolRun plain = Tool({"info", Path("in.png")});
    ASSERT_EQ(plain.status, 0);
    // A PNG carries no information here, so the whole output is fixed and can be compared exactly.
    EXPECT_EQ(plain.out, "size: 60 x 20\nalpha: 1\ninfo: none\n");
}

TEST_F(BrovelPgxTest, PngWritesAnyPictureBack) {
    // Made without --info, so this also covers the option being left out. The picture goes from
    // PNG to PGX and back, and its pixels must come through both steps unchanged.
    ASSERT_EQ(Tool({"make", Path("in.png"), Path("out.pgx")}).status, 0);
    const ToolRun run = Tool({"png", Path("out.pgx"), Path("back.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    ref_ptr<IGBg> back = LoadFile(Path("back.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelsOf(back.Get()), PixelsOf(image_.Get()));
}

// The expected map is built in this process from image_, the same picture the tool reads from
// in.png, so the tool's file must match what CreateFromBg gives directly.
TEST_F(BrovelPgxTest, AmapMakesAndDescribesAlphaMaps) {
    ASSERT_EQ(Tool({"amap", Path("in.png"), Path("rule.amap")}).status, 0);
    ref_ptr<GLibAlphaMap> made(new GLibAlphaMap), expected(new GLibAlphaMap);
    ASSERT_EQ(made->Load(MemStreamOf(ReadBytes(Path("rule.amap"))).Get()), kGOk);
    ASSERT_EQ(expected->CreateFromBg(image_.Get()), kGOk);
    // Asserted before the bits are read: the ranges below take 1200 bytes, which is 60 × 20 at one
    // byte a pixel.
    ASSERT_EQ(*made->GetSize(), (GSize{60, 20}));
    EXPECT_EQ(std::vector<uint8_t>(made->GetBits(), made->GetBits() + 1200),
              std::vector<uint8_t>(expected->GetBits(), expected->GetBits() + 1200));
    const ToolRun run = Tool({"amap-info", Path("rule.amap")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("size: 60 x 20\ncompressed: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("values: "), std::string::npos) << run.out;
}

TEST_F(BrovelPgxTest, ErrorsAreOneLineAndExitOne) {
    Write("bad-info.txt", "cell 20 20 3\nlayer frame 0 0 x 2\n");
    Write("junk.png", "not a picture");
    std::vector<uint8_t> png = ReadBytes(Path("in.png"));
    // Half the file still begins with the PNG signature, so a loader is found and then runs out of
    // data. That separates "the picture data is damaged" from junk.png, which no loader
    // recognises.
    png.resize(png.size() / 2);
    Write("cut.png", std::string(png.begin(), png.end()));
    // Messages are matched as substrings because the path before the file name depends on the
    // temporary folder. The last case stops after the colon and leaves the system's wording open.
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"no command", {}, "usage: brovel-pgx"},
        {"an unknown command", {"shrink", Path("in.png")}, "usage: brovel-pgx"},
        {"a missing input", {"info", Path("missing.pgx")}, "missing.pgx: No such file or directory"},
        {"a bad information line", {"make", Path("in.png"), Path("o.pgx"), "--info", Path("bad-info.txt")},
         "bad-info.txt: line 2: \"x\" is not a 32-bit integer"},
        {"not a picture", {"png", Path("junk.png"), Path("o.png")}, "junk.png: not a picture the loaders read"},
        {"a damaged picture", {"amap", Path("cut.png"), Path("o.amap")}, "cut.png: the picture data is damaged"},
        {"not an alpha map", {"amap-info", Path("in.png")}, "in.png: not an AMAP alpha map"},
        {"an output folder that does not exist", {"png", Path("in.png"), Path("none/o.png")}, "none/o.png: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Exactly one newline: the message must be a single line, and it must be ended.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Only the bad information line case names o.pgx, so this shows that a faulty text leaves no
    // output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("o.pgx")));
}

}  // namespace
