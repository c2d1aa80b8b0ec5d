// brovel-font end to end, run as a separate program in a folder of the test's own. The
// info and render commands read small font files made here; make uses the system's
// default face, which the project's packages install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/binary_io.h"
#include "foundation/mem_stream.h"
#include "imaging/bg_loaders.h"
#include "modules/loader/picture_loaders.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"
#include "text_fixture.h"

namespace {

using platform::TempFolder;
using platform::ToolRun;

// Binary mode keeps PNG and font bytes unchanged. A file that cannot be opened gives an empty
// string, and no failure is reported here.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets a fresh fixture and so a folder of its own. The tool runs inside that folder, so
// tests pass it bare file names, while Path names the same files for code in the test process.
class BrovelFontTest : public text_test::TextFixture {
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    ToolRun Tool(std::vector<std::string> args) { return platform::RunTool(platform::BuiltTool("brovel-font"), args, folder.Path()); }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the tool is started.
        std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A font file of "A" (8 × 16) and "あ" (16 × 16), each fully covered.
    void WriteFixture(const std::string& name) const {
        Write(name, text_test::FontFileBytes({{0x41, {8, 16, 12, 0, 8}, 255}, {0x82A0, {16, 16, 12, 0, 16}, 255}}));
    }
    // The PNG the tool wrote, through the loaders.
    ref_ptr<IGBg> LoadPng(const std::string& name) {
        EXPECT_EQ(RegisterPictureLoaders(GetInterfaceMng()), kGOk);
        std::string bytes = ReadText(Path(name));
        ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
        ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream.Get());
        // Bytes that no loader accepts give an empty reference; the callers assert on it before
        // they touch a pixel.
        if (!loader) return {};
        IGBg* image = nullptr;
        EXPECT_EQ(loader->Load(stream.Get(), &image, 0), kGOk);
        return AdoptBg(image);
    }

    TempFolder folder;
};

TEST_F(BrovelFontTest, InfoPrintsTheHeaderAndGlyphCount) {
    WriteFixture("two.gfnt");
    const ToolRun run = Tool({"info", "two.gfnt"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The data size is what remains of the file after the 28-byte header and two records of 20
    // bytes, 40 in all.
    EXPECT_EQ(run.out,
              "magic: GFNT\nidentifier: {07543150-28E5-42B1-AD29-6E73E43449C5}\nrecords: 2\ndata: " +
                  std::to_string(std::filesystem::file_size(Path("two.gfnt")) - 28 - 40) + " bytes\nglyphs: 2\n");
}

TEST_F(BrovelFontTest, RenderDrawsTheLineBlackOnWhite) {
    WriteFixture("two.gfnt");
    const ToolRun run = Tool({"render", "two.gfnt", "Aあ", "line.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    ref_ptr<IGBg> image = LoadPng("line.png");
    ASSERT_TRUE(image);
    // A margin of 4 around 8 + 16 pixels of width and 16 of height.
    EXPECT_EQ(*image->GetBufferSize(), (GSize{8 + 16 + 8, 16 + 8}));
    EXPECT_EQ(image->GetLines()[0][0] & 0xFFFFFF, 0xFFFFFFu);
    // Black through full coverage, give or take the fill's rounding.
    EXPECT_LT(image->GetLines()[10][6] & 0xFF, 4u);
    // A covers x 4 to 11 and あ x 12 to 27, both on rows 4 to 19, so (6, 10) and (20, 10) fall
    // inside one glyph each.
    EXPECT_LT(image->GetLines()[10][20] & 0xFF, 4u);
    EXPECT_FALSE(std::filesystem::exists(Path("missing.png")));
}

TEST_F(BrovelFontTest, RenderTypesetsTagsAndRuby) {
    WriteFixture("two.gfnt");
    Write("small.gfnt", text_test::FontFileBytes({{0x41, {4, 8, 6, 0, 4}, 255}}));
    const ToolRun run = Tool({"render", "two.gfnt", "<#FF0000>A<#000000><あ=AA>", "ruby.png", "--ruby", "small.gfnt"});
    ASSERT_EQ(run.status, 0) << run.err;
    ref_ptr<IGBg> image = LoadPng("ruby.png");
    ASSERT_TRUE(image);
    // Margins of 4 around the line, and the ruby font's 8 rows above it.
    EXPECT_EQ(*image->GetBufferSize(), (GSize{4 + 8 + 16 + 4, 4 + 8 + 16 + 4}));
    const auto at = [&](int32_t x, int32_t y) { return image->GetLines()[y][x] & 0xFFFFFF; };
    // The line's cells start at row 4 + 8 = 12, so (8, 20) is the middle of A and (20, 20) the
    // middle of あ. The second colour tag must have ended the red before あ is drawn.
    EXPECT_EQ(at(4 + 4, 12 + 8), 0xFF0000u) << "red A";
    EXPECT_LT(at(4 + 8 + 8, 12 + 8) & 0xFF, 4u) << "black あ";
    // "AA" of 4 + 4 centred over あ (x 12 … 28): from 16 to 24, its baseline (ascent 6)
    // on the line's top at 12.
    EXPECT_LT(at(16, 6) & 0xFF, 4u);
    // An ascent of 6 above row 12 puts the ruby on rows 6 to 13, so (16, 6) and (23, 13) are its
    // opposite corners. The three white pixels checked next lie one step outside it: left, right
    // and above.
    EXPECT_LT(at(23, 13) & 0xFF, 4u);
    EXPECT_EQ(at(15, 6), 0xFFFFFFu);
    EXPECT_EQ(at(24, 6), 0xFFFFFFu);
    EXPECT_EQ(at(16, 5), 0xFFFFFFu);
}

TEST_F(BrovelFontTest, MakeWritesTheCharactersOfATextFile) {
    // One kanji and three letters make four glyphs; the line end must not become a fifth.
    std::ofstream(Path("chars.txt")) << "猫cat\n";
    const ToolRun made = Tool({"make", "IPAGothic", "16", "cat.gfnt", "--chars", "chars.txt"});
    ASSERT_EQ(made.status, 0) << made.err;
    const ToolRun info = Tool({"info", "cat.gfnt"});
    EXPECT_NE(info.out.find("glyphs: 4\n"), std::string::npos) << info.out;
    const ToolRun drawn = Tool({"render", "cat.gfnt", "猫cat", "cat.png"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ref_ptr<IGBg> image = LoadPng("cat.png");
    ASSERT_TRUE(image);
    // The advances depend on the installed face, so no width is written down here: the same file
    // is loaded in the test process and its advances are summed for comparison with the picture.
    ref_ptr<GLibFont> font(new GLibFont);
    std::string bytes = ReadText(Path("cat.gfnt"));
    ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
    ASSERT_EQ(font->LoadFontFile(stream.Get()), kGOk);
    int32_t width = 0;
    // 0x944C is 猫 in Shift-JIS, the code under which the font file keeps it.
    for (uint32_t code : {0x944Cu, uint32_t('c'), uint32_t('a'), uint32_t('t')}) {
        GlyphMetrics metrics;
        ASSERT_EQ(font->RenderGlyph(code, nullptr, &metrics), kGOk) << code;
        EXPECT_EQ(metrics.height, 16);
        width += metrics.advance;
    }
    EXPECT_EQ(*image->GetBufferSize(), (GSize{width + 8, 16 + 8}));
}

// One command line that must fail. Status 2 stands for a malformed command line, 1 for a
// well-formed one whose operands or input are refused; says need only occur somewhere in the error
// output.
struct BadRun {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST_F(BrovelFontTest, BadUsageAndBadInputEndInOneLine) {
    WriteFixture("two.gfnt");
    std::vector<uint8_t> foreign = text_test::FontFileBytes({{0x41, {8, 16, 12, 0, 8}, 255}});
    // Byte 4 is the first of the format identifier, right after the four-byte magic. Flipping a
    // bit there leaves the magic intact, so the refusal has to come from the identifier.
    foreign[4] ^= 1;
    Write("foreign.gfnt", foreign);
    std::ofstream(Path("empty.txt")) << "\n";
    const BadRun runs[] = {
        {"no command", {}, 2, "usage:"},
        {"unknown command", {"draw", "two.gfnt"}, 2, "usage:"},
        {"too few operands", {"render", "two.gfnt", "A"}, 2, "usage:"},
        {"missing file", {"info", "none.gfnt"}, 1, "none.gfnt"},
        {"folder", {"info", "."}, 1, "is a folder"},
        {"foreign file", {"render", "foreign.gfnt", "A", "out.png"}, 1, "another format"},
        {"character not in the file", {"render", "two.gfnt", "B", "out.png"}, 1, "no glyph for \"B\""},
        {"ruby character not in its file", {"render", "two.gfnt", "<A=B>", "out.png", "--ruby", "two.gfnt"}, 1,
         "two.gfnt: has no glyph for \"B\""},
        {"ruby file missing", {"render", "two.gfnt", "A", "out.png", "--ruby", "none.gfnt"}, 1, "none.gfnt"},
        {"unclosed tag", {"render", "two.gfnt", "A<A", "out.png"}, 1, "not closed"},
        {"ruby tag without a reading", {"render", "two.gfnt", "<A>", "out.png"}, 1, "ルビ指定が異常です"},
        {"only tags", {"render", "two.gfnt", "<#FF0000>", "out.png"}, 1, "no character"},
        {"size not a number", {"make", "IPAGothic", "big", "out.gfnt"}, 1, "font size"},
        {"size too large", {"make", "IPAGothic", "5000", "out.gfnt"}, 1, "font size"},
        {"no characters", {"make", "IPAGothic", "16", "out.gfnt", "--chars", "empty.txt"}, 1, "no character"},
    };
    for (const BadRun& bad : runs) {
        const ToolRun run = Tool(bad.args);
        EXPECT_EQ(run.status, bad.status) << bad.name;
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << bad.name << ": " << run.err;
        // Exactly one line end means that the message is terminated and that no second message or
        // longer help text follows it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << bad.name << ": " << run.err;
    }
    // Checked once after the loop, this covers each case that names an output: no failed run may
    // leave one behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("out.gfnt")));
}

}  // namespace
