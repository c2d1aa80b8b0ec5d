#include <list>
#include <optional>
#include <utility>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/scope_exit.h"
#include "scenario/glib_scenario.h"
#include "scenario/glib_scenario_directed_run.h"
#include "scenario/scenario_messages.h"

GResult GLibScenario::Run(IGScDirector* director) {
    (void)SetFlag("%memory%", 0);  // infallible
    // A failed global save is logged where it fails; the run goes on either way.
    (void)SaveGlobalData();  // best-effort
    StepFrame();
    // What the run reached is saved once the director has closed, however the run ends.
    const ScopeExit saveReached([this] { (void)SaveGlobalData(); });  // teardown
    DirectedRun run(*this, director, DirectedRun::OnAbort::kSaveThenClose);
    if (GFailed(run.Started())) return run.Started();
    StepFrame();
    RunScenarioDeeper();
    run.Finish();
    return kGOk;
}

GResult GLibScenario::RunMacro(IGScDirector* director, const char* label, const char* a1, const char* a2,
                               const char* a3, const char* a4, const char* a5, const char* a6, const char* a7,
                               const char* a8, const char* a9) {
    const char* const args[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
    return RunNested(director, label, args, 0);
}

GResult GLibScenario::RunFromLabel(IGScDirector* director, const char* label, bool mode) {
    return RunNested(director, label, nullptr, mode ? 1 : 2);
}

GResult GLibScenario::RunNested(IGScDirector* director, const char* label, const char* const* args,
                                int32_t memoryMode) {
    if (static_cast<size_t>(runDepth_) >= kMaxCallDepth) {
        LogScriptError(kMsgMacroTooDeep, static_cast<int>(kMaxCallDepth), label ? label : "");
        StopRuns();
        return kGFail;
    }
    const bool macro = args != nullptr;
    const bool hadDirector = director_.IsValid();
    const ref_ptr<IGScDirector> savedDirector = director_;
    if (director) director_ = ref_ptr<IGScDirector>(director);
    std::list<CallFrame> savedStack = std::move(callStack_);
    callStack_.clear();
    const bool savedSnapshotEnabled = snapshotEnabled_;
    const auto setArguments = [this](const char* const* values) {
        for (int i = 0; i < 9; ++i) {
            const char* value = values ? values[i] : nullptr;
            (void)local_->GetStringData(FormatToString("define/arg%d", i + 1).c_str())->SetString(value ? value : "");  // infallible
        }
    };
    // A macro is one level deeper from its label's look-up until the interrupted run is back;
    // a replay from a label only while it plays.
    const int32_t macroDepth = macro ? 1 : 0;
    runDepth_ += macroDepth;
    // The interrupted run gets its call stack, depth and director back whatever happens.
    const ScopeExit restore([&] {
        snapshotEnabled_ = savedSnapshotEnabled;
        callStack_ = std::move(savedStack);
        runDepth_ -= macroDepth;
        director_ = savedDirector;
    });

    if (GFailed(GoLabelEx(label))) return kGOk;
    if (macro && local_) setArguments(args);
    if (!macro) (void)SetFlag("%memory%", memoryMode);  // infallible
    snapshotEnabled_ = false;
    GResult started = kGOk;
    {
        // A director handed to a run that had none is this run's own.
        std::optional<DirectedRun> ownRun;
        if (!hadDirector && director_) {
            ownRun.emplace(*this, director_.Get());
            started = ownRun->Started();
        }
        if (GSucceeded(started)) {
            if (ownRun) StepFrame();
            if (macro) (void)RunScenario();  // infallible
            else RunScenarioDeeper();
            if (ownRun) ownRun->Finish();
        }
    }
    if (macro && local_) setArguments(nullptr);
    if (!macro) (void)SetFlag("%memory%", 0);  // infallible
    if (runsEnding_) StopRuns();
    return started;
}
