#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/mem_stream.h"
#include "foundation/ref_ptr.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

// Runs a scenario without a screen and prints what it shows: one block per page, one
// line per menu and the exit code at the end. Texts are printed in UTF-8.
class StoryRunner {
public:
    static constexpr const char* kStartLabel = "t24_start_brovel";

    StoryRunner(std::FILE* out, std::FILE* err);
    ~StoryRunner();
    StoryRunner(const StoryRunner&) = delete;
    StoryRunner& operator=(const StoryRunner&) = delete;

    // Loads the project whose scenario folder (or archive) is at the path; false
    // (reported on the error output) when its sheets or tables cannot be read.
    bool Load(const std::string& scenarioFolder);
    // Menus are answered from the list in order: N is the N-th item shown, from 1.
    void SetChoices(std::vector<int32_t> choices) { choices_ = std::move(choices); }
    // Runs from the label to the end and prints the exit code the scenario left.
    void Run(const char* label = kStartLabel);

    GLibScenario& Player() { return *player_.Get(); }
    RecordingDirector& Director() { return *director_.Get(); }

private:
    GLIB_SC_SEQ_RESULT AnswerMenu(IGCDBNode* menu);
    // The screen director adds, marks and stops continual effects from a page's effect
    // lines; without a screen the runner keeps the same books so that they can be followed.
    void KeepContinualEffects(IGCDBNode* page);
    void PrintPage(IGCDBNode* page);
    // Moves the script error log written so far to the error output.
    void FlushScriptErrors();

    std::FILE* out_;
    std::FILE* err_;
    ref_ptr<IGCDBNode> system_;
    ref_ptr<GLibScenario> player_;
    ref_ptr<RecordingDirector> director_;
    ref_ptr<GLibMemStream> errorLog_;
    std::vector<int32_t> choices_;
    size_t nextChoice_ = 0;
};

// The text of an engine string (Shift-JIS) for printing.
std::string PrintableText(const std::string& sjis);
