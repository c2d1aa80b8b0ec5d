/*
 * Runs the script checker against small projects and compares its two outputs: the CP932 report in
 * debug.txt and the progress text meant for the screen. SetUp registers a notice maker that hands
 * out recorders, and these write into the fixture's shown vector, so a test can read the screen
 * text after the check. A test writes or copies tables, calls InitPlayer, sets the director's
 * callbacks, runs CheckScript or RunCheck, and then reads Report() and shown. Tables have to be in
 * place before InitPlayer, while callbacks and the file check switch are set after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/scenario_notice.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;

// Keeps what the checker shows on the screen, one text per line.
class RecordedNotice : public ScenarioNotice {
public:
    // The vector is borrowed, not owned, so it has to outlive the notice; here it is the fixture's
    // shown member.
    explicit RecordedNotice(std::vector<std::string>& lines) : lines_(lines) {}
    void Add(const std::string& text) override {
        for (char c : Utf8(text)) {
            if (c == '\n') {
                lineEnded_ = true;
                continue;
            }
            // A new entry starts with the first character after a line break, not with the break
            // itself. So "a" followed by "b\n" in two calls gives one entry "ab", and "a\n\nc"
            // gives "a" and "c" with no empty entry between them.
            if (lineEnded_) lines_.emplace_back();
            lineEnded_ = false;
            lines_.back() += c;
        }
    }

private:
    std::vector<std::string>& lines_;
    // Starts true so that the first character opens an entry; without it back() would run on an
    // empty vector.
    bool lineEnded_ = true;
};

// Stands in for the real screen: the checker gets its notice through the interface manager, so
// registering this instance is enough to capture the text.
class RecordingNoticeMaker final : public GLibUnknown<IGScenarioNoticeMaker> {
public:
    explicit RecordingNoticeMaker(std::vector<std::string>& lines) : lines_(lines) {}
    std::unique_ptr<ScenarioNotice> MakeNotice(ScenarioNotice::Kind kind) override {
        EXPECT_EQ(kind, ScenarioNotice::Kind::kCheckProgress);
        return std::make_unique<RecordedNotice>(lines_);
    }

private:
    std::vector<std::string>& lines_;
};

class CheckerTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        // The base SetUp has to run first, because it creates the interface manager used here.
        ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScenarioNoticeMaker, new RecordingNoticeMaker(shown)),
                  kGOk);
    }

    void Touch(const std::string& path) {
        // The folder is made first, since an ofstream does not create missing folders and would
        // fail silently.
        fs::create_directories(fs::path(gameFolder + "/" + path).parent_path());
        std::ofstream(gameFolder + "/" + path) << "x";
    }
    std::string Report() const {
        // Binary mode keeps the report's mix of CRLF and bare LF visible to the comparison. A file
        // that cannot be opened gives an empty string.
        std::ifstream in(gameFolder + "/debug.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The placeholder makes a text that CP932 cannot hold show up in the failed comparison instead
    // of throwing.
    static std::string Sjis(const std::string& utf8) { return Utf8ToSjis(utf8).value_or("<not CP932>"); }

    std::vector<std::string> shown;
};

TEST_F(CheckerTest, TheReportListsErrorRowsMissingFilesAndUnusedEntries) {
    InstallProject("checker");
    // These four exist; bg_spare, bg_lost, ev06 with its thumbnail, and bgm13 stay absent, which
    // gives the five missing file lines below.
    for (const char* file : {"pic/bg_room", "pic/ev05", "pic/ev05_tn", "music/bgm12"}) Touch(file);
    ASSERT_EQ(InitPlayer(), kGOk);
    // Turns on the file existence section; the next test leaves it unset and its report has no
    // such heading.
    ASSERT_EQ(system->GetLongData("check_avg/behavior/check_fileexist")->SetValue(1), kGOk);
    // The director's page check reports through the player's log like any script error.
    director->onCheckPage = [](IGScPlayer& player, IGCDBNode* page) {
        const std::string text = FindCDBString(page, "text/text");
        if (text.starts_with("!!")) {
            ASSERT_EQ(player.ScriptErrorLog((Sjis("テキストがはみ出している:") + text).c_str()), kGOk);
        }
    };
    // Gives the player a position before the check, so that the comparisons at the end have a
    // depth and a label to hold on to.
    ASSERT_EQ(player->Restart("start"), kGOk);
    const size_t depth = player->GetCallStackDepth();
    const std::string page = FindCDBString(player->GetPageNode(), "exec_ptr/label");

    EXPECT_EQ(player->CheckScript(director.Get()), kGOk);

    // Positions read sheet(row):line, where the row counts from the first one below the header and
    // the line is the number written in the sheet. Script error rows end in CRLF, but the entries
    // of the two file sections end in a bare LF, and a blank line closes each unused group.
    EXPECT_EQ(Report(), Sjis("§スクリプトエラーチェック\r\n"
                             "■[エラー発生:       3行目(30)]\r\n"
                             "[first(3):30] go:指定ラベルが見つからない:(nowhere);\r\n"
                             "■[エラー発生:       4行目(40)]\r\n"
                             "[first(4):40] 未定義のシーケンスコマンドかも知れません:$frobnicate\r\n"
                             "■[エラー発生:       8行目(60)]\r\n"
                             "[first(8):60] go:指定ラベルが見つからない:(nowhere3);\r\n"
                             "■[エラー発生:       9行目(70)]\r\n"
                             "[first(9):70] テキストがはみ出している:!!check me\r\n"
                             "■[エラー発生:       1行目(10)]\r\n"
                             "[second(1):10] $return:パラメータの数が多すぎます(1/0)\r\n"
                             "\r\n\r\n§ファイル存在チェック\r\n"
                             "[ファイルが存在しない]:BG 3:bg_spare:\n"
                             "[ファイルが存在しない]:BG 2:bg_lost:廊下\n"
                             "[ファイルが存在しない]:CG 6:ev06:\n"
                             "[ファイルが存在しない]:Thumbnail 6::\n"
                             "[ファイルが存在しない]:MUSIC 13:bgm13:\n"
                             "\r\n\r\n§ファイル未使用チェック\r\n"
                             "[使用されていない]:CG 6\n"
                             "\n"
                             "[使用されていない]:BG 3\n"
                             "[使用されていない]:BG 2\n"
                             "\n"
                             "[使用されていない]:BGM 13\n"
                             "\n"));
    // The counts follow from the report: five script errors in 13 rows, two of three backgrounds
    // missing, and CG 2/2 because the picture ev06 and its thumbnail are counted separately.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "スクリプトエラーチェック・・・・エラー件数 5/13",
                         "ファイル存在チェック",
                         "　　ＢＧ・・・・エラー件数 2/3",
                         "　　ＣＧ・・・・エラー件数 2/2",
                         "　　ＳＴ・・・・OK!",
                         "　　音楽・・・・エラー件数 1/2",
                         "ファイル未使用チェック",
                         "　　ＣＧ・・・・エラー件数 1/2",
                         "　　ＢＧ・・・・エラー件数 2/3",
                         "BGM・・・・エラー件数 1/2",
                         "チェックが終わりました。結果はdebug.txtにあります。何かキーを押してください。",
                     }));
    // The story stands where it stood, and the caller's error log heard nothing.
    EXPECT_EQ(player->GetCallStackDepth(), depth);
    EXPECT_EQ(FindCDBString(player->GetPageNode(), "exec_ptr/label"), page);
    // The director's ScriptErrorLog calls during the check went into the report, so neither the
    // caller's log nor the message boxes may hold them.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CheckerTest, ACleanStoryWithoutTheFileSectionGivesTheHeadingsOnly) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    // A command of the director's own, and rows without any value, which count: the one
    // written and the one after the last line break.
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,やあ。\n25,$Mine,\n30,$go start,\n,,\n");
    ASSERT_EQ(InitPlayer(), kGOk);
    // Without this answer $Mine would be an unknown command and be reported, as $frobnicate is in
    // the first test.
    director->isGameCommand = [](const char* name) { return std::string(name) == "$Mine"; };

    const GLibScenario::CheckResult result = player->RunCheck(director.Get());

    // The three bare line feeds after the last heading are the blank lines closing the empty CG,
    // BG and BGM groups.
    EXPECT_EQ(Report(), Sjis("§スクリプトエラーチェック\r\n\r\n\r\n§ファイル未使用チェック\r\n\n\n\n"));
    EXPECT_EQ(result.reportPath, fs::canonical(gameFolder + "/debug.txt").string());
    EXPECT_EQ(result.errorRows, 0);
    // Rows 10, 20, 25 and 30, the row of bare commas and the empty one after the last line break
    // make 6.
    EXPECT_EQ(result.checkedRows, 6);
    EXPECT_EQ(result.missingFiles, 0);
    EXPECT_EQ(shown.front(), "スクリプトエラーチェック・・・・OK!");
    EXPECT_EQ(shown[1], "ファイル未使用チェック");
}

// Each label calls itself or a neighbour in a different way, so the test fixes which calls count
// as endless: the target must be the very label the call stands under, and no condition may guard
// it.
TEST_F(CheckerTest, ACallThatReentersItsOwnSubLabelUnconditionallyIsNamed) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    WriteTable("main.csv",
               "%line%,%seq%,%text%\n"
               "10,@start,\n"
               "20,\"$gosub loop, back\",\n"
               "30,*back,\n"
               "40,&loop,\n"
               "50,,page\n"
               "60,\"$gosub loop, again\",\n"  // named
               "70,*again,\n"
               "80,&m,\n"
               "90,*inner,\n"
               "100,\"$macro m.inner, next, 1\",\n"  // named: from a small label of its own
               "110,*next,\n"
               "120,\"$macro other, next\",\n"  // another sub label
               "130,&countdown,\n"
               "140,\"$fsub n, 1\",\n"
               "150,\"$cmp n, >, 0\",\n"
               "160,$true,\n"
               "↓,\"$gosub countdown, done\",\n"  // guarded: it ends
               "170,*done,\n"
               "180,&other,\n"
               "190,\"$gosub m, back\",\n");  // no self-call, only a failed return label
    ASSERT_EQ(InitPlayer(), kGOk);

    player->RunCheck(director.Get());

    const std::string report = Report();
    for (const char* named : {"[main(6):60] gosub:条件なしで自分自身を呼び出しています(loop)",
                              "[main(10):100] gosub:条件なしで自分自身を呼び出しています(m.inner)"})
        EXPECT_NE(report.find(Sjis(named)), std::string::npos) << named;
    // Counting the phrase catches a wrongly named third call, which the two searches above would
    // let pass. Moving on by one byte is enough to leave the match just found.
    size_t count = 0;
    for (size_t at = report.find(Sjis("自分自身")); at != std::string::npos; at = report.find(Sjis("自分自身"), at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << Utf8(report);
}

TEST_F(CheckerTest, AReportThatCannotBeWrittenIsGivenUpWithoutAKeyboard) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    WriteTable("main.csv", "%line%,%seq%\n10,@start\n");
    ASSERT_EQ(InitPlayer(), kGOk);
    // A folder of the same name makes opening the report for writing fail, whatever rights the
    // test runs with.
    fs::create_directory(gameFolder + "/debug.txt");

    const GLibScenario::CheckResult result = player->RunCheck(director.Get());

    EXPECT_TRUE(result.reportPath.empty());
    EXPECT_TRUE(fs::is_directory(gameFolder + "/debug.txt"));
    // Has to stop the test here: with one entry, size() - 2 would wrap around to a huge index.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "debug.txtがオープンできません。開いている場合は閉じてください。");
    EXPECT_EQ(shown.back(), "debug.txtに書き込めませんでした。");
}

}  // namespace
