#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "foundation/binary_io.h"
#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "scenario/cdb_read.h"
#include "scenario/save_data_format.h"
#include "tests/scenario/save_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using SaveLoadTest = SaveTest;

// The pages of the whole story, for comparing a resumed run with.
std::vector<std::string> FullStory(RecordingDirector& director, GLibScenario& player) {
    director.pages.clear();
    EXPECT_EQ(player.Restart("start"), kGOk);
    EXPECT_EQ(player.Run(&director), kGOk);
    std::vector<std::string> texts;
    for (const auto& page : director.pages) texts.push_back(Utf8(page.text));
    director.pages.clear();
    return texts;
}

TEST_F(SaveLoadTest, ALoadedSaveContinuesTheStoryExactly) {
    InitStory();
    const std::vector<std::string> story = FullStory(*director, *player);
    ASSERT_EQ(story.size(), 6u);
    // Page 3 is shown inside a gosub: the save keeps two call frames.
    for (size_t at : {0u, 2u, 3u, 5u}) {
        SCOPED_TRACE(at);
        RunSavingAt(at, "savestream/slot.sav", true);
        director->pages.clear();

        // A fresh player of the same game loads the save and runs on.
        ref_ptr<GLibScenario> other(new GLibScenario());
        other->SetErrorLog(log.Get(), false);
        ASSERT_EQ(other->Init(system.Get(), true), kGOk);
        ref_ptr<IGStream> file = OpenFileForReading("savestream\\slot.sav");
        ASSERT_TRUE(file);
        ASSERT_EQ(other->LoadFromStream(file.Get()), kGOk);
        EXPECT_EQ(FindCDBLong(other->GetLocalCDB(), "autosave/lastload_lineno"),
                  FindCDBLong(other->GetPageNode(), "exec_ptr/lineno"));
        ASSERT_EQ(other->Run(director.Get()), kGOk);
        EXPECT_EQ(PageTexts(), std::vector<std::string>(story.begin() + long(at), story.end()));
        EXPECT_EQ(other->GetFlag("score"), 7);
        director->pages.clear();
    }
    EXPECT_TRUE(TakeLog().empty());
}

// A header whose raw size is 0 leaves the state's length to the compressed data.
TEST_F(SaveLoadTest, ASaveWithoutItsRawSizeStillLoads) {
    InitStory();
    const std::vector<std::string> story = FullStory(*director, *player);
    RunSavingAt(3, "savestream/slot.sav", true);
    std::vector<uint8_t> bytes = ReadFile("savestream/slot.sav");
    ASSERT_NE(LoadLE32(bytes.data() + kSaveRawSizeOffset), 0u);
    StoreLE32(bytes.data() + kSaveRawSizeOffset, 0);  // outside the header's checksum
    director->pages.clear();
    ASSERT_EQ(player->LoadFromStream(StreamOf(bytes).Get()), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(PageTexts(), std::vector<std::string>(story.begin() + 3, story.end()));
    EXPECT_EQ(player->GetFlag("score"), 7);
}

TEST_F(SaveLoadTest, AContinuationPageSavesTheStartOfItsBlock) {
    InitStory();
    RunSavingAt(1, "savestream/slot.sav", true);
    ref_ptr<IGCDBNode> tree;
    ASSERT_EQ(player->ReadSaveStateFromFile("savestream/slot.sav", nullptr, &tree), kGOk);
    EXPECT_EQ(FindCDBString(tree.Get(), "sequence/0/label"), "start");
    EXPECT_EQ(FindCDBLong(tree.Get(), "sequence/0/lineno"), 20);
}

// An exit inside a line: its state goes on at the row after it, in the same line, with the
// conditional block that the rows after it close; a save made there, before any page,
// keeps that place, and a player that never ran the block loads it without a script error.
TEST_F(SaveLoadTest, AnExitInsideALineKeepsTheRowAfterItAndItsOpenBlock) {
    InitStory();
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "10,@inline,\n"
        "20,,before\n"
        "30,\"$cmp score, ==, 5\",\n"
        "↓,$true_begin,\n"
        "↓,$exit leave,\n"
        "↓,\"$fadd score, 1\",\n"
        "↓,$true_end,\n"
        "40,,after\n";
    ASSERT_EQ(AppendSheet("inline", sheet), kGOk);
    ASSERT_EQ(player->Restart("inline"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    ASSERT_EQ(PageTexts(), std::vector<std::string>{"before"});
    const auto saved = [](GLibScenario& from) {
        ref_ptr<GLibMemStream> stream(new GLibMemStream());
        EXPECT_EQ(from.SaveToStream(stream.Get(), nullptr), kGOk);
        (void)stream->Seek(0);  // infallible
        return stream;
    };
    const auto freshPlayer = [&] {
        ref_ptr<GLibScenario> fresh(new GLibScenario());
        fresh->SetErrorLog(log.Get(), false);
        EXPECT_EQ(fresh->Init(system.Get(), true), kGOk);
        EXPECT_EQ(fresh->AppendFile(SheetStream(sheet).Get(), "inline"), kGOk);
        return fresh;
    };
    ref_ptr<GLibMemStream> atExit = saved(*player);
    ref_ptr<IGCDBNode> tree;
    ASSERT_EQ(player->ReadSaveState(atExit.Get(), nullptr, &tree), kGOk);
    EXPECT_EQ(FindCDBLong(tree.Get(), "sequence/0/lineno"), 30);
    EXPECT_EQ(FindCDBLong(tree.Get(), "sequence/0/row_in_line"), 3);
    (void)atExit->Seek(0);  // infallible

    ref_ptr<GLibScenario> loaded = freshPlayer();
    ASSERT_EQ(loaded->LoadFromStream(atExit.Get()), kGOk);
    ref_ptr<GLibMemStream> again = saved(*loaded);

    ref_ptr<GLibScenario> other = freshPlayer();
    ASSERT_EQ(other->LoadFromStream(again.Get()), kGOk);
    director->pages.clear();
    director->keepPageNodes = true;
    ASSERT_EQ(other->Run(director.Get()), kGOk);
    // The kept page's pictures come back first, without their text and with the message
    // window hidden, before any row after the exit runs.
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"", "after"}));
    ASSERT_FALSE(director->pageNodes.empty());
    EXPECT_EQ(FindCDBLong(director->pageNodes.front().Get(), "page_setting/window/hide"), 1);
    EXPECT_EQ(FindCDBLong(director->pageNodes.front().Get(), "exec_ptr/lineno"), 20);
    EXPECT_EQ(other->GetFlag("score"), 6);
    EXPECT_TRUE(TakeLog().empty());
}

// An exit in a macro that a page runs ends the macro's run alone: a save made on that page
// still holds the page's own place, and the story goes on to its end, which is the place
// kept for whoever the exit code is for.
TEST_F(SaveLoadTest, AMacrosExitKeepsNoPlaceOfItsOwn) {
    InitStory();
    ASSERT_EQ(AppendSheet("nested",
                          "%line%,%seq%,%text%\n"
                          "10,@nested,\n"
                          "20,,the page\n"
                          "30,,after\n"
                          "40,&leave,\n"
                          "50,$exit away,\n"
                          "60,$return,\n"),
              kGOk);
    const auto savedState = [this] {
        ref_ptr<GLibMemStream> stream(new GLibMemStream());
        EXPECT_EQ(player->SaveToStream(stream.Get(), nullptr), kGOk);
        (void)stream->Seek(0);  // infallible
        ref_ptr<IGCDBNode> tree;
        EXPECT_EQ(player->ReadSaveState(stream.Get(), nullptr, &tree), kGOk);
        return tree ? tree : ref_ptr<IGCDBNode>(new GLibCDBNode());
    };
    ref_ptr<IGCDBNode> onThePage;
    // The first page runs the macro, as a macro tag of its effects would.
    director->onShowPage = [&](RecordingDirector& d) {
        if (d.pages.size() != 1) return GLIB_SC_SEQ_CONTINUE;
        EXPECT_EQ(player->RunMacro(nullptr, "leave", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr),
                  kGOk);
        onThePage = savedState();
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("nested"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"the page", "after"}));
    EXPECT_EQ(FindCDBString(player->GetSystemCDB(), "exit/code"), "away");

    ASSERT_TRUE(onThePage);
    EXPECT_EQ(FindCDBString(onThePage.Get(), "sequence/0/label"), "nested");
    EXPECT_EQ(FindCDBLong(onThePage.Get(), "sequence/0/lineno"), 20);
    EXPECT_EQ(onThePage->GetNode("sequence/1"), nullptr);
    EXPECT_EQ(FindCDBLong(onThePage.Get(), "page_on_screen"), 0);

    const ref_ptr<IGCDBNode> atTheEnd = savedState();
    EXPECT_EQ(atTheEnd->GetNode("sequence/0"), nullptr);
    EXPECT_EQ(FindCDBLong(atTheEnd.Get(), "page_on_screen"), 1);
    EXPECT_EQ(FindCDBString(atTheEnd.Get(), "page/text/text"), "after");
}

TEST_F(SaveLoadTest, StateTreeKeepsTheNewestHistoryOldestFirst) {
    InitStory();
    director->onShowPage = [this](RecordingDirector& d) {
        if (d.pages.size() == 1) {
            for (int i = 0; i < 12; ++i) {
                ref_ptr<IGCDBNode> page(new GLibCDBNode());
                EXPECT_EQ(page->GetStringData("text/text")->SetString(std::to_string(i).c_str()), kGOk);
                EXPECT_EQ(player->AddHistory(page.Get(), true), kGOk);
            }
        }
        if (d.pages.size() == 2) {
            EXPECT_EQ(player->SaveToFile("savestream/h.sav", "with history"), kGOk);
            return GLIB_SC_SEQ_EXIT;
        }
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // Page 2 continues page 1's block, whose snapshot had no history yet; a new page
    // start takes the twelve entries, of which the save keeps ten.
    ASSERT_EQ(player->Snapshot(), kGOk);
    ASSERT_EQ(player->SaveToFile("savestream/h.sav", "with history"), kGOk);

    SaveDataHeader header;
    ref_ptr<IGCDBNode> tree;
    ASSERT_EQ(player->ReadSaveStateFromFile("savestream/h.sav", &header, &tree), kGOk);
    EXPECT_EQ(header.Title(), "with history");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(FindCDBString(tree.Get(), ("history/" + std::to_string(i) + "/text/text").c_str()),
                  std::to_string(i + 2));
    EXPECT_EQ(tree->GetNode("history/10"), nullptr);

    // Loading puts the entries back, newest first.
    ASSERT_EQ(player->LoadFromStream(OpenFileForReading("savestream/h.sav").Get()), kGOk);
    ASSERT_EQ(player->GetHistoryCount(), 10);
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "11");
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(9), "text/text"), "2");
}

TEST_F(SaveLoadTest, NoPageShownMeansNoSaveAndNoFileTouched) {
    InitStory();
    WriteFile("savestream/old.sav", {1, 2, 3});
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    EXPECT_EQ(player->SaveToStream(stream.Get(), nullptr), kGFail);
    EXPECT_EQ(stream->GetSize(), 0u);
    EXPECT_EQ(player->SaveToFile("savestream/old.sav", nullptr), kGFail);
    EXPECT_EQ(ReadFile("savestream/old.sav"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(player->SaveRotating("history"), kGFail);
    EXPECT_EQ(std::distance(fs::directory_iterator("savestream"), fs::directory_iterator()), 1);
}

// The director's part of a save (what the slot list shows) is part of the save: without
// it the save fails and no file is written.
TEST_F(SaveLoadTest, ASaveWithoutTheDirectorsInformationFailsAndWritesNoFile) {
    struct InfoDirector : RecordingDirector {
        [[nodiscard]] GResult WriteSaveInfo(IGCDBNode*) override { return info; }
        GResult info = kGOk;
    };
    InitStory();
    const ref_ptr<InfoDirector> infoDirector(new InfoDirector());
    director = infoDirector;
    const struct {
        GResult info;
        const char* file;
    } cases[] = {{kGFail, "savestream/refused.sav"}, {kGOk, "savestream/kept.sav"}};
    for (const auto& c : cases) {
        infoDirector->info = c.info;
        GResult saved = kGOk;
        director->onShowPage = [&](RecordingDirector&) {
            saved = player->SaveToFile(c.file, nullptr);
            return GLIB_SC_SEQ_EXIT;
        };
        ASSERT_EQ(player->Restart("start"), kGOk);
        ASSERT_EQ(player->Run(director.Get()), kGOk);
        EXPECT_EQ(saved, c.info) << c.file;
        EXPECT_EQ(fs::exists(c.file), GSucceeded(c.info)) << c.file;
    }
}

TEST_F(SaveLoadTest, AFailedLoadLeavesThePlayerAsItWas) {
    InitStory();
    RunSavingAt(3, "savestream/good.sav", true);
    const std::vector<uint8_t> good = ReadFile("savestream/good.sav");
    ASSERT_GT(good.size(), 620u);

    // Damages found before anything is replaced, and two found while the call stack is
    // rebuilt: a label the sheets no longer have, and a place kept inside a line whose row
    // the sheet no longer continues.
    // A state key lies outside the header's checksum: the block no longer decodes.
    std::vector<uint8_t> damagedBlock = good;
    damagedBlock.at(550) ^= 1;
    std::vector<uint8_t> otherApp = good;
    otherApp[21] ^= 1;
    StoreLE32(otherApp.data() + 532, SaveHeaderChecksum(otherApp.data()));
    // The good state, changed by edit, as a save again.
    const auto edited = [&](auto edit) {
        std::vector<uint8_t> bytes;
        ref_ptr<IGCDBNode> tree;
        EXPECT_EQ(player->ReadSaveState(StreamOf(good).Get(), nullptr, &tree), kGOk);
        if (!tree) return bytes;
        edit(*tree);
        ref_ptr<IGCDBNode> info(new GLibCDBNode());
        EXPECT_EQ(EncodeSaveData("brovel test", "x", info.Get(), {}, tree.Get(), bytes), kGOk);
        return bytes;
    };
    std::vector<uint8_t> missingLabel = edited([](IGCDBNode& tree) {
        EXPECT_EQ(tree.GetStringData("sequence/1/label")->SetString("no.such.label"), kGOk);
    });
    // Saved one row into line 230, when a continuation row followed it; the row after it
    // now starts line 240.
    std::vector<uint8_t> lineNoLongerContinued = edited([](IGCDBNode& tree) {
        EXPECT_EQ(FindCDBLong(&tree, "sequence/1/lineno"), 230);
        EXPECT_EQ(tree.GetLongData("sequence/1/row_in_line")->SetValue(1), kGOk);
        EXPECT_EQ(tree.GetLongData("conditions/0")->SetValue(1), kGOk);
    });

    // Where the player stands now: a new run, stopped at its second page.
    RunSavingAt(1, "savestream/other.sav", true);
    ASSERT_EQ(director->pages.size(), 2u);
    ASSERT_EQ(player->SetFlag("score", 42), kGOk);
    const size_t depth = player->GetCallStackDepth();
    const int32_t line = FindCDBLong(player->GetPageNode(), "exec_ptr/lineno");
    IGCDBNode* local = player->GetLocalCDB();
    const SaveSnapshot snapshot = player->GetSaveSnapshot();

    // Each is loaded from its slot file, which the failed load leaves as it was.
    for (const auto* bytes : {&damagedBlock, &otherApp, &missingLabel, &lineNoLongerContinued}) {
        WriteFile("savestream/slot.sav", *bytes);
        EXPECT_EQ(player->LoadFromStream(OpenFileForReading("savestream/slot.sav").Get()), kGFail);
        EXPECT_EQ(ReadFile("savestream/slot.sav"), *bytes);
        EXPECT_EQ(player->GetCallStackDepth(), depth);
        EXPECT_EQ(FindCDBLong(player->GetPageNode(), "exec_ptr/lineno"), line);
        EXPECT_EQ(player->GetLocalCDB(), local);
        EXPECT_EQ(player->GetFlag("score"), 42);
        EXPECT_EQ(player->GetSaveSnapshot().page.Get(), snapshot.page.Get());
    }
    EXPECT_EQ(player->LoadFromStream(StreamOf(good).Get()), kGOk);
}

TEST_F(SaveLoadTest, AFullDiskAtAnyPointKeepsTheOldSave) {
    InitStory();
    RunSavingAt(0, "savestream/slot.sav", true);
    const std::vector<uint8_t> old = ReadFile("savestream/slot.sav");
    RunSavingAt(3, "savestream/probe.sav", true);
    const size_t size = ReadFile("savestream/probe.sav").size();

    // The file-size limit stands in for a full disk: every write past it fails.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    for (size_t limit = 0; limit < size; limit += std::max<size_t>(1, size / 97)) {
        rlimit cut = saved;
        cut.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &cut);
        const GResult result = player->SaveToFile("savestream/slot.sav", nullptr);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(result, kGFail) << limit;
        ASSERT_EQ(ReadFile("savestream/slot.sav"), old) << limit;
    }
    sigaction(SIGXFSZ, &previous, nullptr);

    // Nothing is left behind but the two saves, and the old one still loads.
    EXPECT_EQ(std::distance(fs::directory_iterator("savestream"), fs::directory_iterator()), 2);
    EXPECT_EQ(player->LoadFromStream(OpenFileForReading("savestream/slot.sav").Get()), kGOk);
}

// A stream that takes only so many bytes, as a device that fills up.
class ShortStream : public GLibMemStream {
public:
    explicit ShortStream(uint32_t room) : room_(room) {}
    uint32_t Write(const void* buffer, uint32_t count) override {
        const uint32_t taken = std::min(count, room_ - std::min(room_, GetSize()));
        return GLibMemStream::Write(buffer, taken);
    }

private:
    uint32_t room_;
};

TEST_F(SaveLoadTest, AShortWriteIsReportedAndTheResultDoesNotLoad) {
    InitStory();
    RunSavingAt(2, "savestream/slot.sav", true);
    ref_ptr<ShortStream> stream(new ShortStream(1000));
    EXPECT_EQ(player->SaveToStream(stream.Get(), nullptr), kGFail);
    stream->Seek(0);
    EXPECT_EQ(player->LoadFromStream(stream.Get()), kGFail);
}

// An 8 x 6 grey frame as the screen.
class GreyFrameSource final : public GLibUnknown<IGScreenImageSource> {
public:
    SaveThumbnail Capture() override {
        SaveThumbnail frame;
        frame.width = 8;
        frame.height = 6;
        frame.pixels.assign(8 * 6 * 4, 0x80);
        return frame;
    }
};

TEST_F(SaveLoadTest, PreviewsReadTheInfoAndThumbnailWithoutLoading) {
    InitStory();
    ASSERT_EQ(system->GetLongData("savedata/thumbnail")->SetValue(1), kGOk);
    ASSERT_EQ(system->GetLongData("savedata/thumbnail_size_cx")->SetValue(4), kGOk);
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, new GreyFrameSource), kGOk);
    director->onShowPage = [this](RecordingDirector&) {
        EXPECT_EQ(player->CaptureThumbnail(), kGOk);
        EXPECT_EQ(player->SaveToFile("savestream/pic.sav", "slot"), kGOk);
        return GLIB_SC_SEQ_EXIT;
    };
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, nullptr), kGOk);

    SaveDataHeader header;
    SaveThumbnail image;
    ref_ptr<IGCDBNode> info;
    ASSERT_EQ(player->ReadSaveInfoFromFile("savestream/pic.sav", &header, &image, &info), kGOk);
    EXPECT_EQ(header.thumbnailWidth, 4u);
    EXPECT_EQ(header.thumbnailHeight, 3u);
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(4 * 3 * 4, 0x80));
    EXPECT_TRUE(info);

    // Without the setting there is no picture: the state follows the info block.
    ASSERT_EQ(system->GetLongData("savedata/thumbnail")->SetValue(0), kGOk);
    ASSERT_EQ(player->Restart("start"), kGOk);
    director->onShowPage = [this](RecordingDirector&) {
        EXPECT_EQ(player->CaptureThumbnail(), kGOk);
        EXPECT_EQ(player->SaveToFile("savestream/plain.sav", nullptr), kGOk);
        return GLIB_SC_SEQ_EXIT;
    };
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    SaveThumbnail none;
    ASSERT_EQ(player->ReadSaveInfoFromFile("savestream/plain.sav", &header, &none, nullptr), kGOk);
    EXPECT_EQ(header.thumbnailWidth, 0u);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(header.Title(), "SaveData");
    EXPECT_EQ(player->ReadSaveInfoFromFile("savestream/missing.sav", &header, nullptr, nullptr), kGFail);
}

}  // namespace
