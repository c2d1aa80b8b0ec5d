// Golden frames of every screen (the title, the pages, the configuration, the save and load
// screens, the dialogs and menus, the select drum, the gallery, the endings and the staff
// roll), played by the bot from a first start on the demo game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"
#include "tests/support/test_output.h"

namespace {

namespace fs = std::filesystem;

struct Golden {
    const char* shot;
    const char* checksum;
};

struct Script {
    const char* name;
    std::vector<Golden> frames;
    // The history and automatic saves the run leaves in "savestream", which the player
    // makes at start-up; -1 where the script does not look.
    int rotatingSaves = -1;
};

const Script kScripts[] = {
    // The title as it settles, and with the pointer on the quit button (the cursor beside it).
    {"title", {{"title", "7f859dd88963a15d"}, {"title_quit_focused", "7d7e9ae8c71d7a4c"}}},
    // A new game's first page, the page of two stands (the stand manager spreads them), and
    // the hero-name question.
    {"new_game",
     {{"first_page", "c36b62662873c739"}, {"two_stands", "d702ec3d26de681d"}, {"name_question", "f03a1a259fe961e5"}}},
    // The gallery opened by the dawn ending: the pictures seen and their share, one full size,
    // the scenes, a scene's replay and the gallery it returns to, a track pressed in the music
    // room; back from it, the dawn's question over its page, and the title its answer leads to.
    {"gallery_after_dawn",
     {{"gallery_pictures", "3401466e747fba98"},
      {"gallery_viewer", "9e779530f1ef72a1"},
      {"gallery_scenes", "997fd968358e7a68"},
      {"gallery_replay", "952fd50f8e622a4c"},
      {"gallery_after_replay", "13776c89d926b763"},
      {"gallery_music", "a30649cd40e0203d"},
      {"back_to_dawn", "4456b106bf4d0c7c"},
      {"title_after_gallery", "4565c430ed5be826"}}},
    // Each ending from a new game: the choices on the way (紗良's walks the pages before the last
    // one, to the page of three stands), the staff roll's picture of that ending (or the dawn's
    // question), the closing picture and the title that follows.
    {"ending_mio",
     {{"first_choice", "7c8f084c64b39ba7"},
      {"last_choice", "932b0e91c30f49c0"},
      {"staff_roll_mio", "be4e7db73d21dd50"},
      {"closing", "7be355eab65ac0e1"},
      {"title_after", "4565c430ed5be826"}}},
    {"ending_sara",
     {{"three_stands", "28ef78e16429670e"},
      {"staff_roll_sara", "8ec690abe3fd0395"},
      {"closing", "7be355eab65ac0e1"},
      {"title_after", "4565c430ed5be826"}}},
    {"ending_harem",
     {{"last_choice", "6be3e932260fc331"},
      {"staff_roll_harem", "f6f2a084090bdf04"},
      {"closing", "7be355eab65ac0e1"},
      {"title_after", "4565c430ed5be826"}}},
    {"ending_dawn", {{"dawn_question", "aadaba848b0e1710"}, {"title_after", "4565c430ed5be826"}}},
    // The configuration's three pages, an open drop-down and the frame just after a choice.
    {"screens_config",
     {{"config_screen_and_text", "369363b3c932e1c8"},
      {"config_controls_and_system", "4fe6eea05ab80b5d"},
      {"config_volume", "dd1ec95a0118bee1"},
      {"config_drop_down", "cabd34cfc4ba0fbd"},
      {"config_after_choice", "5afed6c6b789609e"}}},
    // The screens of a game in play; the saves it makes leave two history saves and the
    // choice's automatic save, dated by the bot's calendar.
    {"screens_play",
     {{"name_entry_opened", "aa73256098fb9c2d"},
      {"name_entry_filled", "b0e6da2113feac7a"},
      {"system_menu", "7169a56d2d0c1971"},
      {"toolbar", "bf7249652c173e24"},
      {"history", "04c7a7e9093fda41"},
      {"load_slots", "002ffa0273cb376c"},
      {"load_history_empty", "663f8947a3612915"},
      {"load_automatic_empty", "76f8366b7f4f69f1"},
      {"save_slots", "e1d1eea5e230993d"},
      {"save_question", "8f17bb1d63aa3447"},
      {"select_drum", "71887aa270e5a7f5"},
      {"sepia_page", "8848f87be5ba3339"},
      {"sepia_saved", "a984fd10ceb4f0e3"},
      {"load_history", "2d6aac84a5f84d3a"},
      {"load_automatic", "f02e19b26172b9eb"}},
     3},
};

class BotScriptFramesTest : public ::testing::TestWithParam<Script> {};

TEST_P(BotScriptFramesTest, FramesFromAFirstStartMatchTheirGoldenFrames) {
    const Script& script = GetParam();
    platform::TempFolder folder;
    const fs::path built = fs::path(std::getenv("BROVEL_BINARY_DIR")) / "game";
    const std::string game = folder.Path("game");
    fs::create_directory(game);
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        // The folders the player writes are its own, made at start-up.
        if (name == "save" || name == "savestream") continue;
        if (name == "config.cfg") fs::copy_file(entry.path(), game + "/" + name);
        else fs::create_symlink(entry.path(), game + "/" + name);
    }
    const std::string path =
        std::string(std::getenv("BROVEL_SOURCE_DIR")) + "/tests/bot/scripts/" + script.name + ".bot";
    const platform::ToolRun run =
        platform::RunTool(platform::BuiltTool("brovel-bot"), {game, path, "--out", "frames"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("exit 0\n"), std::string::npos) << "the player ends well: " << run.out;
    // Every box the player shows is also written there.
    EXPECT_EQ(run.err, "") << "no message box and no error came up";
    if (script.rotatingSaves >= 0) {
        const std::string saves = game + "/savestream";
        ASSERT_TRUE(fs::is_directory(fs::symlink_status(saves))) << "made at start-up, a real folder";
        EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), script.rotatingSaves);
    }
    for (const Golden& golden : script.frames) {
        const std::string line = std::string("shot ") + golden.shot + " " + golden.checksum + "\n";
        if (run.out.find(line) != std::string::npos) continue;
        // Kept in the test's own folder for a look.
        const fs::path kept = brovel_test::TestOutputFolder();
        const std::string png = std::string(golden.shot) + ".png";
        fs::copy_file(folder.Path("frames/" + png), kept / png, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << golden.shot << " differs from its golden frame; the frame is " << (kept / png).string()
                      << "\n" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, BotScriptFramesTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
