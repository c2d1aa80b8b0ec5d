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
    void SetUp() override {
        SaveTest::SetUp();
        fs::create_directory("save");
        system->GetStringData("global_savedata/filename")->SetString("save/data0000.sav");
        InitStory();
    }
    IGCDBNode* Global() { return player->GetGlobalCDB(); }
};

TEST_F(GlobalSaveTest, LoadPutsBackTheWholeSavedDatabase) {
    Global()->GetStringData("config/system/volume")->SetString("-3");
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    Global()->GetStringData("config/system/volume")->SetString("0");
    Global()->GetLongData("made/later")->SetValue(1);
    ASSERT_EQ(player->LoadGlobalData(), kGOk);
    EXPECT_EQ(FindCDBString(Global(), "config/system/volume"), "-3");
    EXPECT_EQ(Global()->FindData("made/later"), nullptr);
    EXPECT_EQ(FindCDBString(Global(), "app/name"), "brovel test");
}

TEST_F(GlobalSaveTest, ASecondPlayerSeesWhatTheFirstRead) {
    player->Restart("start");
    player->Run(director.Get());  // a run saves at its start and end
    ref_ptr<GLibScenario> second(new GLibScenario());
    second->SetErrorLog(log.Get(), false);
    ASSERT_EQ(second->Init(system.Get(), true), kGOk);
    EXPECT_EQ(FindCDBLong(second->GetGlobalCDB(), "labels/start"), 20);
}

TEST_F(GlobalSaveTest, ARunLeftByAnExceptionSavesBeforeAndAfterTheDirectorEnds) {
    player->Restart("start");
    director->onShowPage = [this](RecordingDirector&) -> GLIB_SC_SEQ_RESULT {
        Global()->GetLongData("mark")->SetValue(1);
        throw std::runtime_error("quit");
    };
    int32_t markSeenByTerm = -1;
    director->onTerm = [&](RecordingDirector&) {
        ref_ptr<IGStream> file = StreamOf(ReadFile("save/data0000.sav"));
        markSeenByTerm = FindCDBLong(LoadGlobalSave(file.Get(), "brovel test").Get(), "mark");
        Global()->GetLongData("mark")->SetValue(2);
    };
    EXPECT_THROW(player->Run(director.Get()), std::runtime_error);
    EXPECT_EQ(markSeenByTerm, 1);
    ref_ptr<IGStream> file = StreamOf(ReadFile("save/data0000.sav"));
    EXPECT_EQ(FindCDBLong(LoadGlobalSave(file.Get(), "brovel test").Get(), "mark"), 2);
}

TEST_F(GlobalSaveTest, AFileSavedDuringAReplayStartsTheNextPlayerOutOfReplay) {
    for (const int32_t replay : {1, 2}) {
        player->SetFlag("%memory%", replay);
        ASSERT_EQ(player->SaveGlobalData(), kGOk);
        ref_ptr<GLibScenario> next(new GLibScenario());
        next->SetErrorLog(log.Get(), false);
        ASSERT_EQ(next->Init(system.Get(), true), kGOk);
        EXPECT_EQ(next->GetFlag("%memory%"), 0) << replay;
    }
}

TEST_F(GlobalSaveTest, FilesOfOtherGamesAndDamagedFilesAreNotLoaded) {
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    Global()->GetLongData("mark")->SetValue(5);
    system->GetStringData("app/name")->SetString("another game");
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    EXPECT_EQ(FindCDBLong(Global(), "mark"), 5);

    system->GetStringData("app/name")->SetString("brovel test");
    std::vector<uint8_t> bytes = ReadFile("save/data0000.sav");
    bytes[bytes.size() / 2] ^= 0x55;
    WriteFile("save/data0000.sav", bytes);
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    EXPECT_EQ(FindCDBLong(Global(), "mark"), 5);
}

TEST_F(GlobalSaveTest, TheBackupKeepsThePreviousGoodFile) {
    Global()->GetLongData("generation")->SetValue(1);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    EXPECT_FALSE(fs::exists("save/data0000.sav.bak"));
    Global()->GetLongData("generation")->SetValue(2);
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    ASSERT_TRUE(fs::exists("save/data0000.sav.bak"));

    // The main file is damaged: the backup (generation 1) is loaded instead.
    WriteFile("save/data0000.sav", {1, 2, 3});
    Global()->GetLongData("generation")->SetValue(9);
    ASSERT_EQ(player->LoadGlobalData(), kGOk);
    EXPECT_EQ(FindCDBLong(Global(), "generation"), 1);
    // Saving over a damaged file keeps the good backup.
    const std::vector<uint8_t> backup = ReadFile("save/data0000.sav.bak");
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    EXPECT_EQ(ReadFile("save/data0000.sav.bak"), backup);

    // A file of another game is refused, never replaced by the good backup beside it.
    Global()->GetStringData("app/name")->SetString("another game");
    ASSERT_EQ(player->SaveGlobalData(), kGOk);
    Global()->GetStringData("app/name")->SetString("brovel test");
    Global()->GetLongData("generation")->SetValue(7);
    EXPECT_EQ(player->LoadGlobalData(), kGFail);
    EXPECT_EQ(FindCDBLong(Global(), "generation"), 7);
}

TEST_F(GlobalSaveTest, NoFileNameOrAnUnsafeOneDisablesBoth) {
    const struct {
        const char* name;
        GResult save;
    } cases[] = {{"", kGOk}, {"../escape.sav", kGFail}, {"/tmp/escape.sav", kGFail}};
    for (const auto& c : cases) {
        system->GetStringData("global_savedata/filename")->SetString(c.name);
        EXPECT_EQ(player->SaveGlobalData(), c.save) << c.name;
        EXPECT_EQ(player->LoadGlobalData(), kGFail) << c.name;
    }
    EXPECT_FALSE(fs::exists("../escape.sav"));
}

}  // namespace
