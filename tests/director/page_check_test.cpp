/*
 * Runs the content check over pages built by hand and compares the messages it reports, in their
 * order. The fixture fills the player's table with one background and two characters, and a
 * stand-alone text window decides by byte count whether a name or text fits. A test writes its
 * page into the tree, then calls Check, which empties the old messages, runs the check and returns
 * the new ones. The working folder is a temporary one, since voice files are looked up relative to
 * it.
 */
#include <filesystem>
#include <fstream>

#include "director/director/glib_sc_window.h"
#include "director/director/page_check.h"
#include "director/director/sc_effect_line.h"
#include "director/director/sc_text_literals.h"
#include "effect_fixture.h"
#include "platform/testing/temp_folder.h"

namespace {

using director_test::EffectFixture;
using director_test::EffectNode;

// A text window whose fields hold a given number of bytes.
class FieldWindow : public GLibScTextWindow {
public:
    void SetName(const char* name, const char*) override { name_ = name; }
    void SetText(const char* text) override { text_ = text; }
    void ClearText() override { text_.clear(), name_.clear(); }
    void SetWaitCursorVisible(bool) override {}
    bool IsWaitCursorVisible() override { return false; }
    // Up to 20 bytes of text and 8 of name fit, so "Good morning." with 13 passes and "Somebody
    // long" with 13 is too long for a name.
    bool CheckTextFits() override { return text_.size() <= 20; }
    bool CheckNameFits() override { return name_.size() <= 8; }

    std::string name_, text_;
};

class PageCheckTest : public EffectFixture {
protected:
    PageCheckTest() {
        // The old folder must be remembered before the change. The destructor goes back to it
        // before the members are destroyed, so the temporary folder is no longer the working one
        // when it goes.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        IGCDBNode* table = player->table.Get();
        EXPECT_EQ(table->GetStringData("bg/3/filename")->SetString("room.pgx"), kGOk);
        EXPECT_EQ(table->GetStringData("stand/aya/stx")->SetString("aya.stx"), kGOk);
        EXPECT_EQ(table->GetStringData("stand/aya/default_cloth")->SetString("school"), kGOk);
        // Faces are listed per cloth: 2 exists for school, the default cloth, and 5 for casual
        // alone. The pages below depend on this difference.
        EXPECT_EQ(table->GetLongData("stand/aya/face_map/school/2")->SetValue(7), kGOk);
        EXPECT_EQ(table->GetLongData("stand/aya/face_map/casual/5")->SetValue(9), kGOk);
        EXPECT_EQ(table->GetStringData("stand/ken/stx")->SetString("ken.stx"), kGOk);
    }
    ~PageCheckTest() override { std::filesystem::current_path(previous_); }

    // Clears both lists first, so a test can call it repeatedly and see the messages of the last
    // run alone.
    std::vector<std::string> Check() {
        player->errors.clear();
        host.errors.clear();
        CheckPageContent(Page(), player.Get(), line, window.Get(), host);
        return host.errors;
    }
    void Stand(int slot, const char* name, const char* cloth, int32_t face) {
        const std::string prefix = "plane/stand/" + std::to_string(slot) + "/";
        ASSERT_EQ(Page()->GetStringData((prefix + "name").c_str())->SetString(name), kGOk);
        ASSERT_EQ(Page()->GetStringData((prefix + "cloth").c_str())->SetString(cloth), kGOk);
        ASSERT_EQ(Page()->GetLongData((prefix + "face").c_str())->SetValue(face), kGOk);
    }

    platform::TempFolder folder;
    std::filesystem::path previous_;
    ScEffectLine line{host};
    ref_ptr<FieldWindow> window{new FieldWindow};
};

TEST_F(PageCheckTest, AGoodPageReportsNothingAndLeavesTheWindowCleared) {
    ASSERT_EQ(Page()->GetStringData("text/name")->SetString("Aya"), kGOk);
    ASSERT_EQ(Page()->GetStringData("text/text")->SetString("Good morning."), kGOk);
    ASSERT_EQ(Page()->GetLongData("plane/bg/no")->SetValue(3), kGOk);
    Stand(0, "aya", "default", 2);
    // Without a cloth a face passes if some cloth of the character has it, here casual. The "n" in
    // the next slot has no table entry and still reports nothing.
    Stand(1, "aya", "", 5);
    Stand(2, "n", "", 0);
    EXPECT_EQ(Check(), std::vector<std::string>{});
    EXPECT_TRUE(window->text_.empty());
}

TEST_F(PageCheckTest, EveryProblemOfThePageIsReportedInOrder) {
    ASSERT_EQ(Page()->GetOrCreateNode("effect/line/0")->CopyFrom(EffectNode("se", {}).Get()), kGOk);
    ASSERT_EQ(Page()->GetStringData("text/name")->SetString("Somebody long"), kGOk);
    ASSERT_EQ(Page()->GetStringData("text/text")->SetString("A text far too long for its field."), kGOk);
    ASSERT_EQ(Page()->GetLongData("plane/bg/no")->SetValue(4), kGOk);
    ASSERT_EQ(Page()->GetLongData("plane/cg/no")->SetValue(8), kGOk);
    Stand(0, "mio", "", 0);
    Stand(1, "ken", "", 1);
    // This character has a file but no cloth or faces in the table, so the table is reported
    // rather than the page.
    Stand(2, "aya", "default", 5);
    // "default" stands for school here, which lacks face 5. The next two slots name an unknown
    // cloth and a face found in no cloth.
    Stand(3, "aya", "swim", 1);
    Stand(4, "aya", "", 6);
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "パラメータfileが指定されていません",
                           "名前がはみ出している:Somebody long",
                           "テキストがはみ出している:A text far too long for its field.",
                           "未定義のＢＧが使用されている:4",
                           "未定義のＣＧが使用されている:8",
                           "未定義のキャラＩＤが使用されている:mio",
                           "テーブルデータが異常:ken",
                           "未定義の表情番号が使用されている:5",
                           "未定義の服装ＩＤが使用されている:aya",
                           "未定義の表情番号が使用されている:6",
                       }));
    EXPECT_TRUE(se->sounds.empty()) << "effect lines are only checked";
}

TEST_F(PageCheckTest, VoiceFilesAreLookedForOnlyWhenAsked) {
    std::filesystem::create_directories("voice");
    std::ofstream("voice/a01.ogg") << "x";
    // Three files in one field: one that exists, one that is missing and one whose path leads out
    // of the voice folder. The last is reported like a missing file.
    const std::string voices = std::string("a01.ogg") + sc_text::kAt + "a02.ogg" + sc_text::kAt + "../a01.ogg";
    ASSERT_EQ(Page()->GetStringData("text/voice")->SetString(voices.c_str()), kGOk);
    EXPECT_EQ(Check(), std::vector<std::string>{});
    ASSERT_EQ(player->system->GetLongData("check_avg/behavior/check_fileexist")->SetValue(1), kGOk);
    EXPECT_EQ(Check(), (std::vector<std::string>{"ボイスファイルが存在しない:a02.ogg",
                                                 "ボイスファイルが存在しない:../a01.ogg"}));
}

TEST_F(PageCheckTest, ASequenceCommandPageIsSkipped) {
    ASSERT_EQ(Page()->GetStringData("sequence/command")->SetString("$title"), kGOk);
    // This number is undefined and would be reported on an ordinary page, so the empty result
    // shows that the check stopped early.
    ASSERT_EQ(Page()->GetLongData("plane/bg/no")->SetValue(4), kGOk);
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

}  // namespace
