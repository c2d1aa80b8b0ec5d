// The slot lists: numbered pages filling one slot a frame, damaged saves, the history page
// newest first, the title sizes and the preview of a save.
#include "screens/save/avg_save_data_list.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "ui/text_presets.h"
#include "imaging/create_bg.h"
#include "scenario/cdb_read.h"
#include "scenario/save_data_format.h"
#include "screens/save/avg_save_data_sprite.h"
#include "screens/save/read_save_entry.h"
#include "screens/save/save_data_preview.h"
#include "screens/save/save_slot_text.h"
#include "tests/screens/save_screen_fixture.h"
#include "tests/support/repeated_text.h"

namespace save_screen_test {
namespace {

std::vector<std::string> PageFiles() {
    std::vector<std::string> files;
    for (int i = 1; i <= 8; ++i) files.push_back(FormatToString("save/data%03d.sav", i));
    return files;
}

TEST_F(SaveScreenTest, ANumberedPageFillsOneSlotAFrameAndShowsDamagedSavesAsDamaged) {
    Play([&] {
        SetUpScreen();
        WriteSave("save/data001.sav", nullptr, "Chapter one", 0);
        std::vector<uint8_t> good = ReadBytes("save/data001.sav");
        // Damaged in different ways: not a save, cut short, its information overwritten,
        // and announcing a thumbnail too large to list.
        WriteBytes("save/data002.sav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
        WriteBytes("save/data003.sav", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
        std::vector<uint8_t> info = good;
        for (size_t i = kSaveHeaderSize; i < kSaveHeaderSize + 16; ++i) info[i] = 0xEE;
        WriteBytes("save/data004.sav", info);
        SaveDataHeader header = SaveDataHeader::Decode(good.data());
        header.thumbnailWidth = kMaxListedThumbnailSide + 1;
        header.thumbnailHeight = 1;
        std::vector<uint8_t> huge = good;
        header.Encode(huge.data());
        huge.resize(huge.size() + (kMaxListedThumbnailSide + 1) * 4);
        WriteBytes("save/data005.sav", huge);
        // Slot 1 is written last.
        WriteSave("save/data001.sav", nullptr, "Chapter one", 7200);

        for (const bool saveMode : {true, false}) {
            SCOPED_TRACE(saveMode ? "save mode" : "load mode");
            ref_ptr<AVGSaveDataList> list(new AVGSaveDataList(player.Get(), PageFiles(), 0));
            list->SetSaveMode(saveMode);
            list->SetSize(kList.right - kList.left, kList.bottom - kList.top);
            ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
            Step();
            EXPECT_LE(list->GetCount(), 2u);
            Step(8);
            ASSERT_EQ(list->GetCount(), 8u);
            Step();
            for (int32_t id = 0; id < 8; ++id) {
                SCOPED_TRACE(id + 1);
                // Keys are the entries' places, in slot order.
                EXPECT_EQ(list->GetId(uint32_t(id)), id);
                EXPECT_EQ(list->IsItemEnabled(id), saveMode || id == 0);
            }
            // Each slot's number, and its texts: date and title for a save, a notice for a
            // damaged one, none for an empty slot.
            std::map<int64_t, size_t> texts;
            for (AVGSaveDataSprite* slot : ChildrenOf<AVGSaveDataSprite>(list.Get()))
                for (NumberSprite* number : ChildrenOf<NumberSprite>(slot))
                    texts[number->GetValue()] = ChildrenOf<GLibTextSprite>(slot).size();
            EXPECT_EQ(texts, (std::map<int64_t, size_t>{{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {8, 0}}));
            // The newest save is selected and previewed.
            list->SelectNewest();
            const AVGSaveDataInfo* newest = list->GetSelectedEntry();
            ASSERT_NE(newest, nullptr);
            EXPECT_EQ(newest->number, 1);
            EXPECT_TRUE(newest->valid);
            EXPECT_FALSE(newest->damaged);
            ASSERT_EQ(list->Detach(), kGOk);
        }
        // What each slot was read as.
        ref_ptr<AVGSaveDataEnumJob> job(new AVGSaveDataEnumJob(player.Get(), std::vector<AVGSaveDataInfo>(8)));
        const char* expected[] = {"valid", "damaged", "damaged", "damaged", "damaged", "empty", "empty", "empty"};
        for (int32_t i = 0; i < 8; ++i) {
            AVGSaveDataInfo& entry = job->Entries()[size_t(i)];
            entry.path = PageFiles()[size_t(i)];
            ASSERT_TRUE(job->LoadEntryInfo(i));
            EXPECT_STREQ(entry.valid ? "valid" : entry.damaged ? "damaged" : "empty", expected[i]) << i + 1;
        }
        EXPECT_FALSE(job->LoadEntryInfo(8));
        EXPECT_FALSE(job->LoadEntryInfo(-1));
    });
}

TEST_F(SaveScreenTest, TheHistoryPageListsItsKindNewestFirstAndRereadsASlotSavedAnew) {
    Play([&] {
        SetUpScreen();
        WriteSave("save/h1.sav", "history", "first", 0);
        WriteSave("save/h2.sav", "history", "third", 20);
        WriteSave("save/h3.sav", "history", "second", 10);
        WriteSave("save/a1.sav", "autosave", "automatic", 30);
        WriteSave("save/data001.sav", nullptr, "numbered", 40);
        ref_ptr<AVGSaveDataList> list(new AVGSaveDataList(player.Get(), "history"));
        list->SetSize(kList.right - kList.left, kList.bottom - kList.top);
        ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
        Step(5);
        ASSERT_EQ(list->GetCount(), 3u);
        std::vector<std::string> titles;
        for (uint32_t i = 0; i < 3; ++i) {
            ASSERT_EQ(list->SetSelect(list->GetId(i)), kGOk);
            titles.push_back(FindCDBString(list->GetSelectedEntry()->info.Get(), "/chaptor/title"));
            EXPECT_EQ(list->GetSelectedEntry()->number, 0);
        }
        EXPECT_EQ(titles, (std::vector<std::string>{"third", "second", "first"}));
        list->SelectNewest();
        EXPECT_EQ(list->GetSelectedEntry()->path, "save/h2.sav");

        // Saved anew: read again and its slot made anew.
        AVGSaveDataInfo* entry = list->GetSelectedEntry();
        WriteSave(entry->path, "history", "rewritten", 50);
        entry->dirty = true;
        Step();
        EXPECT_FALSE(entry->dirty);
        EXPECT_EQ(FindCDBString(entry->info.Get(), "/chaptor/title"), "rewritten");
        EXPECT_EQ(entry->lastWrite, SaveFileWriteTime(entry->path)) << "the date line shows the new save";
        ASSERT_EQ(list->Detach(), kGOk);
    });
}

// Without its filter the search would list the saves of every kind as this page's.
TEST_F(SaveScreenTest, AKindThatCannotBeSearchedForListsNothing) {
    struct FilterRefusingPlayer : GLibScenario {
        [[nodiscard]] GResult SetEnumFilter(const char*) override { return kGFail; }
    };
    Play([&] {
        SetUpScreen(ref_ptr<GLibScenario>(new FilterRefusingPlayer));
        WriteSave("save/h1.sav", "history", "first", 0);
        WriteSave("save/data001.sav", nullptr, "numbered", 10);
        ref_ptr<AVGSaveDataList> list(new AVGSaveDataList(player.Get(), "history"));
        list->SetSize(kList.right - kList.left, kList.bottom - kList.top);
        ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
        Step(5);
        EXPECT_EQ(list->GetCount(), 0u);
        ASSERT_EQ(list->Detach(), kGOk);
    });
}

TEST_F(SaveScreenTest, LongerTitlesAreSetSmallerAndLower) {
    struct Case {
        size_t bytes;
        const GLibGUID* style;
        int32_t drop;
    };
    for (const Case& c : {Case{16, &StylePreset16, 0}, Case{17, &StylePreset12, 2}, Case{22, &StylePreset12, 2},
                          Case{23, &StylePreset10, 6}}) {
        const SlotTitleLook look = SlotTitleLookFor(c.bytes);
        EXPECT_EQ(look.style.bodyFontSet, *c.style) << c.bytes;
        EXPECT_EQ(look.drop, c.drop) << c.bytes;
    }
}

// The characters of a text sprite that a colour tag drew in red.
std::string RedTextOf(const GLibTextSprite* sprite) {
    constexpr RgbaColour kRed = RgbaColour::FromRrggbbaa(0xFF0000FF);
    std::string red;
    for (const TextGlyph& glyph : sprite->GetGlyphs()) {
        const GLibTextAttrib& look = *glyph.attribute;
        const bool overridden = (look.overrideFlags & GLibTextAttrib::kOverrideBody) != 0;
        if (overridden && look.bodyColours.top == kRed) red += char(glyph.code);
    }
    return red;
}

// A slot's title is story text, what "%s" makes of it: read for tags as the page text is,
// never as a format, and set in the size its whole length calls for, however little of it
// the place can show.
TEST_F(SaveScreenTest, ASlotTitleKeepsItsTagsInTheSizeOfItsWholeLength) {
    const GRect small = {144, 36, 160, 40};  // room for three letters at the smallest size
    const struct {
        const char* title;
        std::string shown;
        std::string red;
        bool smallPlace;
        const GLibGUID* style;
        int32_t drop;
    } cases[] = {
        {"%d<#FF0000>r\\%%", "%dr%%", "r%%", false, &StylePreset16, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABC", "", true, &StylePreset10, 6},
        {"<#FF0000>ABCDEFGHIJKLMNOP", "ABC", "ABC", true, &StylePreset10, 6},
        // A ruby tag without its equals sign draws nothing and is left out (第一話<序>); before
        // a trailing "\" the text since the last tag is dropped, as a page drops it
        // (第一<#FF0000>話\). Neither is reported: the title is the save's.
        {"\x91\xE6\x88\xEA\x98\x62<\x8F\x98>", "\x91\xE6\x88\xEA\x98\x62", "", false, &StylePreset16, 0},
        {"\x91\xE6\x88\xEA<#FF0000>\x98\x62\\", "\x91\xE6\x88\xEA", "", false, &StylePreset16, 0},
    };
    Play([&] {
        SetUpScreen();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            ref_ptr<IGBg> slotPicture = LoadBg("pic/parts/save/data.pgx", 5);
            if (c.smallPlace) {
                slotPicture = Picture({"", 245, 117, 0xFF203858,
                                       {{"%thumb", {8, 10, 136, 106}}, {"%info", {144, 10, 242, 30}}, {"%info", small}}});
            }
            AVGSaveDataInfo entry;
            entry.valid = true;
            entry.info = ref_ptr<IGCDBNode>(new GLibCDBNode());
            ASSERT_EQ(entry.info->GetStringData("/chaptor/title")->SetString(c.title), kGOk);
            ref_ptr<AVGSaveDataSprite> slot(new AVGSaveDataSprite(slotPicture.Get(), entry));
            ASSERT_EQ(Root()->AddChild(slot.Get(), 10), kGOk);
            Step();
            // The date above, the title below.
            std::vector<GLibTextSprite*> texts = ChildrenOf<GLibTextSprite>(slot.Get());
            ASSERT_EQ(texts.size(), 2u);
            GLibTextSprite* title = texts[0]->GetPos().y > texts[1]->GetPos().y ? texts[0] : texts[1];
            EXPECT_EQ(game_ui_test::TextOf(title), c.shown);
            EXPECT_EQ(RedTextOf(title), c.red);
            EXPECT_EQ(title->GetGlyphs().front().attribute->font.bodyFontSet, *c.style);
            EXPECT_EQ(int32_t(title->GetPos().y), 36 + c.drop);
            ASSERT_EQ(slot->Detach(), kGOk);
        }
    });
}

TEST_F(SaveScreenTest, ThePreviewShowsASaveAndEmptiesForASlotWithout) {
    Play([&] {
        SetUpScreen();
        ref_ptr<SaveDataPreview> preview(new SaveDataPreview(LoadBg("pic/parts/save/save.pgx", 5).Get(), player.Get()));
        ASSERT_EQ(Root()->AddChild(preview.Get(), 10), kGOk);
        ref_ptr<IGCDBNode> info(new GLibCDBNode());
        ASSERT_EQ(info->GetStringData("page/text/text")->SetString("The page."), kGOk);
        ref_ptr<IGBg> thumbnail = CreateBg(4, 3, 0, 0);
        const struct {
            int32_t number;
            const char* title;
            std::string shown;
            std::string red;
        } cases[] = {
            {3, "A <#FF0000>red title", "A red title", "red title"},
            // A tag left open ends the text, as on a page; a ruby tag without its equals sign
            // is left out (第一話<序>); a trailing "\" drops the text since the last tag
            // (第一<#FF0000>話\). Nothing is reported here: the title is the save's.
            {0, "A <broken tag", "A ", ""},
            {3, "\x91\xE6\x88\xEA\x98\x62<\x8F\x98>", "\x91\xE6\x88\xEA\x98\x62", ""},
            {3, "\x91\xE6\x88\xEA<#FF0000>\x98\x62\\", "\x91\xE6\x88\xEA", ""},
        };
        for (const auto& c : cases) {
            ASSERT_EQ(info->GetStringData("/chaptor/title")->SetString(c.title), kGOk);
            preview->Show(info.Get(), c.number, thumbnail.Get());
            Step();
            EXPECT_EQ(ChildrenOf<GLibSprite>(preview.Get()).size(), 5u);
            NumberSprite* digits = FindChild<NumberSprite>(preview.Get());
            ASSERT_NE(digits, nullptr);
            EXPECT_EQ(digits->IsVisible(), c.number != 0);
            // The title first of the texts, in the order the preview adds its parts.
            const GLibTextSprite* title = ChildrenOf<GLibTextSprite>(preview.Get())[0];
            EXPECT_EQ(game_ui_test::TextOf(title), c.shown);
            EXPECT_EQ(RedTextOf(title), c.red);
        }
        preview->Show(nullptr, 3, nullptr);
        Step();
        EXPECT_TRUE(ChildrenOf<GLibSprite>(preview.Get()).empty());
        ASSERT_EQ(preview->Detach(), kGOk);
    });
}

// The event picture's registered thumbnail stands in for the captured frame, unless the page
// was seen through an overlay (a sepia or grey tint): then the frame as the player saw it stays.
TEST_F(SaveScreenTest, AnEventPictureStandsInForTheThumbnailUnlessAnOverlayTintedThePage) {
    Play([&] {
        SetUpScreen();
        PutPicture("pic/thumb/event.pgx", Solid(4, 3, 0xFF00FF00).Get());
        ASSERT_EQ(player->GetTableCDB()->GetStringData("/cg/7/thumbnail")->SetString("thumb/event.pgx"), kGOk);
        const struct {
            const char* overlay;
            bool eventPicture;
        } cases[] = {{"", true}, {"#sep", false}, {"#mono", false}};
        for (const auto& c : cases) {
            ref_ptr<IGCDBNode> info(new GLibCDBNode());
            ASSERT_EQ(info->GetLongData("/page/plane/cg/no")->SetValue(7), kGOk);
            if (*c.overlay) {
                ASSERT_EQ(info->GetStringData("/page/plane/overlap/name")->SetString(c.overlay), kGOk);
            }
            ref_ptr<IGCDBNode> state(new GLibCDBNode());
            SaveThumbnail captured;
            captured.width = 4;
            captured.height = 3;
            captured.pixels.assign(4 * 3 * 4, 0x80);
            std::vector<uint8_t> bytes;
            ASSERT_EQ(EncodeSaveData(kAppName, kSaveDefaultTitle, info.Get(), captured, state.Get(), bytes), kGOk);
            WriteBytes("save/data001.sav", bytes);
            AVGSaveDataInfo entry;
            entry.path = "save/data001.sav";
            ReadSaveEntry(player.Get(), entry);
            ASSERT_TRUE(entry.valid && entry.thumbnail) << c.overlay;
            EXPECT_EQ(entry.thumbnail->GetBits()[0] & 0xFFFFFF, c.eventPicture ? 0x00FF00u : 0x808080u) << c.overlay;
        }
    });
}

TEST_F(SaveScreenTest, AVeryLongPageTextIsCutToWhatItsPlaceCanShow) {
    // Cut on whole characters only, never more than the place can hold at the smallest type.
    const std::string wide = "\x82\xA0";  // あ
    const struct {
        std::string text;
        GRect place;
        std::string cut;
    } cases[] = {
        {"short", {0, 0, 100, 20}, "short"},
        {std::string(1000, 'a'), {0, 0, 40, 5}, std::string(10, 'a')},
        {std::string(1000, 'a'), {0, 0, 40, 25}, std::string(30, 'a')},
        {"a" + wide + wide + wide + wide + wide, {0, 0, 40, 5}, "a" + wide + wide + wide + wide},
        {"abc", {0, 0, -5, -5}, "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(CutToPlace(c.text, c.place), c.cut) << c.text.size();
}

// The lines a text takes when set in the style on lines of that width.
size_t LinesOf(const std::string& text, const TextFontSet& style, int32_t width) {
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    sprite->SetSize(width, 1000);
    sprite->SetFontSet(style);
    EXPECT_EQ(sprite->AddPlainText(text.c_str(), nullptr), kGOk);
    EXPECT_EQ(sprite->Layout(), kGOk);
    return sprite->GetLines().size();
}

TEST_F(SaveScreenTest, ATitleIsCutToWhatOneLineOfItsWidthShows) {
    Play([&] {
        SetUpScreen();
        const std::string wide = "\x82\xA0";  // あ
        const std::string texts[] = {brovel_test::Repeated(wide, 100000), std::string(100000, 'i'),
                                     "a" + brovel_test::Repeated(wide, 50),
                                     "short", "two\nlines"};
        constexpr int32_t kWidth = 126;
        for (const TextFontSet& style : {SlotTitleLookFor(0).style, SlotTitleLookFor(23).style, PreviewTitleStyle()}) {
            std::vector<std::string> cuts;
            for (const std::string& text : texts) {
                const std::string cut = CutToWidth(text, style, kWidth);
                SCOPED_TRACE(cut);
                // Whole characters from the start, on one line...
                EXPECT_EQ(CutSjis(text, cut.size()), cut);
                EXPECT_EQ(LinesOf(cut, style, kWidth), 1u);
                // ...and the next character would not have fitted on it.
                if (cut.size() < text.size() && text[cut.size()] != '\n') {
                    EXPECT_EQ(LinesOf(text.substr(0, NextSjisChar(text, cut.size())), style, kWidth), 2u);
                }
                cuts.push_back(cut);
            }
            EXPECT_EQ(cuts[3], "short");
            EXPECT_EQ(cuts[4], "two");
            // Measured, not counted: narrow letters fit more bytes than wide characters.
            EXPECT_GT(cuts[1].size(), cuts[0].size());
            EXPECT_EQ(CutToWidth(texts[0], style, 0), "");
        }
    });
}

// The lines a tagged text takes, and its characters drawn in red, when set in the style
// on lines of that width.
struct TaggedLayout {
    size_t lines = 0;
    std::string red;
};
TaggedLayout LayOutTagged(const std::string& text, const TextFontSet& style, int32_t width) {
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    sprite->SetSize(width, 1000);
    sprite->SetFontSet(style);
    EXPECT_EQ(sprite->AddText(text.c_str()), kGOk);
    EXPECT_EQ(sprite->Layout(), kGOk);
    return {sprite->GetLines().size(), RedTextOf(sprite.Get())};
}

// Cut to what one line shows, a tagged title keeps every tag whole (a colour tag, a ruby
// tag with its base and ruby, in both forms): what is left is a run of the title's whole
// pieces, drawn with their colours, and the next character would not have fitted.
TEST_F(SaveScreenTest, ATaggedTitleIsCutBetweenItsTags) {
    const std::string kanji = "\x8A\xBF\x8E\x9A";          // 漢字
    const std::string kana = "\x82\xA9\x82\xF1\x82\xB6";  // かんじ
    const std::string wide = "\x82\xA0";                  // あ
    struct Piece {
        std::string text;
        bool draws;  // a character, or a ruby tag
    };
    const struct {
        std::vector<Piece> pieces;  // repeated to make the title
        std::string red;            // the characters a colour tag draws in red
    } cases[] = {
        {{{"<#FF0000>", false}, {wide, true}}, "\xA0"},
        {{{"<" + kanji + "=" + kana + ">", true}}, ""},
        {{{"\x81\x83" + kanji + "\x81\x81" + kana + "\x81\x84", true}}, ""},  // ＜漢字＝かんじ＞
        {{{"<#FF0000>", false}, {"a", true}, {"<#FFFFFF>", false}, {"b", true}}, "a"},
    };
    Play([&] {
        SetUpScreen();
        constexpr int32_t kWidth = 126;
        for (const TextFontSet& style : {SlotTitleLookFor(23).style, PreviewTitleStyle()}) {
            for (const auto& c : cases) {
                std::vector<Piece> pieces;
                std::string title;
                for (int i = 0; i < 200; ++i) {
                    for (const Piece& piece : c.pieces) {
                        pieces.push_back(piece);
                        title += piece.text;
                    }
                }
                const std::string cut = CutToWidth(title, style, kWidth);
                SCOPED_TRACE(cut);
                // Whole pieces from the start...
                std::string whole;
                size_t taken = 0;
                while (taken < pieces.size() && whole.size() < cut.size()) whole += pieces[taken++].text;
                ASSERT_EQ(whole, cut);
                // ...on one line, with their colours...
                const TaggedLayout shown = LayOutTagged(cut, style, kWidth);
                EXPECT_EQ(shown.lines, 1u);
                EXPECT_EQ(shown.red.empty(), c.red.empty());
                EXPECT_EQ(shown.red.find_first_not_of(c.red), std::string::npos);
                // ...and the next piece that draws would not have fitted.
                std::string next = cut;
                while (taken < pieces.size() && !pieces[taken].draws) next += pieces[taken++].text;
                ASSERT_LT(taken, pieces.size());
                next += pieces[taken].text;
                EXPECT_EQ(LayOutTagged(next, style, kWidth).lines, 2u);
            }
        }
    });
}

TEST_F(SaveScreenTest, AnEndlessTitleStaysOnOneLineOfItsSlotAndOfThePreview) {
    const std::string endless = brovel_test::Repeated("\x82\xA0", 100000);  // あ…
    Play([&] {
        SetUpScreen();
        WriteSave("save/data001.sav", nullptr, endless.c_str(), 0);
        ref_ptr<AVGSaveDataList> list(new AVGSaveDataList(player.Get(), PageFiles(), 0));
        list->SetSize(kList.right - kList.left, kList.bottom - kList.top);
        ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
        Step(10);
        AVGSaveDataSprite* slot = FindChild<AVGSaveDataSprite>(list.Get());
        ASSERT_NE(slot, nullptr);
        // The date, then the title: on one line, inside the slot.
        const std::vector<GLibTextSprite*> texts = ChildrenOf<GLibTextSprite>(slot);
        ASSERT_EQ(texts.size(), 2u);
        const GLibTextSprite* title = texts[1];
        EXPECT_EQ(title->GetLines().size(), 1u);
        EXPECT_FALSE(title->IsOverflowed());
        EXPECT_LE(title->GetPos().y + float(title->GetTextHeight()), float(slot->GetSize().height));
        ASSERT_EQ(list->Detach(), kGOk);

        ref_ptr<SaveDataPreview> preview(new SaveDataPreview(LoadBg("pic/parts/save/save.pgx", 5).Get(), player.Get()));
        ASSERT_EQ(Root()->AddChild(preview.Get(), 10), kGOk);
        ref_ptr<IGCDBNode> info(new GLibCDBNode());
        ASSERT_EQ(info->GetStringData("/chaptor/title")->SetString(endless.c_str()), kGOk);
        ASSERT_EQ(info->GetStringData("page/text/text")->SetString(endless.c_str()), kGOk);
        preview->Show(info.Get(), 3, nullptr);
        Step();
        const std::vector<GLibTextSprite*> previewTexts = ChildrenOf<GLibTextSprite>(preview.Get());
        ASSERT_EQ(previewTexts.size(), 2u);
        // The title first (in the order the preview adds its parts): one line of its place.
        EXPECT_EQ(previewTexts[0]->GetLines().size(), 1u);
        EXPECT_FALSE(previewTexts[0]->IsOverflowed());
        // The page text: cut only for cost, so what is left still runs past its place.
        const GSize size = previewTexts[1]->GetSize();
        EXPECT_LE(previewTexts[1]->GetGlyphCount(), (size.width * 2 / 10 + 2) * (size.height / 10 + 1) / 2);
        EXPECT_TRUE(previewTexts[1]->IsOverflowed());
        ASSERT_EQ(preview->Detach(), kGOk);
    });
}

}  // namespace
}  // namespace save_screen_test
