/*
 * Runs the message window through whole pages and checks its frame, text, name plate and wait
 * cursor. A test builds the window inside Play, since its constructor takes the player that Play
 * starts, then sets a name and a text and steps frames while the text types. Settings reach the
 * window through the player's databases. Some are picked up by the next frame, such as the frame
 * type, the toolbar setting and the history flag; the others are applied here by calling
 * ApplyConfig or ApplyAlpha.
 */
#include "game/windows/avg_text_window.h"

#include "windows_fixture.h"

namespace {

using namespace windows_test;

class TextWindowTest : public WindowsFixture {
protected:
    void Build() {
        window = ref_ptr<AVG_TextWindow>(new AVG_TextWindow(player.Get()));
        ASSERT_EQ(root()->AddChild(window.Get(), 100), kGOk);
        Step();
    }
    // Runs frames while the window's command runs, at most a few seconds.
    void WhileBusy() {
        // The limit is in game time, so a command that never ends fails the caller's next check
        // instead of hanging the run.
        const uint32_t until = Now() + 5000;
        while (window->IsBusy() && Now() < until) Step();
    }
    // The cells lie side by side in the strip, so the left edge divided by the cell width is the
    // cell's index: 128 / 64 is cell 2.
    static int32_t Cell(GLibSpriteBg* sprite, int32_t cellWidth) { return SourceRect(sprite).left / cellWidth; }
    // The style of the first character of a sprite's text.
    static GLibGUID BodyStyle(GLibTextSprite* sprite) {
        // Without glyphs there is no front element to read, so an empty sprite gives a default
        // GLibGUID.
        return sprite->GetGlyphs().empty() ? GLibGUID() : sprite->GetGlyphs().front().attribute->font.bodyFontSet;
    }

    // Shared by the two tests below, one with no pictures cached and one with a layout picture
    // that has no layers.
    void RunAPageWithoutLayout();

    ref_ptr<AVG_TextWindow> window;
};

TEST_F(TextWindowTest, PartsArePlacedByTheLayoutLayers) {
    Play([&] {
        Build();
        EXPECT_EQ(window->GetTextSprite()->GetPos().x, kTextRect.left);
        EXPECT_EQ(window->GetTextSprite()->GetPos().y, kTextRect.top);
        EXPECT_EQ(window->GetTextSprite()->GetSize(), (GSize{kTextRect.Width(), kTextRect.Height()}));
        EXPECT_EQ(window->GetNameSprite()->GetSize(), (GSize{kNameRect.Width(), kNameRect.Height()}));
        EXPECT_EQ(window->GetFrame()->GetPos().x, kFramePos.left);
        EXPECT_EQ(window->GetFrame()->GetPos().y, kFramePos.top);
        EXPECT_EQ(window->GetNameWindow()->GetPos().x, kNameWindowPos.left);
        EXPECT_EQ(window->GetNameWindow()->GetPos().y, kNameWindowPos.top);
        // The cursor is a child of the text sprite, so its position is in the same coordinates as
        // the caret.
        EXPECT_EQ(window->GetWaitCursor()->GetParent(), window->GetTextSprite());
        EXPECT_FALSE(window->GetFrame()->IsVisible());
        EXPECT_FALSE(window->IsWaitCursorVisible());
        EXPECT_FALSE(window->GetWaitCursor()->IsVisible());
    });
}

// Without its layout the window still builds, at the origin and without size, and runs a page.
void TextWindowTest::RunAPageWithoutLayout() {
    Build();
    EXPECT_EQ(window->GetTextSprite()->GetSize(), (GSize{0, 0}));
    EXPECT_EQ(window->GetTextSprite()->GetPos().x, 0);
    window->SetName(Sjis("ミオ").c_str(), "");
    window->SetText(Sjis("こんにちは").c_str());
    ASSERT_EQ(window->SetCommand("text_effect"), kGOk);
    window->SetWaitCursorVisible(true);
    // The skip ends the typing, so 300 ms is enough for the window to stop being busy.
    window->SkipCommand(0);
    StepFor(300);
    EXPECT_FALSE(window->IsBusy());
    window->ClearText();
    Step();
}

TEST_F(TextWindowTest, MissingPicturesLeaveAnEmptyButWorkingWindow) {
    Play([&] { RunAPageWithoutLayout(); }, false);
    EXPECT_FALSE(h.boxes.empty());  // the missing pictures were reported
}

TEST_F(TextWindowTest, ALayoutWithoutLayersLeavesAnEmptyButWorkingWindow) {
    Play([&] {
        // This bare picture takes the place of the layout that Play cached under the same name. It
        // has to be there before Build creates the window.
        Cache("pic/parts/frame/textframe.pgx", Picture({8, 8}, 1, {}).Get());
        RunAPageWithoutLayout();
    });
}

TEST_F(TextWindowTest, APageShowsItsNameAndTextTypingAndEndsTheTextEffect) {
    Play([&] {
        Build();
        // The window itself has no opening or closing to wait for.
        for (const char* command : {"open", "close", "other"}) {
            ASSERT_EQ(window->SetCommand(command), kGOk);
            Step();
            EXPECT_FALSE(window->IsBusy()) << command;
        }
        window->SetName(Sjis("紗良").c_str(), "");
        window->SetText(Sjis("潮風が吹いている。").c_str());
        ASSERT_EQ(window->SetCommand("text_effect"), kGOk);
        // The frame, hidden after Build, appears with the command itself, before any frame has
        // run.
        EXPECT_TRUE(window->GetFrame()->IsVisible());
        StepFor(100);
        EXPECT_TRUE(window->IsBusy());  // nine characters at speed 50 take longer
        EXPECT_FALSE(window->GetTextSprite()->IsAllShown());
        EXPECT_TRUE(window->GetNameWindow()->IsOpen());
        WhileBusy();
        EXPECT_FALSE(window->IsBusy());
        EXPECT_TRUE(window->GetTextSprite()->IsAllShown());
        EXPECT_EQ(window->GetNameSprite()->GetGlyphs().size(), 2u);
        EXPECT_EQ(window->GetNameWindow()->GetPlate()->GetAlpha(), 255);  // the default setting

        // A skipped effect shows the whole text at once.
        window->ClearText();
        // An empty name closes the name window that the previous page opened, which is checked at
        // the end.
        window->SetName("", "");
        window->SetText(Sjis("次の頁。").c_str());
        ASSERT_EQ(window->SetCommand("text_effect"), kGOk);
        Step();
        window->SkipCommand(0);
        Step();
        EXPECT_FALSE(window->IsBusy());
        EXPECT_TRUE(window->GetTextSprite()->IsAllShown());
        // The name plate takes 100 ms to fade out and is hidden only after that, so 150 ms leaves
        // a few frames to spare.
        StepFor(150);
        EXPECT_FALSE(window->GetNameWindow()->IsOpen());
        EXPECT_FALSE(window->GetNameWindow()->GetPlate()->IsVisible());
    });
}

// The true name chooses the style if there is one, otherwise the shown name does. With neither,
// the text is narration: frame type 1 takes the person's style, so person 2 gives 3 and the
// unknown person 7 gives 0, while frame type 0 gives 0. A speaker wins over the viewpoint, as the
// last row shows with 8. The name sprite draws only the shown name, so a true name alone leaves it
// empty.
TEST_F(TextWindowTest, TheSpeakerAndTheViewpointChooseTheStyles) {
    const struct {
        const char* name;
        const char* trueName;
        int32_t frameType;
        int32_t person;
        int32_t textStyle;
        int32_t nameStyle;  // -1: no name
    } cases[] = {
        {"", "", 0, 0, 0, -1},
        {"ミオ", "", 0, 0, 1, 1},
        {"？？？", "紗良", 0, 0, 2, 2},  // the true name counts
        {"ミオ＠", "", 0, 0, 13, 13},
        {"", "", 1, 2, 3, -1},
        {"", "", 1, 7, 0, -1},
        {"", "灯子", 0, 0, 6, -1},
        {"誰か", "", 0, 0, 7, 7},
        {"店主", "", 1, 3, 8, 8},
    };
    Play([&] {
        Build();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " / " << c.trueName << " frame " << c.frameType);
            ASSERT_EQ(System()->GetLongData("avg/viewpoint/frametype")->SetValue(c.frameType), kGOk);
            ASSERT_EQ(System()->GetLongData("avg/viewpoint/person")->SetValue(c.person), kGOk);
            // BodyStyle reads the first glyph, so each row starts from a cleared page.
            window->ClearText();
            window->SetName(Sjis(c.name).c_str(), Sjis(c.trueName).c_str());
            window->SetText(Sjis("あ").c_str());
            EXPECT_EQ(BodyStyle(window->GetTextSprite()), kSpeakerStyles[size_t(c.textStyle)].text);
            // The -1 must not reach the index, where the cast to size_t would turn it into a huge
            // number.
            if (c.nameStyle >= 0)
                EXPECT_EQ(BodyStyle(window->GetNameSprite()), kSpeakerStyles[size_t(c.nameStyle)].name);
            else
                EXPECT_TRUE(window->GetNameSprite()->GetGlyphs().empty());
        }
    });
}

TEST_F(TextWindowTest, FitChecksCompareTheTextWithItsArea) {
    Play([&] {
        Build();
        // The text area is 600 by 80 less a 10-pixel top margin: five lines do not fit.
        window->SetName(Sjis("ミオ").c_str(), "");
        window->SetText(Sjis("短い文。").c_str());
        EXPECT_TRUE(window->CheckTextFits());
        EXPECT_TRUE(window->CheckNameFits());
        window->ClearText();
        // The doubled backslash puts a backslash and an n into the text, which the window takes as
        // a line break. Five lines of 16 pixels need at least 80, and only 70 are free.
        window->SetText(Sjis("一\\n二\\n三\\n四\\n五").c_str());
        EXPECT_FALSE(window->CheckTextFits());
        window->ClearText();
        // The name area is 200 by 26: fifteen 16-pixel characters take a second line.
        window->SetName(Sjis("とてもとてもながいなまえのひと").c_str(), "");
        // Fifteen characters need 240 pixels. Twelve fit into the 200, and the second line brings
        // the height to at least 32, more than 26.
        EXPECT_FALSE(window->CheckNameFits());
    });
}

TEST_F(TextWindowTest, TheWaitCursorFollowsTheCaretWhileShown) {
    Play([&] {
        Build();
        window->SetText(Sjis("あいう").c_str());
        ASSERT_EQ(window->SetCommand("text_effect"), kGOk);
        // Skipping shows all three characters, so the caret rests behind the last one.
        window->SkipCommand(0);
        Step();
        window->SetWaitCursorVisible(true);
        Step();
        EXPECT_TRUE(window->GetWaitCursor()->IsVisible());
        const GPoint* caret = window->GetTextSprite()->GetCaretPos();
        // A caret at 0 would let the comparison below pass for a cursor that never moved.
        EXPECT_GT(caret->x, 0);
        EXPECT_EQ(window->GetWaitCursor()->GetPos().x, caret->x);
        EXPECT_EQ(window->GetWaitCursor()->GetPos().y, caret->y);
        window->SetWaitCursorVisible(false);
        EXPECT_FALSE(window->IsWaitCursorVisible());
        EXPECT_FALSE(window->GetWaitCursor()->IsVisible());
    });
}

// The alpha is 175 plus 80 for each unit of the setting, held to 0 to 255. So "-1" gives 95, "-3"
// would be -65 and becomes 0, and "2" would be 335 and becomes 255. An empty text counts as 0, and
// numbers too long for 32 bits end at the limit on their side. The numeric row expects 95 only
// because it follows "-1".
TEST_F(TextWindowTest, WindowAlphaFollowsTheSettingHeldToItsRange) {
    const struct {
        const char* setting;  // null: the item is a number, not a text
        uint8_t alpha;
    } cases[] = {{"1", 255},  {"0", 175},  {"-3", 0},   {"2", 255}, {"99999999999", 255}, {"-99999999999", 0},
                 {"", 175},   {"-1", 95},  {nullptr, 95}};  // a number leaves the alpha as it was
    Play([&] {
        Build();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.setting ? c.setting : "(a number)");
            // The rows store the item as a text or as a number, so the old item goes first.
            ASSERT_EQ(Global()->RemoveData("/config/screen/textwindow_alpha"), kGOk);
            if (c.setting) {
                ASSERT_EQ(Global()->GetStringData("/config/screen/textwindow_alpha")->SetString(c.setting), kGOk);
            } else {
                ASSERT_EQ(Global()->GetLongData("/config/screen/textwindow_alpha")->SetValue(1), kGOk);
            }
            window->ApplyAlpha();
            EXPECT_EQ(window->GetFrame()->GetAlpha(), c.alpha);
        }
        // The name plate reaches the alpha when it opens.
        window->SetName(Sjis("ミオ").c_str(), "");
        StepFor(AVG_NameWindow::kOpenMs + 20);
        // The 95 is left over from the last row of the table.
        EXPECT_EQ(window->GetNameWindow()->GetPlate()->GetAlpha(), 95);
    });
}

TEST_F(TextWindowTest, FrameFollowsTheViewpointTheToolbarAndTheSettings) {
    Play([&] {
        Build();
        GLibSpriteBg* frame = window->GetFrame();
        GLibSpriteBg* plate = window->GetNameWindow()->GetPlate();
        ASSERT_EQ(System()->GetLongData("avg/viewpoint/frametype")->SetValue(1), kGOk);
        Step();
        EXPECT_EQ(Cell(frame, 64), 1);
        EXPECT_EQ(Cell(plate, kNamePlate.width), 1);
        ASSERT_EQ(System()->GetLongData("avg/viewpoint/frametype")->SetValue(2), kGOk);  // not a frame type
        Step();
        // Frame type 2 is ignored and the frame keeps cell 1 from the step before.
        EXPECT_EQ(Cell(frame, 64), 1);

        ASSERT_EQ(Global()->GetStringData("/config/screen/toolbar_fix")->SetString("fix"), kGOk);
        Step();
        // A fixed toolbar moves the window's content up by 14 pixels, and "auto" puts it back.
        EXPECT_EQ(window->GetContent()->GetPos().y, -14);
        ASSERT_EQ(Global()->GetStringData("/config/screen/toolbar_fix")->SetString("auto"), kGOk);
        Step();
        EXPECT_EQ(window->GetContent()->GetPos().y, 0);

        ASSERT_EQ(Global()->GetStringData("/config/screen/textwindow")->SetString("window3"), kGOk);
        window->ApplyConfig();
        EXPECT_EQ(Cell(frame, 64), 2);
        // The heroine view overrides the chosen window only while it is set: cell 3 now, and cell
        // 2 of "window3" again once it is 0.
        ASSERT_EQ(Local()->GetLongData("/Glimsy/HeroineView")->SetValue(1), kGOk);
        window->ApplyConfig();
        EXPECT_EQ(Cell(frame, 64), 3);
        ASSERT_EQ(Local()->GetLongData("/Glimsy/HeroineView")->SetValue(0), kGOk);
        window->ApplyConfig();
        EXPECT_EQ(Cell(frame, 64), 2);
    });
}

TEST_F(TextWindowTest, ANewFontRedrawsThePageWhole) {
    Play([&] {
        Build();
        window->SetName(Sjis("ミオ").c_str(), "");
        window->SetText(Sjis("灯台の上で。").c_str());
        ASSERT_EQ(window->SetCommand("text_effect"), kGOk);
        Step();
        window->ApplyConfig();  // nothing changed: the page keeps typing
        EXPECT_FALSE(window->GetTextSprite()->IsAllShown());
        ASSERT_EQ(Global()->GetStringData("config/screen/textsize_adj")->SetString("-2"), kGOk);
        window->ApplyConfig();
        EXPECT_TRUE(window->GetTextSprite()->IsAllShown());
        EXPECT_EQ(window->GetTextSprite()->GetGlyphs().size(), 6u);
        EXPECT_EQ(window->GetNameSprite()->GetGlyphs().size(), 2u);
        // The redraw shows the page at once but must leave the typing speed as it was, or later
        // pages would not type.
        EXPECT_EQ(window->GetTextSprite()->GetTextSpeed(), AVG_TextWindow::kTextSpeed);
    });
}

TEST_F(TextWindowTest, TheHistoryScreenShowsThePageWhole) {
    Play([&] {
        Build();
        window->SetText(Sjis("灯台の上で。").c_str());
        Step();
        // The text has to be still typing here, or the check after the flag is set would prove
        // nothing.
        EXPECT_FALSE(window->GetTextSprite()->IsAllShown());
        ASSERT_EQ(Local()->GetLongData("/system/history/active")->SetValue(1), kGOk);
        Step();
        EXPECT_TRUE(window->GetTextSprite()->IsAllShown());
    });
}

}  // namespace
