#pragma once
// The save and load screen and its lists as the game's screens run in tests, with the
// screen's pictures drawn here at the demo game's places, a scenario player whose save
// folder is the test's own "save/", and saves written straight to the slot files.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "scenario/glib_scenario.h"
#include "tests/game/screen_fixture.h"

namespace save_screen_test {

inline constexpr const char* kAppName = "brovel test";
// Where the demo screen puts the lists and the size of a slot's cell.
inline constexpr GRect kList = {24, 84, 530, 564};
inline constexpr GSize kCell = {253, 120};

class SaveScreenTest : public screen_test::ScreenTest {
public:
    SaveScreenTest();

    // Inside Play: the screen's pictures and styles, and a player that saves into "save/"
    // (the one given, or a plain one).
    void SetUpScreen(ref_ptr<GLibScenario> made = {});
    // A save of that kind (null: a numbered slot's) whose chapter title is given, at path,
    // written the given seconds after a fixed time.
    void WriteSave(const std::string& path, const char* kind, const char* title, int seconds);
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> ReadBytes(const std::string& path);
    // The centre of slot n (1-8) of a numbered page on the screen.
    static GPoint SlotCentre(int32_t n);
    // Files of the save folder that are not numbered slots.
    static size_t RotatingSaves();
};

}  // namespace save_screen_test
