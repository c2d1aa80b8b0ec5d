// The game's own "$" commands, run by the player through the game director.
#include <sstream>

#include "scenario/cdb_read.h"
#include "tests/game/director/avg_director_fixture.h"

namespace avg_director_test {
namespace {

using runtime_testing::ScriptedApp;

struct Items {
    int32_t frameType, person, heroineView;
    std::string title;  // UTF-8
    bool operator==(const Items&) const = default;
    friend void PrintTo(const Items& i, std::ostream* out) {
        *out << "{" << i.frameType << ", " << i.person << ", " << i.heroineView << ", \"" << i.title << "\"}";
    }
};

struct CommandCase {
    const char* rows;  // sequence cells, UTF-8, one a line
    Items after;       // from {0, 2, 1, "前"}
    bool reported;    // a script error was logged
};

class AvgDirectorCommandsTest : public AvgDirectorTest {
protected:
    Items Read() {
        return {FindCDBLong(player->GetSystemCDB(), "avg/viewpoint/frametype"),
                FindCDBLong(player->GetSystemCDB(), "avg/viewpoint/person"),
                FindCDBLong(player->GetLocalCDB(), "/Glimsy/HeroineView"),
                ::Utf8(FindCDBString(player->GetLocalCDB(), "/system/chaptor/title"))};
    }
    void Write(const Items& items) {
        player->GetSystemCDB()->GetLongData("avg/viewpoint/frametype")->SetValue(items.frameType);
        player->GetSystemCDB()->GetLongData("avg/viewpoint/person")->SetValue(items.person);
        player->GetLocalCDB()->GetLongData("/Glimsy/HeroineView")->SetValue(items.heroineView);
        player->GetLocalCDB()->GetStringData("/system/chaptor/title")->SetString(Sjis(items.title.c_str()).c_str());
    }
};

TEST_F(AvgDirectorCommandsTest, EachCommandSetsItsItemsAndTheStoryGoesOn) {
    // A run starts in the normal frame.
    const Items before{0, 2, 1, "前"};
    const CommandCase cases[] = {
        {"$otherview_begin 3", {1, 3, 1, "前"}, false},
        {"$otherview_begin", {1, 0, 1, "前"}, false},
        {"$otherview_begin 4\n$otherview_end", {0, 0, 1, "前"}, false},
        {"$heroine_end", {0, 2, 0, "前"}, false},
        {"$heroine_end\n$heroine_begin", {0, 2, 1, "前"}, false},
        {"$set_title 第二章", {0, 2, 1, "第二章"}, false},
        {"$set_title", {0, 2, 1, ""}, false},
        {"$f3_logic_main", before, false},
        // Commands are told apart by their exact letters; the rest are not the game's.
        {"$Set_Title x", before, false},
        {"$no_such_command 1", before, false},
        // Out of range: reported, nothing changes.
        {"$otherview_begin 5", before, true},
        {"$otherview_begin -1", before, true},
        {"$st_L_begin -500", before, true},
    };
    // One label per case: the command, then a page that shows the story went on.
    std::string sheet = "%line%,%seq%,%text%\n";
    for (size_t k = 0; k < std::size(cases); ++k) {
        int line = 100 * int(k + 1);
        sheet += std::to_string(line) + ",@case" + std::to_string(k) + ",\n";
        std::istringstream rows(cases[k].rows);
        for (std::string row; std::getline(rows, row);) sheet += std::to_string(++line) + ",\"" + row + "\",\n";
        sheet += std::to_string(line + 1) + ",,next " + std::to_string(k) + "\n" + std::to_string(line + 2) + ",$exit,\n";
    }
    WriteTable("main.csv", sheet);
    RunGame([&](ScriptedApp&) {
        std::string shown;
        EveryFrame([&] {
            AVG_TextWindow* window = avg->GetAvgTextWindow();
            if (!window->IsWaitCursorVisible()) return;
            shown = TextOf(window->GetTextSprite());
            avg->EndPageWait();
        });
        for (size_t k = 0; k < std::size(cases); ++k) {
            const CommandCase& c = cases[k];
            // The restart empties the local items; the run keeps what is written after it.
            player->Restart(("case" + std::to_string(k)).c_str());
            Write(before);
            const size_t logged = ErrorLog().size();
            EXPECT_EQ(player->Run(avg.Get()), kGOk) << c.rows;
            EXPECT_EQ(Read(), c.after) << c.rows;
            EXPECT_EQ(shown, "next " + std::to_string(k)) << c.rows;
            EXPECT_EQ(ErrorLog().size() > logged, c.reported) << c.rows << ": " << ErrorLog().substr(logged);
        }
    });
}

}  // namespace
}  // namespace avg_director_test
