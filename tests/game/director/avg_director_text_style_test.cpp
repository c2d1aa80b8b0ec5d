// The message window's fonts and styles, built from the player's text settings.
#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "game/windows/speaker_style_table.h"
#include "game/windows/tesh_menu_parts.h"
#include "runtime/ig_font_maker.h"
#include "tests/game/director/avg_director_fixture.h"

namespace avg_director_test {
namespace {

using runtime_testing::ScriptedApp;

// Gives -1 when the style has no font, a height that none of the cases expects, so a missing style
// shows up as a failed comparison and the null font is never read.
int32_t FontHeight(const GLibGUID& style) {
    ref_ptr<IGFont> font;
    if (GLibIfSingleton<IGFontMaker>::GetInstance(kInstanceFontMaker)->FindFont(&style, &font, nullptr) != kGOk)
        return -1;
    return font->GetMetrics()->height;
}

// The adjustment is kept as text because the setting is stored as a string; that also lets a case
// hold 99999999999, which no int32_t can. The body height is expected of both the speaker's text
// and the name.
struct SizeCase {
    const char* face;  // null: the default face
    const char* sizeAdjust;
    int32_t body, ruby;
};

TEST_F(AvgDirectorTest, FontSizesFollowTheFaceAndTheAdjustmentWithinWhatAFontCanBe) {
    const SizeCase cases[] = {
        {nullptr, "0", 24, 10},
        {nullptr, "-2", 22, 10},
        {nullptr, "3", 27, 10},
        // Without a face of its own the ruby is drawn larger.
        {"", "0", 24, 18},
        // Saved settings from elsewhere: the body font keeps at least a pixel, and no
        // more than a font may have.
        {nullptr, "-1000000", 1, 10},
        {nullptr, "99999999999", kMaxFontSize, 10},
    };
    RunGame([&](ScriptedApp&) {
        ASSERT_EQ(avg->Init(player.Get()), kGOk);
        IGCDBNode* global = player->GetGlobalCDB();
        // Copied before the loop overwrites the setting. Cases with a null face write it back, so
        // the two after the empty face do not inherit that one.
        const std::string defaultFace = FindCDBString(global, "/config/screen/textfont");
        for (const SizeCase& c : cases) {
            const char* face = c.face ? c.face : defaultFace.c_str();
            ASSERT_EQ(global->GetStringData("/config/screen/textfont")->SetString(face), kGOk);
            ASSERT_EQ(global->GetStringData("config/screen/textsize_adj")->SetString(c.sizeAdjust), kGOk);
            // Init ran before these settings were written, so the window has to be refreshed
            // before the heights are read. With "-2" the body goes from 24 to 22 while the ruby
            // stays at 10.
            ASSERT_EQ(avg->RefreshTextWindow(), kGOk);
            for (const SpeakerStyle& style : kSpeakerStyles) {
                EXPECT_EQ(FontHeight(style.text), c.body) << c.sizeAdjust;
                EXPECT_EQ(FontHeight(style.name), c.body) << c.sizeAdjust;
                EXPECT_EQ(FontHeight(style.ruby), c.ruby) << c.sizeAdjust;
            }
            // The choice items stay at 18 in every case: neither the face nor the adjustment
            // reaches them.
            EXPECT_EQ(FontHeight(kChoiceItemStyle), 18) << c.sizeAdjust;
        }
        ASSERT_EQ(avg->Term(), kGOk);
    });
}

TEST_F(AvgDirectorTest, CharacterPicturesReplaceTheirCodesOnTheirFonts) {
    RunGame([&](ScriptedApp&) {
        struct PictureCase {
            const char* path;
            int32_t width;
        };
        // Each width is different, so the advance measured below tells which picture was drawn for
        // a code.
        const PictureCase pictures[] = {{"parts/gaiji/heart24.pgx", 7}, {"parts/gaiji/dot.pgx", 5},
                                        {"parts/gaiji/dash.pgx", 9}, {"parts/gaiji/heart16.pgx", 3}};
        for (const PictureCase& p : pictures)
            windows_test::WindowsFixture::Cache(p.path, windows_test::WindowsFixture::Picture({p.width, 4}, 1, {}).Get());
        // Set before Init, so the styles come out at the adjusted size without a refresh.
        ASSERT_EQ(player->GetGlobalCDB()->GetStringData("config/screen/textsize_adj")->SetString("-2"), kGOk);
        ASSERT_EQ(avg->Init(player.Get()), kGOk);
        IGFontMaker* maker = GLibIfSingleton<IGFontMaker>::GetInstance(kInstanceFontMaker);
        const auto advance = [&](const GLibGUID& style, uint32_t code) {
            ref_ptr<IGFont> font;
            GlyphMetrics metrics;
            if (maker->FindFont(&style, &font, nullptr) != kGOk || font->RenderGlyph(code, nullptr, &metrics) != kGOk)
                return -1;
            return int32_t(metrics.advance);
        };
        // The 22-pixel body still takes the 24-pixel heart.
        EXPECT_EQ(advance(kSpeakerStyles[0].text, 0x81A5), 7);
        EXPECT_EQ(advance(kSpeakerStyles[0].text, 0x9887), 9);
        EXPECT_EQ(advance(kSpeakerStyles[0].ruby, 0x819C), 5);
        // The same code gave 7 on the speaker's text: the replacement belongs to the font, and
        // here it is the 3-wide heart16 picture.
        EXPECT_EQ(advance(kFontIdDefaultBody, 0x81A5), 3);
        ASSERT_EQ(avg->Term(), kGOk);
    });
}

}  // namespace
}  // namespace avg_director_test
