/*
 * Makes saves whose names come from the date and checks how each kind is kept to its own limit,
 * with the oldest going to the trash. The fixture brings a story to a point where it can be saved
 * and starts each test with no save of its own in the folder. Tests set a limit, save at chosen
 * seconds, and then look at the folder directly or through the player's listing. Since names sort
 * by date, the sorted folder shows at once which saves were kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/binary_io.h"
#include "foundation/cdb_data.h"
#include "platform/scripted/stepped_calendar.h"
#include "platform/testing/test_platform.h"
#include "scenario/save_folder.h"
#include "tests/scenario/save_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class RotatingSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        InitStory();
        RunSavingAt(0, "savestream/unused.sav", true);
        // The save made on the way is deleted, so the counts in the tests cover only their own
        // saves.
        fs::remove("savestream/unused.sav");
    }
    // Limits are stored as text, since words such as \"infinite\" are valid beside numbers.
    void SetLimit(const char* kind, const char* text) {
        const std::string key = std::string("/config/system/max_save/") + kind;
        ASSERT_EQ(player->GetGlobalCDB()->GetStringData(key.c_str())->SetString(text), kGOk);
    }
    // A save of that kind written at second s of a fixed day.
    [[nodiscard]] GResult SaveAt(const char* kind, int second) {
        // Years count from 1900 and months from 0, so month 11 is December. Second 1 gives the
        // name ss20261216060701 plus one digit, ss202612160607010.sav for the first save in that
        // second.
        std::tm when{};
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 16;
        when.tm_hour = 6;
        when.tm_min = 7;
        when.tm_sec = second;
        return player->SaveRotatingAt(kind, when);
    }
    static std::vector<std::string> Folder(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code the iterator does not throw for a missing folder, so a folder that
        // does not exist reads as an empty one.
        for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
        // The file system gives entries in no fixed order, so they are sorted before any
        // comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Listed(const char* filter) {
        // Ends a listing that may still be open, so that the new filter starts from the beginning.
        // An empty filter lists both kinds.
        EXPECT_EQ(player->EndEnumSaves(), kGOk);
        EXPECT_EQ(player->SetEnumFilter(filter), kGOk);
        std::vector<std::string> paths;
        SaveEnumRecord record;
        while (player->EnumNextSave(&record)) paths.push_back(record.path);
        EXPECT_EQ(player->EndEnumSaves(), kGOk);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(RotatingSaveTest, SavesWithinOneSecondTakeTheNextDigit) {
    SetLimit("history", "infinite");
    // The last digit runs from 0 to 9, so ten saves fit into one second and the eleventh has to
    // fail.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SaveAt("history", 1), kGOk) << i;
    EXPECT_EQ(SaveAt("history", 1), kGFail);
    const auto names = Folder("savestream");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "ss202612160607010.sav");
    EXPECT_EQ(names.back(), "ss202612160607019.sav");
}

TEST_F(RotatingSaveTest, TheOldestBeyondTheLimitGoToTheTrash) {
    SetLimit("history", "3");
    SetLimit("autosave", "infinite");
    // The automatic save is the oldest file of all, yet it must stay: a limit counts only the
    // saves of its own kind.
    ASSERT_EQ(SaveAt("autosave", 0), kGOk);
    for (int s = 1; s <= 3; ++s) ASSERT_EQ(SaveAt("history", s), kGOk);
    // The fourth save goes over the limit of 3, so the one from second 1 leaves the folder.
    ASSERT_EQ(SaveAt("history", 4), kGOk);
    EXPECT_THAT(Folder("savestream"), ElementsAre("ss202612160607000.sav", "ss202612160607020.sav",
                                                  "ss202612160607030.sav", "ss202612160607040.sav"));
    EXPECT_THAT(Folder("share/Trash/files"), ElementsAre("ss202612160607010.sav"));
    // The trash keeps each file under files and a record of the same name plus .trashinfo under
    // info, the layout that Linux desktops use.
    ASSERT_THAT(Folder("share/Trash/info"), ElementsAre("ss202612160607010.sav.trashinfo"));
    const std::vector<uint8_t> info = ReadFile("share/Trash/info/ss202612160607010.sav.trashinfo");
    const std::string text(info.begin(), info.end());
    // Searching backwards from position 0 only matches at the start. The slash after \"Path=\"
    // demands an absolute path.
    EXPECT_EQ(text.rfind("[Trash Info]\nPath=/", 0), 0u) << text;
    EXPECT_NE(text.find("/savestream/ss202612160607010.sav\nDeletionDate="), std::string::npos) << text;

    EXPECT_EQ(Listed("history").size(), 3u);
    EXPECT_THAT(Listed("autosave"), ElementsAre("savestream\\ss202612160607000.sav"));
    EXPECT_EQ(Listed("").size(), 4u);
}

TEST_F(RotatingSaveTest, LimitsZeroNegativeAndInfinite) {
    SetLimit("history", "infinite");
    for (int s = 0; s < 3; ++s) ASSERT_EQ(SaveAt("history", s), kGOk);
    // A negative limit refuses the save and deletes nothing, while 0 refuses it and also moves the
    // existing saves of that kind to the trash.
    SetLimit("history", "-1");
    EXPECT_EQ(SaveAt("history", 10), kGFail);
    EXPECT_EQ(Folder("savestream").size(), 3u);
    SetLimit("history", "0");
    EXPECT_EQ(SaveAt("history", 11), kGFail);
    EXPECT_TRUE(Folder("savestream").empty());
    EXPECT_EQ(Folder("share/Trash/files").size(), 3u);
}

TEST_F(RotatingSaveTest, ALimitWithoutANumberTakesTheDefaultAndOneThatStartsWithANumberCounts) {
    // As when the global node came from a file without the settings.
    ASSERT_EQ(player->GetGlobalCDB()->GetOrCreateNode("config")->RemoveNode("system"), kGOk);
    for (int s = 0; s < 3; ++s) ASSERT_EQ(SaveAt("history", s), kGOk) << s;
    for (const char* limit : {"", "many", "saves: 2"}) {
        SetLimit("history", limit);
        // The text length keeps the seconds apart: 10 for the empty text, 14 for \"many\" and 18
        // for \"saves: 2\".
        EXPECT_EQ(SaveAt("history", 10 + static_cast<int>(std::strlen(limit))), kGOk) << limit;
    }
    SetLimit("autosave", "");
    EXPECT_EQ(SaveAt("autosave", 30), kGOk);
    // Three saves without a setting, three with unusable texts and one automatic save make 7. A
    // digit later in the text, as in \"saves: 2\", does not count as a limit.
    EXPECT_EQ(Folder("savestream").size(), 7u);
    EXPECT_TRUE(Folder("share/Trash/files").empty());
    // A number still counts, with blanks and a sign before it and words after it.
    SetLimit("history", " +5");
    ASSERT_EQ(SaveAt("history", 40), kGOk);
    // The seventh history save meets a limit of 5, so two go; the next one meets a limit of 2.
    EXPECT_EQ(Listed("history").size(), 5u);
    SetLimit("history", "2 saves");
    ASSERT_EQ(SaveAt("history", 41), kGOk);
    EXPECT_EQ(Listed("history").size(), 2u);
}

TEST_F(RotatingSaveTest, PruningTouchesOnlyOurOwnRegularSavesAndNotTheCallersListing) {
    SetLimit("history", "infinite");
    ASSERT_EQ(SaveAt("history", 1), kGOk);
    ASSERT_EQ(SaveAt("history", 2), kGOk);
    // Another game's save, a link and a file that is no save share the folder.
    const std::vector<uint8_t> ours = ReadFile("savestream/ss202612160607010.sav");
    std::vector<uint8_t> foreign = ours;
    // Byte 20 is the first of the application name. The checksum is renewed afterwards, so the
    // header is valid and only the name marks the save as another game's.
    foreign[20] = 'X';
    StoreLE32(foreign.data() + 532, SaveHeaderChecksum(foreign.data()));
    WriteFile("savestream/ss000000000000000.sav", foreign);
    WriteFile("outside.sav", ours);
    // The link and the foreign save are named with zeros and sort before ours, so they would be
    // the first to go if pruning went by name alone.
    fs::create_symlink(gameFolder + "/outside.sav", "savestream/ss000000000000001.sav");
    WriteFile("savestream/notes.sav", {'h', 'i'});

    // The caller is half-way through a listing with a filter of its own.
    ASSERT_EQ(player->SetEnumFilter("history"), kGOk);
    SaveEnumRecord record;
    // One record is taken and the listing is left open while the save below prunes the folder.
    ASSERT_TRUE(player->EnumNextSave(&record));

    SetLimit("history", "1");
    ASSERT_EQ(SaveAt("history", 3), kGOk);
    EXPECT_THAT(Folder("savestream"), ElementsAre("notes.sav", "ss000000000000000.sav", "ss000000000000001.sav",
                                                  "ss202612160607030.sav"));
    // The link's target has the content of a save of ours, and pruning must leave it untouched
    // too.
    EXPECT_EQ(ReadFile("outside.sav"), ours);

    // The caller's listing goes on under its own filter: one more at most, then the end.
    int more = 0;
    while (player->EnumNextSave(&record)) {
        EXPECT_EQ(std::string(record.path).rfind("savestream\\ss2026", 0), 0u) << record.path;
        ++more;
    }
    EXPECT_LE(more, 2);
    ASSERT_EQ(player->EndEnumSaves(), kGOk);
}

TEST_F(RotatingSaveTest, RecordsCarryTheFileTime) {
    SetLimit("autosave", "20");
    ASSERT_EQ(SaveAt("autosave", 5), kGOk);
    ASSERT_EQ(player->SetEnumFilter("autosave"), kGOk);
    SaveEnumRecord record;
    ASSERT_TRUE(player->EnumNextSave(&record));
    // The time is split into two 32-bit halves and counts steps of 100 nanoseconds since 1601.
    // Dividing by 10000000 gives seconds, and 11644473600 seconds lie between 1601 and 1970.
    const uint64_t filetime = uint64_t(record.lastWriteHigh) << 32 | record.lastWriteLow;
    const uint64_t unixSeconds = filetime / 10000000 - 11644473600ull;
    // The file carries the time it was really written, not the 2026 date in its name; a minute of
    // slack allows for a slow run.
    EXPECT_NEAR(double(unixSeconds), double(std::time(nullptr)), 60.0);
    EXPECT_FALSE(player->EnumNextSave(&record));
    ASSERT_EQ(player->EndEnumSaves(), kGOk);
}

TEST_F(RotatingSaveTest, SavesAreDatedByThePlatformsCalendar) {
    platform::TestPlatform platform;
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    // Lets mktime work out whether daylight saving time applies, so the local hour stays 12.
    noon.tm_isdst = -1;
    const std::time_t start = std::mktime(&noon);
    platform::SteppedCalendar calendar(platform.clock, start);
    platform.calendar = &calendar;
    // The clock moves on by 61.5 seconds, so noon becomes 12:01:01, as in the file name below. The
    // half second is dropped, which leaves the start plus 61 for the file time.
    platform.clock.Advance(61500);

    SetLimit("autosave", "20");
    ASSERT_EQ(player->SaveRotating("autosave"), kGOk);
    ASSERT_EQ(player->SaveToFile("savestream/slot.sav", "slot"), kGOk);
    EXPECT_THAT(Listed("autosave"), ElementsAre("savestream\\ss202601011201010.sav"));
    // The listing gives paths with a backslash and the other save was named with a slash; both
    // forms must find their file.
    for (const char* path : {"savestream\\ss202601011201010.sav", "savestream/slot.sav"}) {
        const std::optional<uint64_t> written = SaveFileWriteTime(path);
        ASSERT_TRUE(written) << path;
        EXPECT_EQ(FileTimeToUnixSeconds(*written), int64_t(start) + 61) << path;
    }
}

}  // namespace
