// Golden frames of the title and of a new game, played by the bot from a first start on the
// demo game.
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
};

const Script kScripts[] = {
    // The title as it settles, and with the pointer on the quit button (the cursor beside it).
    {"title", {{"title", "7f859dd88963a15d"}, {"title_quit_focused", "7d7e9ae8c71d7a4c"}}},
    {"new_game", {{"first_page", "c36b62662873c739"}, {"name_question", "13ba9e29702e2fb3"}}},
    // The gallery opened by the dawn ending: the pictures seen and their share, one full size,
    // a scene's replay and the gallery it returns to, a track pressed in the music room.
    {"gallery_after_dawn",
     {{"gallery_pictures", "a227cca6ddf185de"},
      {"gallery_viewer", "9e779530f1ef72a1"},
      {"gallery_replay", "952fd50f8e622a4c"},
      {"gallery_after_replay", "64db8b79be7f4ca9"},
      {"gallery_music", "023ded303359a465"}}},
    // Each ending from a new game: the choices on the way, the staff roll's picture of that
    // ending (or the dawn's question), the closing picture and the title that follows.
    {"ending_mio",
     {{"first_choice", "7c8f084c64b39ba7"},
      {"last_choice", "18f22baf20838df8"},
      {"staff_roll_mio", "be4e7db73d21dd50"},
      {"closing", "7be355eab65ac0e1"},
      {"title_after", "4565c430ed5be826"}}},
    {"ending_sara",
     {{"staff_roll_sara", "8ec690abe3fd0395"}, {"closing", "7be355eab65ac0e1"}, {"title_after", "4565c430ed5be826"}}},
    {"ending_harem",
     {{"last_choice", "b8b3690b35db8da7"},
      {"staff_roll_harem", "f6f2a084090bdf04"},
      {"closing", "7be355eab65ac0e1"},
      {"title_after", "4565c430ed5be826"}}},
    {"ending_dawn", {{"dawn_question", "aadaba848b0e1710"}, {"title_after", "4565c430ed5be826"}}},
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
        if (name == "save") continue;
        if (name == "config.cfg") fs::copy_file(entry.path(), game + "/" + name);
        else fs::create_symlink(entry.path(), game + "/" + name);
    }
    const std::string path =
        std::string(std::getenv("BROVEL_SOURCE_DIR")) + "/tests/bot/scripts/" + script.name + ".bot";
    const platform::ToolRun run =
        platform::RunTool(platform::BuiltTool("brovel-bot"), {game, path, "--out", "frames"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("exit 0\n"), std::string::npos) << "the player ends well: " << run.out;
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
