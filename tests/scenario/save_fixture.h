#pragma once
#include <string>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "tests/scenario/scenario_fixture.h"

// The scenario fixture with the data transform module loaded and a save folder, so that
// saves can be written and read back.
class SaveTest : public ScenarioTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the "story" project, sets the application name and inits the player.
    void InitStory(const char* appName = "brovel test");
    // Runs the story from "start"; at the page with that index (0 first), saves to path
    // as a numbered slot would and ends the run there when stop is set. The director's
    // pages are then this run's.
    void RunSavingAt(size_t pageIndex, const std::string& path, bool stop);
    // The texts of the pages the director showed.
    std::vector<std::string> PageTexts() const;

    static std::vector<uint8_t> ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static ref_ptr<IGStream> StreamOf(const std::vector<uint8_t>& bytes);
};
