/*
 * Runs short stories through the player and the game director and checks what the player of the
 * game would see, choose and save. Each test writes its tables first, then starts the director
 * through RunGame and sets a step that runs in every frame. Play does not return until the story
 * ends, so that step does the clicking, choosing and saving meanwhile and notes what it sees in
 * local variables. The checks on these notes come after Play.
 */
#include "game/director/avg_director.h"

#include <utility>
#include <vector>

#include "scenario/cdb_read.h"
#include "tests/game/director/avg_director_fixture.h"

namespace avg_director_test {
namespace {

using runtime_testing::ScriptedApp;

// Every page is clicked on as soon as its text is shown whole.
void ClickThroughPages(AvgDirector& director) {
    // The director has no text window while it is stopped, hence the test for null.
    GLibScTextWindow* window = director.GetTextWindow();
    if (window && window->IsWaitCursorVisible()) director.EndPageWait();
}

// The story shows a named page, then two choices that lead to different labels. The second is
// taken, so only the harbour page may follow.
TEST_F(AvgDirectorTest, APageShowsItsNameAndTextAndTheChosenAnswerGoesOn) {
    WriteTable("main.csv",
               "%line%,%seq%,%name%,%text%\n"
               "10,@start,,\n"
               "20,,ミオ,こんにちは\n"
               "30,$menu_begin,,\n"
               "↓,\"$menu_item 1, 灯台へ, lighthouse\",,\n"
               "↓,\"$menu_item 2, 港へ, harbour\",,\n"
               "↓,$menu_end,,\n"
               "40,*lighthouse,,\n"
               "41,,,灯台です\n"
               "42,$exit,,\n"
               "50,*harbour,,\n"
               "51,,,港です\n"
               "52,$exit,,\n");
    RunGame([&](ScriptedApp&) {
        std::vector<std::pair<std::string, std::string>> pages;
        std::vector<std::string> choices;
        EveryFrame(FrameLimit("the story never ran through its choice to its end"), [&] {
            AVG_TextWindow* window = avg->GetAvgTextWindow();
            const std::string text = TextOf(window->GetTextSprite());
            // A page stays up for many frames and is noted just once, when its text differs from
            // the last one noted. Two pages in a row with equal text would count as one.
            if (!text.empty() && (pages.empty() || pages.back().second != text))
                pages.emplace_back(TextOf(window->GetNameSprite()), text);
            ClickThroughPages(*avg);
            AVG_MenuWindow* menu = avg->GetAvgMenuWindow();
            // An open choice window has a parent, and it must have finished its own movement
            // before it is used. The empty list makes this happen once: after the first pass the
            // choices are filled.
            if (menu->HasParent() && !menu->IsBusy() && choices.empty()) {
                for (const AVG_MenuWindow::Item& item : menu->GetItems())
                    choices.push_back(TextOf(static_cast<TeshMenuParts*>(item.button->GetParts())->GetText()));
                // Index 1 is the second item, 港へ, which leads to the label harbour.
                menu->GetItems().at(1).button->SetOn(true);
            }
        });
        EXPECT_EQ(Play(), kGOk);
        // The second page has no name in the table, so ミオ must not be left standing from the
        // first. Texts are compared in Shift_JIS, as the windows hold them.
        const std::vector<std::pair<std::string, std::string>> expected{{Sjis("ミオ"), Sjis("こんにちは")},
                                                                         {"", Sjis("港です")}};
        EXPECT_EQ(pages, expected);
        EXPECT_EQ(choices, (std::vector<std::string>{Sjis("灯台へ"), Sjis("港へ")}));
        EXPECT_EQ(ErrorLog(), "");
    });
}

TEST_F(AvgDirectorTest, StartMakesTheWindowsAndStopTakesThemOff) {
    RunGame([&](ScriptedApp&) {
        AVG_TextWindow* text = avg->GetAvgTextWindow();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(avg->GetTextWindow(), text);
        EXPECT_EQ(text->GetParent(), avg->GetSprite());
        EXPECT_EQ(text->GetKey(), GLibScDirector::kTextWindowKey);
        EXPECT_FALSE(text->IsVisible());
        // The choice window waits outside the tree until a choice opens it.
        ASSERT_NE(avg->GetAvgMenuWindow(), nullptr);
        EXPECT_EQ(avg->GetMenuWindow(), avg->GetAvgMenuWindow());
        EXPECT_FALSE(avg->GetAvgMenuWindow()->HasParent());
        EXPECT_NE(avg->FindLayer("bg"), nullptr);

        // Shown by hand, so that the check after Stop proves that Stop hides it.
        text->SetVisible(true);
        ASSERT_EQ(avg->Stop(), kGOk);
        EXPECT_FALSE(text->IsVisible());
        EXPECT_EQ(avg->GetTextWindow(), nullptr);
        EXPECT_EQ(avg->GetMenuWindow(), nullptr);
        // The director keeps its own references until it starts again.
        EXPECT_EQ(avg->GetAvgTextWindow(), text);
        // RunGame stops the director once more when the body ends, this time with the new windows.
        ASSERT_EQ(avg->Start(), kGOk);
        EXPECT_NE(avg->GetAvgTextWindow(), text);
    });
}

// Counts its system requests instead of opening the menu.
class CountingDirector : public AvgDirector {
public:
    using AvgDirector::AvgDirector;
    // Continuing lets the story go on as if the menu had been opened and closed.
    GLIB_SC_SEQ_RESULT OnSystem(const char*, const char*, IGScPlayer*) override {
        ++systemRequests;
        return GLIB_SC_SEQ_CONTINUE;
    }
    int32_t systemRequests = 0;
};

TEST_F(AvgDirectorTest, TheNewestDirectorAnswersTheSystemRequestThroughItsOwnHandler) {
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,one\n30,$exit,\n");
    // Set before RunGame, which makes the director at its start.
    makeDirector = [&] { return ref_ptr<AvgDirector>(new CountingDirector(player.Get())); };
    RunGame([&](ScriptedApp&) {
        // A director of an earlier pass registered the same names.
        ref_ptr<CountingDirector> earlier(new CountingDirector(player.Get()));
        ASSERT_EQ(earlier->Init(player.Get()), kGOk);
        ASSERT_EQ(earlier->Term(), kGOk);
        // The cast holds because makeDirector above makes a CountingDirector.
        auto* current = static_cast<CountingDirector*>(avg.Get());
        bool posted = false;
        EveryFrame(FrameLimit("the story never ran through its system request to its end"), [&] {
            if (!avg->GetTextWindow()->IsWaitCursorVisible()) return;
            // The first frame with the page waiting posts the request, and the page is ended only
            // once the handler has counted it. Ending it sooner could let the story reach $exit
            // with the request unanswered.
            if (!posted) {
                posted = true;
                ASSERT_EQ(player->PostRequest("system", nullptr), kGOk);
            } else if (current->systemRequests > 0) {
                avg->EndPageWait();
            }
        });
        EXPECT_EQ(Play(), kGOk);
        // The reference keeps the earlier director alive, so its count can still be read and must
        // have stayed at 0.
        EXPECT_EQ(earlier->systemRequests, 0);
        EXPECT_EQ(current->systemRequests, 1);
    });
}

// The table spells the label CHAPTER_ONE and the story chapter_one; the title must be found all
// the same.
TEST_F(AvgDirectorTest, AChapterLabelSetsTheTitleInAnyLetterCaseAndEverySaveCarriesIt) {
    WriteTable("_chapter.csv", "%label%,%title%,%info%\nCHAPTER_ONE,第一章,海辺\n");
    WriteTable("main.csv",
               "%line%,%seq%,%text%\n"
               "10,@start,\n"
               "20,@chapter_one,\n"
               "30,@no_chapter,\n"
               "40,,波の音\n"
               "50,$exit,\n");
    RunGame([&](ScriptedApp&) {
        bool saved = false;
        EveryFrame(FrameLimit("the story never ran to its end"), [&] {
            // The save is made before the click below in the same frame, so it holds the page that
            // is still showing, 波の音.
            if (!saved && avg->GetTextWindow()->IsWaitCursorVisible()) {
                saved = true;
                EXPECT_EQ(player->SaveToFile("chapter.sav", nullptr), kGOk);
            }
            ClickThroughPages(*avg);
        });
        EXPECT_EQ(Play(), kGOk);
        ASSERT_TRUE(saved);
        // A label without an entry left the title as it was.
        EXPECT_EQ(FindCDBString(player->GetLocalCDB(), "/system/chaptor/title"), Sjis("第一章"));
        ref_ptr<IGCDBNode> info;
        // The title is read from the file itself, where it stands under "/chaptor/title" and not
        // under the "/system" path of the local items.
        ASSERT_EQ(player->ReadSaveInfoFromFile("chapter.sav", nullptr, nullptr, &info), kGOk);
        EXPECT_EQ(FindCDBString(info.Get(), "/chaptor/title"), Sjis("第一章"));
        EXPECT_EQ(FindCDBString(info.Get(), "page/text/text"), Sjis("波の音"));
    });
}

}  // namespace
}  // namespace avg_director_test
