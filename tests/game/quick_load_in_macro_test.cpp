// The quick load asked for on a page that a macro plays takes effect at once, in a copy of
// the demo game whose story is a few pages of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/parts/app_services.h"
#include "game/requests/quick_save_file.h"
#include "scenario/cdb_read.h"
#include "tests/game/demo_app_fixture.h"

namespace {

using demo_app::App;

// The second page plays a macro with a page of its own before its own text shows.
constexpr const char* kMainSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "20,,,one\r\n"
    "30,,<macro label=m_page>,two\r\n"
    "40,,,three\r\n";
constexpr const char* kMacroSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,&m_page,,\r\n"
    "20,,,in macro\r\n"
    "30,$return,,\r\n";

constexpr uint32_t kGiveUpMs = 60000;
constexpr uint8_t kQuickLoadKey = win::VK_F1 + 7;  // F8

class QuickLoadInMacroTest : public demo_app::DemoAppTest {
protected:
    QuickLoadInMacroTest() { UseOwnSheets(kMainSheet, kMacroSheet); }
};

// Plays the game as a player would, one step a frame: a quick save on the first page, a
// click on to the macro's page, F8 there and Yes to the question; then records every page
// the player builds until the saved page is back, which ends the game.
class QuickLoadPlayer : public GLibJob {
public:
    QuickLoadPlayer(demo_app::Harness& h, IGScPlayer& player) : h_(h), player_(player) {}
    void Process() override {
        const std::string text = FindCDBString(player_.GetPageNode(), "text/text");
        // Between two runs the page is empty for a moment.
        if (text != shown_ && !text.empty()) {
            shown_ = text;
            if (askedAt) pagesAfterYes.push_back(text);
        }
        if (h_.Now() > kGiveUpMs && step_ != Step::kDone) {
            ADD_FAILURE() << "the game did not come back to the saved page; it shows \"" << text << "\"";
            GetCurrentApp()->Quit(1);
            step_ = Step::kDone;
            return;
        }
        switch (step_) {
        case Step::kSave:
            if (text != "one" || player_.IsRequestRunning()) return;
            ASSERT_EQ(player_.PostRequest("qsave", nullptr), kGOk);
            step_ = Step::kClickOn;
            return;
        case Step::kClickOn:
            if (FindCDBLong(player_.GetGlobalCDB(), kQuickSavedMark) != 1 || player_.IsRequestRunning()) return;
            h_.Button(0, true, h_.Now());
            h_.Button(0, false, h_.Now() + 40);
            step_ = Step::kQuickLoad;
            return;
        case Step::kQuickLoad:
            if (text != "in macro") return;
            h_.Key(kQuickLoadKey, true, h_.Now() + 200);
            h_.Key(kQuickLoadKey, false, h_.Now() + 240);
            step_ = Step::kAnswer;
            return;
        case Step::kAnswer:
            if (!OpenQuestion()) return;
            // No has the focus first.
            h_.Key(win::VK_LEFT, true, h_.Now());
            h_.Key(win::VK_LEFT, false, h_.Now() + 20);
            h_.Key(win::VK_RETURN, true, h_.Now() + 40);
            h_.Key(win::VK_RETURN, false, h_.Now() + 60);
            askedAt = h_.Now();
            step_ = Step::kBack;
            return;
        case Step::kBack:
            if (text != "one") return;
            backAt = h_.Now();
            ASSERT_EQ(player_.PostRequest("quit", nullptr), kGOk);
            step_ = Step::kDone;
            return;
        case Step::kDone:
            return;
        }
    }

    uint32_t askedAt = 0;
    uint32_t backAt = 0;
    std::vector<std::string> pagesAfterYes;

private:
    enum class Step { kSave, kClickOn, kQuickLoad, kAnswer, kBack, kDone };

    // The yes/no question, opened and now waiting for its answer.
    bool OpenQuestion() {
        GLibJob* root = AppRootJob();
        AvgCommonYesNo* dialog = nullptr;
        GLibJob::ChildEnum* children = root->BeginChildren();
        while (GLibJob* child = root->NextChild(children))
            if (!dialog) dialog = dynamic_cast<AvgCommonYesNo*>(child);
        root->EndChildren(children);
        if (dialog && dialog->GetCommand() == "open") questionOpening_ = true;
        return questionOpening_ && dialog && dialog->GetCommand().empty() &&
               dialog->GetAnswer() == AvgCommonYesNo::kUndecided;
    }

    demo_app::Harness& h_;
    IGScPlayer& player_;
    Step step_ = Step::kSave;
    std::string shown_;
    bool questionOpening_ = false;
};

TEST_F(QuickLoadInMacroTest, QuickLoadOnAMacrosPageBringsTheSavedPageBackAtOnce) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        ref_ptr<QuickLoadPlayer> game(new QuickLoadPlayer(h, *app.GetPlayer()));
        ASSERT_EQ(app.GetRootJob()->AddChild(game.Get(), -2), kGOk);
        EXPECT_EQ(app.RunGameSession(nullptr), kGOk);
        ASSERT_EQ(game->Detach(), kGOk);
        ASSERT_NE(game->askedAt, 0u) << "the quick load was never asked on the macro's page";
        // The saved page comes next, after the fade between the two runs, with nothing of
        // the macro's page or the page around it played in between.
        EXPECT_EQ(game->pagesAfterYes, std::vector<std::string>{"one"});
        EXPECT_LT(game->backAt - game->askedAt, 3000u);
        EXPECT_TRUE(std::filesystem::exists(kQuickSavePath));
    });
}

}  // namespace
