// The start-up from the settings file, in a copy of the demo game's folder.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/debug_channel.h"
#include "foundation/ig_stream_mng.h"
#include "foundation/sjis.h"
#include "game/additional_archives.h"
#include "game/start_screen_hold.h"
#include "game/system_sounds.h"
#include "ui/text_presets.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "runtime/ig_font_maker.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/cdb_read.h"
#include "scenario/scenario_streams.h"
#include "screens/title/title_start_count.h"
#include "tests/game/demo_app_fixture.h"

namespace {

using demo_app::App;
using StartUpTest = demo_app::DemoAppTest;

// The part is "first" or "last"; the names are kept in the global data, which outlives a run
// through the global save.
std::string LastEntered(IGScPlayer* player, const char* part) {
    return player->GetGlobalCDB()->GetStringData((std::string("namemod/last_enter/") + part).c_str())->GetString();
}

// The size of the picture a style draws for a character code. If the font or the glyph cannot be
// had, the size is an empty one, so the caller's comparison fails instead of the test crashing.
GSize GlyphSize(const GLibGUID& style, uint32_t code) {
    ref_ptr<IGFont> font;
    EXPECT_EQ(FindInstance<IGFontMaker>(kInstanceFontMaker)->FindFont(&style, &font, nullptr), kGOk);
    ref_ptr<IGBg> glyph;
    if (!font || GFailed(font->RenderGlyph(code, &glyph, nullptr)) || !glyph) return {};
    return *glyph->GetBufferSize();
}

TEST_F(StartUpTest, AFirstStartPlaysTheOpeningEmptiesTheLastNamesAndMountsTheArchives) {
    Play([&](App& app) {
        // Success is any value from 0 up, so the checks compare with >= 0 and not with kGOk.
        ASSERT_GE(app.InitFromConfig(), 0);
        IGScPlayer* player = app.GetPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(ReadTitleStartCount(player), 1) << "the opening ran to its end";
        EXPECT_EQ(LastEntered(player, "first"), "");
        EXPECT_EQ(LastEntered(player, "last"), "");
        EXPECT_EQ(player->GetFlag("%memory%"), 0);
        // Both additional archives joined the picture folders.
        EXPECT_TRUE(LoadBg("pic/parts/select/thumb_web2a.pgx", 5)) << "arc3.g2";
        // Each archive is recognised by one picture: "thumb_web2a" comes from arc3.g2 and
        // "thumb_web2b" from arc2.g2.
        EXPECT_TRUE(LoadBg("pic/parts/select/thumb_web2b.pgx", 5)) << "arc2.g2";
        // The presets are there, the triangle drawn as the heart picture at 12 and 16 pixels.
        for (const auto& [style, heart] : {std::pair{&StylePreset12, "parts/gaiji/heart12.pgx"},
                                            std::pair{&StylePreset16, "parts/gaiji/heart16.pgx"}}) {
            const ref_ptr<IGBg> picture = LoadBg(heart, 5);
            ASSERT_TRUE(picture) << heart;
            // The glyph must have the size of the heart picture read from the file, which shows
            // that the picture took the character's place in this preset.
            EXPECT_EQ(GlyphSize(*style, 0x81A5), *picture->GetBufferSize()) << heart;
        }
        // The interface sounds are registered.
        const ref_ptr<IGSeMng> se = FindInstance<IGSeMng>(kInstanceSeMng);
        ASSERT_TRUE(se);
        PlaySystemSound(kSystemSoundPress);
        EXPECT_TRUE(se->IsPlayingById(kSystemSoundPress));
        // The bodies here that start the player end it with Uninit, which also writes the global
        // save.
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

TEST_F(StartUpTest, ALaterStartKeepsTheLastNamesTheGlobalSaveHolds) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        IGCDBNode* global = app.GetPlayer()->GetGlobalCDB();
        // Written after the first start, since a first start empties both names.
        ASSERT_EQ(global->GetStringData("namemod/last_enter/first")->SetString("first"), kGOk);
        ASSERT_EQ(global->GetStringData("namemod/last_enter/last")->SetString("last"), kGOk);
        // Uninitialising saves the global data.
        ASSERT_EQ(app.GetPlayer()->Uninit(), kGOk);
        // A second start within the same application reads the save just written; the first start
        // counted 1, so this one makes 2.
        ASSERT_GE(app.InitFromConfig(), 0);
        EXPECT_EQ(LastEntered(app.GetPlayer(), "first"), "first");
        EXPECT_EQ(LastEntered(app.GetPlayer(), "last"), "last");
        EXPECT_EQ(ReadTitleStartCount(app.GetPlayer()), 2);
        ASSERT_EQ(app.GetPlayer()->Uninit(), kGOk);
    });
}

TEST_F(StartUpTest, UnloadableScenarioDataStopsTheStartUpWithAClearError) {
    // An event picture table without its columns.
    std::filesystem::create_directory(Path("broken"));
    // The table has its number column and one row and nothing else, so loading the scenario data
    // has to fail.
    std::ofstream(Path("broken") / "_cg.csv") << "%no%\r\n1\r\n";
    SetSetting("archive/scenario", "broken");
    Play([&](App& app) {
        const uint32_t before = h.Now();
        // The qualified name calls AppClass's own Main directly, even if App overrides it.
        EXPECT_LT(app.AppClass::Main(), 0);
        EXPECT_LT(h.Now() - before, 500u) << "no opening, no title";
    });
    // The table's own report, then the end of the start.
    ASSERT_EQ(h.boxes.size(), 2u);
    // rfind with position 0 can match at the start alone, so this tests that the message begins
    // with the text, whatever follows it.
    EXPECT_EQ(SjisToUtf8(h.boxes.back()).value_or("").rfind("ゲームを開始できません。", 0), 0u) << h.boxes.back();
}

TEST_F(StartUpTest, TheMainRoutineShowsTheTitleAfterTheStartUntilQuitIsChosen) {
    // Set after Main has come back. If the run were left some other way, the check at the end
    // would notice.
    bool returned = false;
    Play([&](App& app) {
        // The pointer comes onto the quit button every half second, once the title's layout
        // can be read, and clicks; a pointer that rests gives no focus.
        for (uint32_t t = 500; t < 60000; t += 500)
            At(h.Now() + t, [this, t] {
                const ref_ptr<IGBg> title = LoadBg("pic/parts/title/title.pgx", 5);
                GRect quit;
                // Until the title picture and its button layer can be read, this attempt does
                // nothing and the next one follows half a second later.
                if (!title || GFailed(GetBgLayerRect(title.Get(), "%btn", 5, &quit))) return;
                // The pointer goes to the corner first, so that the click 50 ms later finds it
                // entering the button anew.
                h.MoveMouse(0, 0);
                ClickAt(h.Now() + 50, quit.left + 20, quit.top + 10);
            });
        // Should the title never end, the window's close box ends the run.
        At(h.Now() + 90000, [this] { h.Close(h.Now()); });
        EXPECT_EQ(app.AppClass::Main(), kGOk);
        EXPECT_EQ(app.GetPlayer(), nullptr) << "the player is let go of";
        returned = true;
    });
    EXPECT_TRUE(returned);
    // The global data was saved with the opening counted.
    EXPECT_TRUE(std::filesystem::exists(Path("save") / "data0000.sav"));
}

struct ArchiveCase {
    // File names separated by commas. A trailing comma, an empty item and a missing file are
    // passed over, and the rest of the list still counts.
    const char* list;
    bool second;  // arc2.g2 mounted
    bool third;   // arc3.g2 mounted
};

TEST_F(StartUpTest, AdditionalArchivesJoinTheGroupTheirAliasNames) {
    Play([&](App&) {
        for (const ArchiveCase& c : {ArchiveCase{"", false, false}, ArchiveCase{"arc2.g2,arc3.g2", true, true},
                                     ArchiveCase{"arc3.g2,", false, true}, ArchiveCase{"missing.g2,,arc2.g2", true, false},
                                     ArchiveCase{"pic.g2", false, false}}) {
            // Sets the group up afresh for each list; otherwise the archives of the case before
            // would still answer and the expected false values could not hold.
            SetStreamFolder("pic", "pic.g2");
            MountAdditionalArchives(c.list);
            EXPECT_EQ(bool(OpenStream("pic/parts/select/thumb_web2b.pgx")), c.second) << c.list;
            EXPECT_EQ(bool(OpenStream("pic/parts/select/thumb_web2a.pgx")), c.third) << c.list;
            // The folder given by the settings comes first.
            EXPECT_TRUE(OpenStream("pic/parts/title/title.pgx")) << c.list;
        }
    });
}

TEST_F(StartUpTest, TheStartScreenStaysForTheLeastStartTimeUnlessAKeyIsPressed) {
    Play([&](App& app) {
        GLibTimeCounter sinceStart;
        const int32_t began = int32_t(app.GetCounter()->GetTime());
        HoldStartScreen(sinceStart);
        // The hold is measured from the counter made just before, so nearly the whole 1600 ms is
        // still to wait; the 50 ms above that leave room for the last frames.
        EXPECT_GE(int32_t(app.GetCounter()->GetTime()) - began, 1600);
        EXPECT_LT(int32_t(app.GetCounter()->GetTime()) - began, 1650);

        GLibTimeCounter again;
        // The key comes 300 ms into the hold. The screen must last at least that long, and end
        // within 200 ms more, far short of the full time.
        TapKeyAt(h.Now() + 300, win::VK_SPACE);
        const uint32_t before = h.Now();
        HoldStartScreen(again);
        EXPECT_GE(h.Now() - before, 300u);
        EXPECT_LT(h.Now() - before, 500u);
    });
}


// The screen mode a start opens in is the one the settings file keeps ("setting/screen",
// which Alt+Enter changes), not the one the configuration screen last saved; the other
// saved settings, the processor share among them, apply from the start.
struct StartScreenModeCase {
    // The mode in the settings file, which is expected to win; the saved mode is the opposite one
    // in each case, so the two cannot be confused.
    const char* settingsFile;
    const char* saved;
    bool fullscreen;
};

class StartScreenModeTest : public demo_app::DemoAppTest, public ::testing::WithParamInterface<StartScreenModeCase> {};

TEST_P(StartScreenModeTest, TheSettingsFilesScreenModeHoldsOverTheSavedOne) {
    const StartScreenModeCase& c = GetParam();
    // The settings file has to be changed before LoadConfig reads it again below.
    SetSetting("setting/screen", c.settingsFile);
    SetSetting("system/module", demo_app::Harness::ModuleFolder().c_str());
    ASSERT_EQ(h.app->LoadConfig("config.cfg"), kGOk);
    Play([&](App& app) {
        // A first start whose global save ends with the other mode and the lowest share.
        ASSERT_GE(app.InitFromConfig(), 0);
        IGCDBNode* global = app.GetPlayer()->GetGlobalCDB();
        // Written into the global data and saved by Uninit, so the second start is the one that
        // meets the conflicting mode.
        ASSERT_EQ(global->GetStringData("config/screen/screen")->SetString(c.saved), kGOk);
        ASSERT_EQ(global->GetStringData("config/system/cpu_share")->SetString("-2"), kGOk);
        ASSERT_EQ(app.GetPlayer()->Uninit(), kGOk);

        ASSERT_GE(app.InitFromConfig(), 0);
        int32_t width = 0, height = 0, depth = 0;
        uint8_t fullscreen = 0;
        ASSERT_EQ(app.GetDisplay()->GetScreenMode(&width, &height, &depth, &fullscreen), kGOk);
        EXPECT_EQ(fullscreen != 0, c.fullscreen);
        // Shows that the save was really read: the processor share from it applies while its
        // screen mode does not.
        EXPECT_EQ(app.GetActivePeriod(), 50u) << "the saved processor share";
        ASSERT_EQ(app.GetPlayer()->Uninit(), kGOk);
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, StartScreenModeTest,
                         ::testing::Values(StartScreenModeCase{"full32", "window", true},
                                           StartScreenModeCase{"window", "full32", false}),
                         [](const ::testing::TestParamInfo<StartScreenModeCase>& info) {
                             // The mode doubles as the test's name, so the values must differ from
                             // one another and hold just letters, digits and underscores.
                             return std::string(info.param.settingsFile);
                         });


// History and automatic saves go into "savestream", which the start-up makes when it is
// missing; one it must not write through turns them off, with one line in the system log.
struct RotatingFolderCase {
    // Names the case and, through the generator below, the test itself.
    const char* what;
    // A plain function pointer, so the lambdas given for it cannot capture; all they need comes in
    // as the folder.
    void (*prepare)(const std::filesystem::path& folder);
    bool usable;
};

class RotatingFolderTest : public demo_app::DemoAppTest, public ::testing::WithParamInterface<RotatingFolderCase> {};

TEST_P(RotatingFolderTest, TheStartUpMakesTheFolderOrSaysWhyRotatingSavesAreOff) {
    namespace fs = std::filesystem;
    const RotatingFolderCase& c = GetParam();
    // Runs before the application starts, so the start-up finds the folder, link or file already
    // in place.
    c.prepare(Path("."));
    std::string log, folder;
    Play([&](App& app) {
        // The log line is read from the standard error output, so the log is echoed and the debug
        // channel opened before the capture begins; both are switched back after it.
        GetSystemLog().echo = true;
        SetDebugChannelOpen(true);
        testing::internal::CaptureStderr();
        ASSERT_GE(app.InitFromConfig(), 0);
        log = testing::internal::GetCapturedStderr();
        SetDebugChannelOpen(false);
        GetSystemLog().echo = false;
        // The path is what tells the rest of the game whether the folder can be used: it is empty
        // when rotating saves are off.
        folder = FindCDBString(app.GetPlayer()->GetSystemCDB(), "savestream/path");
        ASSERT_EQ(app.GetPlayer()->Uninit(), kGOk);
    });
    EXPECT_EQ(folder, c.usable ? "savestream" : "");
    // The line must appear exactly when the folder is refused; a usable folder gives no such
    // message.
    EXPECT_EQ(log.find("history and automatic saves are off") != std::string::npos, !c.usable) << log;
    if (c.usable) {
        // symlink_status does not follow links, so a link to a directory would not pass as one
        // here.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(Path("savestream"))));
        // Exactly the owner's read, write and search rights: a right for the group or for others
        // fails the comparison.
        EXPECT_EQ(fs::status(Path("savestream")).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RotatingFolderTest,
    ::testing::Values(RotatingFolderCase{"missing", [](const std::filesystem::path&) {}, true},
                      RotatingFolderCase{"link",
                                         [](const std::filesystem::path& folder) {
                                             // The link leads to a real, existing directory, so it
                                             // is refused for being a link and not for a missing
                                             // target.
                                             std::filesystem::create_directory(folder / "elsewhere");
                                             std::filesystem::create_directory_symlink(folder / "elsewhere",
                                                                                       folder / "savestream");
                                         },
                                         false},
                      RotatingFolderCase{"file",
                                         [](const std::filesystem::path& folder) {
                                             // A plain file already has the name, so no directory
                                             // can be made there.
                                             std::ofstream(folder / "savestream") << "x";
                                         },
                                         false}),
    [](const ::testing::TestParamInfo<RotatingFolderCase>& info) { return std::string(info.param.what); });

}  // namespace
