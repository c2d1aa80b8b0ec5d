#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/mem_stream.h"
#include "foundation/ref_ptr.h"
#include "platform/testing/temp_folder.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

// Fixture sheets and tables are kept readable: UTF-8 with line feeds. These turn such a
// text into what authors' tools save: CP932 with CRLF rows.
std::string ToSheetBytes(const std::string& utf8);
// The Shift-JIS text as UTF-8, for comparing messages readably.
std::string Utf8(const std::string& sjis);
ref_ptr<IGStream> SheetStream(const std::string& utf8);

// A live interface manager with the stream manager, a game folder of its own as the
// current folder (with an empty "scenario" folder in it), recorded message boxes and a
// player with a script error log in memory.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes scenario/<name> from inline UTF-8 text.
    void WriteTable(const std::string& name, const std::string& utf8);
    // Copies every file of tests/scenario/data/<project>/ into the scenario folder.
    void InstallProject(const std::string& project);
    // Init with a system node (made when none is given); the status.
    [[nodiscard]] GResult InitPlayer(bool openSheets = true);
    // AppendFile of an inline sheet.
    [[nodiscard]] GResult AppendSheet(const std::string& name, const std::string& utf8);

    // Init, one inline sheet "s", then a run from the label with these local flags
    // defined first; the status of the run.
    [[nodiscard]] GResult PlaySheet(const std::string& utf8, const char* label,
                      std::initializer_list<std::pair<const char*, int32_t>> flags = {});
    // The texts of the pages shown so far, in UTF-8.
    std::vector<std::string> ShownTexts() const;

    // The script error log so far, one UTF-8 entry per line, and emptied.
    std::vector<std::string> TakeLog();
    // The message boxes so far, in UTF-8, and emptied.
    std::vector<std::string> TakeBoxes();

    std::string gameFolder;
    std::vector<std::string> boxes;
    ref_ptr<IGCDBNode> system;
    ref_ptr<GLibScenario> player;
    ref_ptr<GLibMemStream> log;
    ref_ptr<RecordingDirector> director;

private:
    platform::TempFolder folder_{"brovel-scenario"};
    std::string previousFolder_;
};
