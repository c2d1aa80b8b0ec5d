#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "foundation/ref_ptr.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

// A file named on the command line: the engine path the player opens (absolute, so that
// it does not depend on the current folder) and the name as given, for messages.
struct StoryFile {
    std::string path;
    std::string shown;
};

// Runs a scenario without a screen and prints what it shows: one block per page, one
// line per menu and the exit code at the end. Texts are printed in UTF-8.
class StoryRunner {
public:
    static constexpr const char* kStartLabel = "t24_start_brovel";

    StoryRunner(std::FILE* out, std::FILE* err);
    ~StoryRunner();
    StoryRunner(const StoryRunner&) = delete;
    StoryRunner& operator=(const StoryRunner&) = delete;

    // The file that keeps the read marks and global flags across runs: loaded by Load when
    // it exists, written at the end of each run. Set before Load.
    void SetGlobalSave(StoryFile file);
    // Loads the project whose scenario folder (or archive) is at the path; false
    // (reported on the error output) when it is neither, its sheets or tables cannot be
    // read, or the global save exists but cannot be read.
    bool Load(const std::string& scenarioFolder);
    // Menus are answered from the list in order: N is the N-th item shown, from 1; the
    // first item that can be taken once the list runs out. A number that names no item
    // that can be taken ends the run (ChoiceRefused).
    void SetChoices(std::vector<int32_t> choices) { choices_ = std::move(choices); }
    bool ChoiceRefused() const { return choiceRefused_; }
    // While the N-th page printed by the run (from 1) is shown, the game is saved to the
    // file as a numbered slot would save it; the run then plays on.
    void SaveAtPage(int32_t page, StoryFile file);
    // Runs from the label to the end and prints the exit code the scenario left. False
    // (reported) when the story has no such label, a choice was refused, or the save
    // asked for, or the global save, could not be written.
    bool Run(const char* label = kStartLabel);
    // Loads the save and plays on from the page it was made at, as Run does. False
    // (reported) when the save cannot be read or does not belong to this story.
    bool RunFromSave(const StoryFile& save);

    GLibScenario& Player() { return *player_.Get(); }
    RecordingDirector& Director() { return *director_.Get(); }

private:
    // Plays from where the player stands and reports what went wrong.
    bool Play();
    GLIB_SC_SEQ_RESULT ShowPage();
    void ReportFile(const StoryFile& file, const char* problem);
    GLIB_SC_SEQ_RESULT AnswerMenu(IGCDBNode* menu);
    // The commands of the game's director go to the output; any other is a script error.
    GLIB_SC_SEQ_RESULT RunGameCommand(IGCDBNode* page);
    // The screen director adds, marks and stops continual effects from a page's effect
    // lines; without a screen the runner keeps the same books so that they can be followed.
    void KeepContinualEffects(IGCDBNode* page);
    void PrintPage(IGCDBNode* page);
    // Moves the script error log written so far to the error output.
    void FlushScriptErrors();

    // First made and last gone: everything below is made with it.
    GLibInterfaceMng interfaceMng_;
    std::FILE* out_;
    std::FILE* err_;
    ref_ptr<IGCDBNode> system_;
    ref_ptr<GLibScenario> player_;
    ref_ptr<RecordingDirector> director_;
    ref_ptr<GLibMemStream> errorLog_;
    std::string story_;  // as given, for messages
    std::vector<int32_t> choices_;
    size_t nextChoice_ = 0;
    int32_t menusShown_ = 0;
    bool choiceRefused_ = false;
    StoryFile globalSave_;
    StoryFile saveAt_;
    int32_t saveAtPage_ = 0;
    int32_t pagesShown_ = 0;
    bool saved_ = false;
    bool saveFailed_ = false;
};

// The text of an engine string (Shift-JIS) for printing.
std::string PrintableText(const std::string& sjis);
