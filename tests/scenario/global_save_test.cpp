/*
 * Writes a player's global database to the file named by global_savedata/filename, changes the
 * database in memory, and checks what loading brings back. The cases go from a plain round trip
 * through runs, replays and a second player to damaged files, files of another game, the backup
 * and refused names. Values set between a save and a load act as markers: they must vanish when
 * the load succeeds and stay when it fails. The file name lives in the system node, and tests
 * change it between calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "scenario/global_save.h"
#include "tests/scenario/save_fixture.h"

namespace {

namespace fs = std::filesystem;

class GlobalSaveTest : public SaveTest {
protected:
    // The save folder and the file name are in place before InitStory starts the player.
    void SetUp() override {
        SaveTest::SetUp();
        fs::create_directory("save");
        ASSERT_EQ(system->GetStringData("global_savedata/filename")->SetString("save/data0000.sav"), kGOk);
        InitStory();
    }
    // Fetched anew at each use, so no test keeps a node pointer across a load.
    IGCDBNode* Global() { return player->GetGlobalCDB(); }
};

TEST_F(GlobalSaveTest, LoadPutsBackTheWholeSavedDatabase) {
    ASSERT_EQ(Global()->GetStringData("config/system/volume")->SetString("-3"), kGOk);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    ASSERT_EQ(Global()->GetStringData("config/system/volume")->SetString("0"), kGOk);
    // This value is made after the save, so it must be gone after the load: loading replaces the
    // whole database and does not merge into it.
    ASSERT_EQ(Global()->GetLongData("made/later")->SetValue(1), kGOk);
    ASSERT_EQ(player->LoadGlobalData(), kGOk);
    EXPECT_EQ(FindCDBString(Global(), "config/system/volume"), "-3");
    EXPECT_EQ(Global()->FindData("made/later"), nullptr);
    EXPECT_EQ(FindCDBString(Global(), "app/name"), "brovel test");
}

TEST_F(GlobalSaveTest, ASecondPlayerSeesWhatTheFirstRead) {
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);  // a run saves at its start and end
    ref_ptr<GLibScenario> second(new GLibScenario());
    second->SetErrorLog(log.Get(), false);
    ASSERT_EQ(second->Init(system.Get(), true), kGOk);
    // The second player has run nothing itself; it takes the label from the saved file during
    // Init.
    EXPECT_EQ(FindCDBLong(second->GetGlobalCDB(), "labels/start"), 20);
}

// Two values of one mark tell the two saves apart. The page callback sets 1 and throws; the
// director's end callback finds 1 in the file, so a save came before it. That callback then sets
// 2, and 2 in the file afterwards shows a second save.
TEST_F(GlobalSaveTest, ARunLeftByAnExceptionSavesBeforeAndAfterTheDirectorEnds) {
    ASSERT_EQ(player->Restart("start"), kGOk);
    director->onShowPage = [this](RecordingDirector&) -> GLIB_SC_SEQ_RESULT {
        EXPECT_EQ(Global()->GetLongData("mark")->SetValue(1), kGOk);
        throw std::runtime_error("quit");
    };
    // Starts at a value the file never holds, so an end callback that did not run fails the check
    // below.
    int32_t markSeenByTerm = -1;
    director->onTerm = [&](RecordingDirector&) {
        ref_ptr<IGStream> file = StreamOf(ReadFile("save/data0000.sav"));
        markSeenByTerm = FindCDBLong(LoadGlobalSave(file.Get(), "brovel test").Get(), "mark");
        ASSERT_EQ(Global()->GetLongData("mark")->SetValue(2), kGOk);
    };
    EXPECT_THROW((void)player->Run(director.Get()), std::runtime_error);  // best-effort
    EXPECT_EQ(markSeenByTerm, 1);
    ref_ptr<IGStream> file = StreamOf(ReadFile("save/data0000.sav"));
    EXPECT_EQ(FindCDBLong(LoadGlobalSave(file.Get(), "brovel test").Get(), "mark"), 2);
}

TEST_F(GlobalSaveTest, AFileSavedDuringAReplayStartsTheNextPlayerOutOfReplay) {
    // Both nonzero replay values are saved, and a new player reading that file must still start at
    // 0.
    for (const int32_t replay : {1, 2}) {
        ASSERT_EQ(player->SetFlag("%memory%", replay), kGOk);
        ASSERT_EQ(player->SaveGlobalData(), kGOk);
        ref_ptr<GLibScenario> next(new GLibScenario());
        next->SetErrorLog(log.Get(), false);
        ASSERT_EQ(next->Init(system.Get(), true), kGOk);
        EXPECT_EQ(next->GetFlag("%memory%"), 0) << replay;
    }
}

TEST_F(GlobalSaveTest, FilesOfOtherGamesAndDamagedFilesAreNotLoaded) {
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    // The mark is set after the save, so the file lacks it. Its survival shows that a refused load
    // leaves the database as it was.
    ASSERT_EQ(Global()->GetLongData("mark")->SetValue(5), kGOk);
    ASSERT_EQ(system->GetStringData("app/name")->SetString("another game"), kGOk);
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    EXPECT_EQ(FindCDBLong(Global(), "mark"), 5);

    // The right name comes back first, so that the damaged byte alone causes the next refusal.
    // Only one save was made, so there is no backup to fall back on.
    ASSERT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
    std::vector<uint8_t> bytes = ReadFile("save/data0000.sav");
    bytes[bytes.size() / 2] ^= 0x55;
    WriteFile("save/data0000.sav", bytes);
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    EXPECT_EQ(FindCDBLong(Global(), "mark"), 5);
}

TEST_F(GlobalSaveTest, TheBackupKeepsThePreviousGoodFile) {
    ASSERT_EQ(Global()->GetLongData("generation")->SetValue(1), kGOk);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    // The first save has no earlier file to keep, so a backup appears only with the second one.
    EXPECT_FALSE(fs::exists("save/data0000.sav.bak"));
    ASSERT_EQ(Global()->GetLongData("generation")->SetValue(2), kGOk);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    ASSERT_TRUE(fs::exists("save/data0000.sav.bak"));

    // The main file is damaged: the backup (generation 1) is loaded instead.
    WriteFile("save/data0000.sav", {1, 2, 3});
    // 9 is in neither file, so reading 1 afterwards proves that the backup was loaded.
    ASSERT_EQ(Global()->GetLongData("generation")->SetValue(9), kGOk);
    ASSERT_EQ(player->LoadGlobalData(), kGOk);
    EXPECT_EQ(FindCDBLong(Global(), "generation"), 1);
    // Saving over a damaged file keeps the good backup.
    const std::vector<uint8_t> backup = ReadFile("save/data0000.sav.bak");
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    EXPECT_EQ(ReadFile("save/data0000.sav.bak"), backup);

    // A file of another game is refused, never replaced by the good backup beside it.
    ASSERT_EQ(Global()->GetStringData("app/name")->SetString("another game"), kGOk);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    ASSERT_EQ(Global()->GetStringData("app/name")->SetString("brovel test"), kGOk);
    ASSERT_EQ(Global()->GetLongData("generation")->SetValue(7), kGOk);
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    // 7 is only in memory; a fall back to the backup would have brought 1.
    EXPECT_EQ(FindCDBLong(Global(), "generation"), 7);
}

TEST_F(GlobalSaveTest, NoFileNameOrAnUnsafeOneDisablesBoth) {
    const struct {
        const char* name;
        // An empty name means there is nothing to write, which counts as success for saving but as
        // failure for loading. A name that leads out of the folder fails both ways.
        GResult save;
    } cases[] = {{"", kGOk}, {"../escape.sav", kGFail}, {"/tmp/escape.sav", kGFail}};
    for (const auto& c : cases) {
        ASSERT_EQ(system->GetStringData("global_savedata/filename")->SetString(c.name), kGOk);
        EXPECT_EQ(player->SaveGlobalData(), c.save) << c.name;
        EXPECT_EQ(player->LoadGlobalData(), kGFail) << c.name;
    }
    EXPECT_FALSE(fs::exists("../escape.sav"));
}

// Applied settings last only through the global save: a save that cannot be written is
// the apply's failure; a revert writes nothing and so cannot fail for it.
TEST_F(GlobalSaveTest, ApplyingAnswersWhetherTheSettingsWereWritten) {
    const struct {
        const char* name;
        GResult apply;
    } cases[] = {{"save/data0000.sav", kGOk}, {"../escape.sav", kGFail}};
    for (const auto& c : cases) {
        ASSERT_EQ(system->GetStringData("global_savedata/filename")->SetString(c.name), kGOk);
        // The argument true reverts and false applies. Only applying writes the file, so only its
        // answer depends on the name.
        EXPECT_EQ(player->ApplyConfig(true), kGOk) << c.name;
        EXPECT_EQ(player->ApplyConfig(false), c.apply) << c.name;
    }
    EXPECT_TRUE(fs::exists("save/data0000.sav"));
    EXPECT_FALSE(fs::exists("../escape.sav"));
}

}  // namespace
