/*
 * Plays script sheets sent by the editor until the user leaves. ExecDebugData opens the link,
 * hangs a DebugJob under the root job and then alternates between waiting and testing, with
 * StepFrame giving the job its turns. The job and this loop meet in debugData_, which the job
 * fills and the loop parses and empties. A command plays either a sheet sent as text, through
 * ExecDebugSheet, or a project sheet from a given row, through ExecDebugFromRow, which first
 * rebuilds the scene from the rows above.
 */
#include <map>
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/mem_stream.h"
#include "foundation/scope_exit.h"
#include "foundation/sjis.h"
#include "runtime/glib_app_manager.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_window.h"
#include "runtime/sound/ig_music_mng.h"
#include "scenario/command_line.h"
#include "scenario/debug_link_data.h"
#include "scenario/glib_scenario.h"
#include "scenario/glib_scenario_debug_job.h"
#include "scenario/glib_scenario_directed_run.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_notice.h"

namespace {

constexpr char kLinkCaption[] = "GLibScenarioTest";
constexpr char kTestSheet[] = "tmp";
// Stand-name columns looked at when a scene is rebuilt.
constexpr int32_t kMaxStands = 10;

// The game window stays above the editor's while a test plays.
class TopmostWhileTesting {
public:
    TopmostWhileTesting() : window_(FindInstance<IGWindow>(kInstanceWindow)) {
        if (window_) (void)window_->SetTopmost(true);  // best-effort
    }
    ~TopmostWhileTesting() {
        if (window_) (void)window_->SetTopmost(false);  // teardown
    }
    TopmostWhileTesting(const TopmostWhileTesting&) = delete;
    TopmostWhileTesting& operator=(const TopmostWhileTesting&) = delete;

private:
    ref_ptr<IGWindow> window_;
};

// A missing source node is created empty by GetOrCreateNode, so the source may gain a node here;
// nothing happens when either side is null.
void CopyNode(IGCDBNode* from, IGCDBNode* to, const char* path) {
    if (from && to) (void)to->GetOrCreateNode(path)->CopyFrom(from->GetOrCreateNode(path));  // infallible
}

}  // namespace

GResult GLibScenario::ExecDebugData(IGScDirector* director) {
    // The mode lives on frame steps: without a running application nothing would arrive.
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    if (!root || !GetCurrentApp()) return kGFail;
    const ref_ptr<DebugJob> job(new DebugJob(this));
    std::string why;
    if (!job->OpenLink(why)) {
        ReportFormatted(kMsgLinkUnavailable, why.c_str());
        return kGFail;
    }
    const ref_ptr<IGWindow> window = FindInstance<IGWindow>(kInstanceWindow);
    const std::string caption = window ? window->GetText() : std::string();
    if (window) (void)window->SetText(kLinkCaption);  // best-effort
    // The socket is gone and the caption back however the mode ends.
    const ScopeExit leave([&] {
        (void)job->Detach();  // teardown
        job->CloseLink();
        // Forget clears the job's plain pointer to this scenario, so a job still referenced
        // elsewhere does no work on it.
        job->Forget();
        if (window) (void)window->SetText(caption.c_str());  // teardown
    });
    (void)root->AddChild(job.Get(), 0);  // infallible
    StepFrame();

    for (;;) {
        {
            // The notice lives only in this inner scope, so it is taken down before the next frame
            // and before a test plays.
            const std::unique_ptr<ScenarioNotice> notice = MakeScenarioNotice(ScenarioNotice::Kind::kLinkWaiting);
            notice->Add(kMsgLinkWaiting);
            while (debugData_.empty() && !job->IsLeaving()) StepFrame();
        }
        StepFrame();
        // Leaving wins over a message that came in with it: the data is then not played.
        if (job->IsLeaving()) break;

        // Receive posts a "quit" with each message it takes. Any request still pending is cleared
        // here, before the new test starts, or it could end that test at once.
        page_.ResetDefaults();
        (void)ClearPendingRequest();  // infallible
        const DebugCommand command = ParseDebugData(debugData_);
        // Emptied before the test runs, because a message that arrives during the test fills it
        // again. The next turn then finds it set and goes on without waiting.
        debugData_.clear();
        if (command.kind == DebugCommand::Kind::kMalformed) {
            ReportFormatted("%s", kMsgLinkMalformed);
            break;
        }
        if (command.kind == DebugCommand::Kind::kSheetError) {
            ReportFormatted(kMsgLinkCommandError, command.errorCase);
        } else if (command.kind == DebugCommand::Kind::kExecThis) {
            ExecDebugSheet(director, command.sheetText);
        } else if (command.kind == DebugCommand::Kind::kExecFrom) {
            // A row that cannot be started ends the whole mode, as malformed data does, while a
            // sheet error or an invalid command is reported and the loop waits for the next
            // message.
            if (!ExecDebugFromRow(director, command.sheetName, command.row)) break;
        } else {
            ReportFormatted("%s", kMsgLinkInvalidCommand);
        }
        if (const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng)) (void)music->Stop(0);  // best-effort
        StepFrame();
    }

    (void)job->Detach();  // infallible
    StepFrame();
    (void)LoadTables();  // best-effort
    (void)OpenProjectSheets(false);  // best-effort
    (void)Restart(nullptr);  // infallible
    return kGOk;
}

void GLibScenario::ExecDebugSheet(IGScDirector* director, const std::string& sheetText) {
    const TopmostWhileTesting topmost;
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    stream->Write(sheetText.data(), static_cast<uint32_t>(sheetText.size()));
    // Writing leaves the position at the end of the stream, so it goes back to the start for
    // AppendFile to read the text.
    stream->Seek(0);
    (void)LoadTables();  // best-effort
    (void)OpenProjectSheets(true);  // best-effort
    (void)AppendFile(stream.Get(), kTestSheet);  // best-effort
    (void)Restart(nullptr);  // infallible
    // A sheet that could not be read has been reported: there is nothing to play.
    if (GSucceeded(JumpToSheetRow(kTestSheet, 1))) {
        CopyNode(system_.Get(), local_.Get(), "namemod");
        // A director that does not come up is logged by the run.
        (void)Run(director);  // best-effort
    }
    (void)RemoveSheet(kTestSheet);  // optional
}

bool GLibScenario::ExecDebugFromRow(IGScDirector* director, const std::string& sheetName, int32_t rowNumber) {
    const TopmostWhileTesting topmost;
    (void)LoadTables();  // best-effort
    (void)OpenProjectSheets(false);  // best-effort
    (void)Restart(nullptr);  // infallible
    CopyNode(system_.Get(), local_.Get(), "namemod");
    // The editor counts the header as row 1.
    const int32_t row = rowNumber - 1;
    // Editor row 2 is row 1 here, the first that can be played. Editor row 1 gives 0 and is turned
    // down without a jump. The upper bound is checked after the jump, since the sheet is known
    // only from the frame.
    const CallFrame* frame = row >= 1 && GSucceeded(JumpToSheetRow(sheetName.c_str(), row)) ? CurrentFrame() : nullptr;
    if (!frame || !frame->sheet || row >= frame->sheet->RowCount()) {
        callStack_.clear();
        return false;
    }
    // The page is filled before the director is set up, so the ShowPage below already has the
    // rebuilt scene to show.
    RestoreSceneAbove(*frame->sheet, row);

    StepFrame();
    DirectedRun run(*this, director);
    StepFrame();
    if (director_) director_->ShowPage();
    StepFrame();
    RunScenarioDeeper();
    run.Finish();
    return true;
}

// Walks upwards from the start row, so the value nearest to it wins: music and bg are taken only
// while still empty, and emplace keeps the first clothes found for a name. What is not found
// leaves the page's value as it was.
void GLibScenario::RestoreSceneAbove(const SheetRecord& sheet, int32_t startRow) {
    std::string music;
    std::string bg;
    std::map<std::string, std::string> clothes;  // the first clothes met for each stand
    // Counting stops at the first missing column: with stand columns 0, 1 and 3 the result is 2,
    // and column 3 is not read.
    int32_t stands = 0;
    while (stands < kMaxStands && sheet.HasColumn(kColStandName0 + stands)) ++stands;
    for (int32_t row = startRow; row >= 1; --row) {
        const std::string seq = sheet.Cell(kColSeq, row);
        const char first = seq.empty() ? '\0' : seq[0];
        // A row starting with '@' or '&' bounds the search, and its own cells are not read. Rows
        // starting with '*' or '#' are passed over without ending it.
        if (first == '@' || first == '&') break;
        if (first == '*' || first == '#') continue;
        if (music.empty()) music = sheet.Cell(kColMusic, row);
        if (bg.empty()) bg = sheet.Cell(kColBg, row);
        for (int32_t i = 0; i < stands; ++i) {
            const std::string cell = sheet.Cell(kColStandName0 + i, row);
            const size_t comma = FindSjisChar(cell, ',');
            // "anna,dress" records "dress" for "anna". A cell without a comma, or with nothing
            // after it, names no clothes, so the search goes on to the rows above.
            if (comma == std::string::npos || comma + 1 == cell.size()) continue;
            clothes.emplace(cell.substr(0, comma), cell.substr(comma + 1));
        }
    }

    IGCDBNode* page = page_.page.Get();
    if (!bg.empty()) {
        (void)page->GetLongData("plane/bg/no")->SetValue(PlainNumber(ReplaceDefines(bg.c_str()).c_str()));  // infallible
        (void)page->GetLongData("plane/bg/plane_info/alpha")->SetValue(255);  // infallible
    }
    if (!music.empty()) {
        const std::vector<std::string> fields = SplitList(ReplaceDefines(music.c_str()).c_str());
        (void)page->GetLongData("music/no")->SetValue(PlainNumber(fields[0].c_str()));  // infallible
        (void)page->GetLongData("music/volume")->SetValue(fields.size() > 1 ? PlainNumber(fields[1].c_str()) : 0);  // infallible
    }
    for (const auto& [name, cloth] : clothes)
        (void)page->GetStringData(("cloth_info/" + name).c_str())->SetString(cloth.c_str());  // infallible
}
