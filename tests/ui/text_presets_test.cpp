// The shared text styles and the game's fonts, on the synthetic fonts of the test platform.
#include "ui/text_presets.h"

#include <fstream>
#include <iterator>
#include <string>

#include "scene/text/text_style.h"
#include "tests/scene/text/text_fixture.h"
#include "ui/game_fonts.h"

namespace {

// Registers a font maker of its own as the shared instance before each test, because
// RegisterTextPresets takes no arguments and its results are looked up in this maker. The tests
// then fetch presets by their ids and compare font and style, register them a second time, and
// finally make game fonts directly, reading the log file for the reason of a refusal.
class TextPresetsTest : public text_test::TextFixture {
protected:
    void SetUp() override { ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceFontMaker, maker.Get()), kGOk); }

    // Built with the fixture object, so it exists by the time SetUp registers it.
    ref_ptr<IGFontMaker> maker{new GLibFontMaker};
};

// What one preset must give: its font's height and which of the two expected looks it has.
struct PresetCase {
    const GLibGUID* id;
    int32_t size;
    bool shaded;
};

TEST_F(TextPresetsTest, RegistersEachPresetWithItsFontSizeAndLook) {
    ASSERT_EQ(RegisterTextPresets(), kGOk);
    // The expected looks are parsed from markup, so a preset is compared as a whole style and not
    // field by field.
    FontStyle plain, shaded;
    ASSERT_TRUE(ReadFontStyle("<font color=F2F8F9FF><edge size=1 color=1D3663FF>", plain));
    ASSERT_TRUE(ReadFontStyle("<font color=FFFFFFFF color2=A5AAC5FF><edge size=1 color=969BB77F>"
                              "<shadow dx=1 dy=1 color=62769B7F>",
                              shaded));
    for (const PresetCase& preset : {PresetCase{&StylePreset10, 10, false}, PresetCase{&StylePreset12, 12, false},
                                     PresetCase{&StylePreset16, 16, false}, PresetCase{&StylePreset16Preview, 16, false},
                                     PresetCase{&StylePreset16Shade, 16, true}, PresetCase{&StylePreset20, 20, false}}) {
        ref_ptr<IGFont> font;
        FontStyle style;
        ASSERT_EQ(maker->FindFont(preset.id, &font, &style), kGOk) << preset.size;
        EXPECT_EQ(font->GetMetrics()->height, preset.size);
        EXPECT_EQ(style, preset.shaded ? shaded : plain) << preset.size;
    }
    // The presets of one size share one font.
    ref_ptr<IGFont> a, b;
    ASSERT_EQ(maker->FindFont(&StylePreset16, &a, nullptr), kGOk);
    ASSERT_EQ(maker->FindFont(&StylePreset16Shade, &b, nullptr), kGOk);
    // Comparing addresses shows that it is the same font object, not merely one of equal size.
    EXPECT_EQ(a.Get(), b.Get());
}

TEST_F(TextPresetsTest, RegisteringAgainReplacesThePresetsWithIdenticalOnes) {
    ASSERT_EQ(RegisterTextPresets(), kGOk);
    FontStyle first, second;
    // Holding the first font keeps it alive across the second registration. Otherwise the new font
    // could be given the same address, and the comparison of pointers below would mean nothing.
    ref_ptr<IGFont> firstFont, secondFont;
    ASSERT_EQ(maker->FindFont(&StylePreset20, &firstFont, &first), kGOk);
    ASSERT_EQ(RegisterTextPresets(), kGOk);
    ASSERT_EQ(maker->FindFont(&StylePreset20, &secondFont, &second), kGOk);
    EXPECT_EQ(first, second);
    EXPECT_NE(firstFont.Get(), secondFont.Get());
    EXPECT_EQ(secondFont->GetMetrics()->height, 20);
}

// A font whose face cannot be opened would draw nothing: none is made, and the system log
// (each test's own folder holds it) says why.
TEST_F(TextPresetsTest, AGameFontWithoutAFaceIsNotMadeAndTheSystemLogSaysWhy) {
    const struct {
        int32_t size;
        bool made;
    } cases[] = {{16, true}, {0, false}};
    // The order matters because both passes read the same log: size 16 must leave no complaint,
    // and only then may size 0 write one.
    for (const auto& c : cases) {
        EXPECT_EQ(bool(MakeGameFont(c.size, kDefaultFontFace)), c.made) << c.size;
        // The relative name is found in the test's current folder. The file is opened anew on each
        // pass to see fresh lines, and a file that does not exist reads as empty, which counts as
        // no complaint.
        std::ifstream file("log_system.txt");
        const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(log.find("no face could be opened") != std::string::npos, !c.made) << c.size << log;
    }
}

}  // namespace
