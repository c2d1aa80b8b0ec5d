// What the title's choices lead to, in a copy of the demo game's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenario/cdb_read.h"
#include "screens/title/title_menu.h"
#include "tests/game/demo_app_fixture.h"

namespace {

using demo_app::App;
using TitleDispatchTest = demo_app::DemoAppTest;

struct FadeCase {
    int32_t choice;
    uint32_t fadeMs;
};

TEST_F(TitleDispatchTest, QuickLoadWithoutASaveAndUnknownCodesOnlyFadeBackToTheTitle) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        IGScPlayer* player = app.GetPlayer();
        for (const FadeCase& c : {FadeCase{kTitleQuickLoad, 1200}, FadeCase{0, 700}, FadeCase{11, 700},
                                  FadeCase{18, 700}, FadeCase{-1, 700}}) {
            const uint32_t before = h.Now();
            EXPECT_TRUE(app.DispatchTitleChoice(c.choice)) << c.choice;
            EXPECT_GE(h.Now() - before, c.fadeMs) << c.choice;
            EXPECT_LT(h.Now() - before, c.fadeMs + 100) << c.choice;
            EXPECT_EQ(app.GetPlayer(), player) << c.choice;
            EXPECT_FALSE(player->HasPendingLoad()) << c.choice;
        }
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
        EXPECT_FALSE(std::filesystem::exists("save/quick.sav"));
    });
}

// Codes no title button gives: a page over the configuration's backdrop (one the screen
// does not have closes at once), the title at once, the requests switched off and on
// (so they are on afterwards even when they were off).
TEST_F(TitleDispatchTest, CodesWithoutAButtonOpenAPageOrComeBackAtOnceWithRequestsOn) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        IGScPlayer* player = app.GetPlayer();
        for (const FadeCase& c : {FadeCase{6, 600 + 320 + 500}, FadeCase{8, 0}, FadeCase{9, 0}, FadeCase{10, 0},
                                  FadeCase{12, 0}}) {
            ASSERT_EQ(player->SetRequestsEnabled(false), kGOk);
            const uint32_t before = h.Now();
            EXPECT_TRUE(app.DispatchTitleChoice(c.choice)) << c.choice;
            EXPECT_GE(h.Now() - before, c.fadeMs) << c.choice;
            EXPECT_LT(h.Now() - before, c.fadeMs + 100) << c.choice;
            EXPECT_EQ(player->AreRequestsEnabled(), c.choice >= 9) << c.choice;
        }
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

// A story without its first label has nothing to play: the game ends before any page,
// and from the title only the fade into the game passes.
TEST_F(TitleDispatchTest, ANewGameWithoutItsStartLabelComesBackToTheTitleAtOnce) {
    UseOwnSheets("%line%,%seq%,%effect%,%text%\r\n10,@another_start,,\r\n20,,,one\r\n");
    bool finished = false;
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        // A game that plays on anyway is ended, so that the test fails rather than stalls.
        At(h.Now() + 20000, [] { GetCurrentApp()->Quit(1); });
        uint32_t before = h.Now();
        EXPECT_EQ(app.RunGameSession(nullptr), kGFail);
        EXPECT_LT(h.Now() - before, 100u);
        EXPECT_EQ(FindCDBString(app.GetPlayer()->GetPageNode(), "text/text"), "");
        before = h.Now();
        EXPECT_TRUE(app.DispatchTitleChoice(kTitleNewGame));
        EXPECT_LT(h.Now() - before, 1200u + 100u);
        finished = true;
    });
    EXPECT_TRUE(finished);
}

TEST_F(TitleDispatchTest, ADamagedQuickSaveShowsItsNoticeSavesTheGlobalDataAndTheTitleComesBack) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        std::filesystem::create_directories("save");
        std::ofstream("save/quick.sav") << "not a save";
        std::filesystem::remove("save/data0000.sav");
        const uint32_t before = h.Now();
        EXPECT_TRUE(app.DispatchTitleChoice(kTitleQuickLoad));
        // The fade, then the load-failure notice for its 3000 ms.
        EXPECT_GE(h.Now() - before, 1200u + 3000u);
        EXPECT_TRUE(std::filesystem::exists("save/data0000.sav"));
        EXPECT_FALSE(app.GetPlayer()->HasPendingLoad());
        EXPECT_TRUE(h.boxes.empty()) << "no game was started";
    });
}

TEST_F(TitleDispatchTest, TheLoadScreenLeftWithoutAChoiceBringsTheTitleBack) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        // Escape again and again until the screen is up and closes.
        for (uint32_t t = 1500; t < 20000; t += 500) TapKeyAt(h.Now() + t, win::VK_ESCAPE);
        const uint32_t before = h.Now();
        EXPECT_TRUE(app.DispatchTitleChoice(kTitleLoad));
        EXPECT_GT(h.Now() - before, 1500u) << "the screen waited for the first Escape";
        EXPECT_LT(h.Now() - before, 20000u) << "the screen was closed";
        EXPECT_FALSE(app.GetPlayer()->HasPendingLoad());
        EXPECT_TRUE(h.boxes.empty()) << "no game was started";
    });
}

TEST_F(TitleDispatchTest, QuitFadesOutAndLetsGoOfThePlayerAfterSavingTheGlobalData) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        std::filesystem::remove("save/data0000.sav");
        const uint32_t before = h.Now();
        EXPECT_FALSE(app.DispatchTitleChoice(kTitleQuit));
        EXPECT_GE(h.Now() - before, 1200u);
        EXPECT_EQ(app.GetPlayer(), nullptr);
        EXPECT_TRUE(std::filesystem::exists("save/data0000.sav"));
    });
}

}  // namespace
