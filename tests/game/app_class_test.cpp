// The game's application, run headless on the test platform.
#include "game/app_class.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/cdb_data.h"
#include "foundation/cdb_node.h"
#include "foundation/foundation_classes.h"
#include "foundation/mem_stream.h"
#include "game/program_classes.h"
#include "imaging/ig_bg.h"
#include "platform/testing/temp_folder.h"
#include "runtime/testing/app_harness.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"
#include "platform/testing/working_folder.h"

namespace {

using Harness = runtime_testing::AppHarnessOf<AppClass>;

constexpr uint32_t kRgb = 0xFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

uint32_t PixelAt(const SaveThumbnail& image, uint32_t x, uint32_t y) {
    const uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A player with a one-page story whose page is saved, as a numbered slot would save it,
// while the application shows its frame; the thumbnail that the save carries.
SaveThumbnail SaveAtThePage(SaveDataHeader& header) {
    ref_ptr<IGCDBNode> system(new GLibCDBNode());
    EXPECT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
    EXPECT_EQ(system->GetLongData("savedata/thumbnail")->SetValue(1), kGOk);
    EXPECT_EQ(system->GetLongData("savedata/thumbnail_size_cx")->SetValue(128), kGOk);
    EXPECT_EQ(system->GetLongData("savedata/thumbnail_size_cy")->SetValue(96), kGOk);
    ref_ptr<GLibScenario> player(new GLibScenario());
    EXPECT_EQ(player->Init(system.Get(), false), kGOk);
    const std::string sheet = "%line%,%seq%,%text%\r\n1,@start,\r\n2,,hello\r\n";
    ref_ptr<GLibMemStream> sheetStream(new GLibMemStream());
    sheetStream->Write(sheet.data(), uint32_t(sheet.size()));
    sheetStream->Seek(0);
    EXPECT_EQ(player->AppendFile(sheetStream.Get(), "s"), kGOk);

    ref_ptr<GLibMemStream> save(new GLibMemStream());
    ref_ptr<RecordingDirector> director(new RecordingDirector());
    director->onShowPage = [&](RecordingDirector&) {
        EXPECT_EQ(player->CaptureThumbnail(), kGOk);
        EXPECT_EQ(player->SaveToStream(save.Get(), "slot"), kGOk);
        return GLIB_SC_SEQ_EXIT;
    };
    EXPECT_EQ(player->Restart("start"), kGOk);
    EXPECT_EQ(player->Run(director.Get()), kGOk);
    save->Seek(0);
    SaveThumbnail thumbnail;
    EXPECT_EQ(player->ReadSaveInfo(save.Get(), &header, &thumbnail, nullptr), kGOk);
    EXPECT_EQ(player->Uninit(), kGOk);
    return thumbnail;
}

TEST(AppClassTest, ASaveMadeWhileAFrameIsShownCarriesThatFrameAsItsThumbnail) {
    Harness h;
    RegisterFoundationClasses(GetInterfaceMng());
    SaveThumbnail thumbnail;
    SaveDataHeader header;
    h.Run([&](Harness::Scripted& app) {
        // After the first frame has cleared the screen, one red on the left half and
        // blue on the right is drawn and shown.
        app.Step();
        IGBg* frame = app.GetDisplay()->GetActiveDrawTarget()->GetBg();
        const GRect left{0, 0, 400, 600}, right{400, 0, 800, 600};
        ASSERT_EQ(frame->FillRect(kRed, 255, &left, nullptr, kBgBltNormal), kGOk);
        ASSERT_EQ(frame->FillRect(kBlue, 255, &right, nullptr, kBgBltNormal), kGOk);
        ASSERT_EQ(app.GetDisplay()->Invalidate(nullptr), kGOk);
        app.Step();
        thumbnail = SaveAtThePage(header);
    });
    EXPECT_EQ(header.thumbnailWidth, 128u);
    EXPECT_EQ(header.thumbnailHeight, 96u);
    ASSERT_EQ(thumbnail.width, 128u);
    ASSERT_EQ(thumbnail.height, 96u);
    EXPECT_EQ(PixelAt(thumbnail, 10, 48) & kRgb, kRed & kRgb);
    EXPECT_EQ(PixelAt(thumbnail, 117, 48) & kRgb, kBlue & kRgb);
    // Once the application has gone there is no frame to keep.
    EXPECT_TRUE(CaptureScreenImage().IsEmpty());
}

// Looks, every frame, at the player as the game's screens reach it.
struct PlayerWatch : GLibJob {
    void Process() override {
        if (IGScPlayer* player = GetScPlayer()) {
            seen = true;
            ASSERT_EQ(player->GetGlobalCDB()->GetLongData("exitcount")->SetValue(3), kGOk);
            exitCount = GetExitCount();
        }
    }
    bool seen = false;
    int32_t exitCount = 0;
};

TEST(AppClassTest, ThePlayerIsReachedThroughTheApplicationAndClosingTheWindowSavesItsGlobalData) {
    platform::TempFolder folder;
    platform::WorkingFolder inFolder(folder.Path());
    EXPECT_EQ(GetScPlayer(), nullptr);
    EXPECT_EQ(GetExitCount(), 0);
    Harness h;
    RegisterBrovelClasses(GetInterfaceMng());
    ref_ptr<PlayerWatch> watch(new PlayerWatch);
    h.Run([&](Harness::Scripted& app) {
        EXPECT_EQ(GetScPlayer(), nullptr);
        ASSERT_EQ(app.GetRootJob()->AddChild(watch.Get(), 1), kGOk);
        h.Close(h.Now() + 100);
        EXPECT_EQ(app.AppClass::Main(), kGOk);
    });
    EXPECT_TRUE(watch->seen);
    EXPECT_EQ(watch->exitCount, 3);
    EXPECT_EQ(GetScPlayer(), nullptr);
    // Saved at the start and again when the window closed: the first save is the backup.
    EXPECT_TRUE(std::filesystem::is_regular_file("save/data0000.sav"));
    EXPECT_TRUE(std::filesystem::is_regular_file("save/data0000.sav.bak"));
}

}  // namespace
