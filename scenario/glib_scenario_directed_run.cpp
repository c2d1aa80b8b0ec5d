/*
 * Ties a director's set-up and closing to the lifetime of one run, and counts how deeply runs are
 * nested.
 */
#include "scenario/glib_scenario_directed_run.h"

#include "foundation/error_report.h"
#include "foundation/scope_exit.h"

GLibScenario::DirectedRun::DirectedRun(GLibScenario& scenario, IGScDirector* director, OnAbort onAbort)
    : scenario_(scenario), onAbort_(onAbort) {
    scenario_.director_ = ref_ptr<IGScDirector>(director);
    if (scenario_.director_) started_ = scenario_.director_->Init(&scenario_);
    if (GFailed(started_)) GetSystemLog().Print("The scenario's director could not be set up; the run is not played.");
}

GLibScenario::DirectedRun::~DirectedRun() {
    if (closed_) return;
    if (onAbort_ == OnAbort::kSaveThenClose) (void)scenario_.SaveGlobalData();  // teardown
    Close();
}

void GLibScenario::DirectedRun::Finish() {
    scenario_.StepFrame();
    Close();
}

void GLibScenario::DirectedRun::Close() {
    closed_ = true;
    if (scenario_.director_) (void)scenario_.director_->Term();  // teardown
    scenario_.director_.Release();
}

void GLibScenario::RunScenarioDeeper() {
    ++runDepth_;
    // The count must drop even when an exception leaves the run, because ExpireContinualEffects
    // compares it with each effect's "sys/exec_count" to find the effects of the current run.
    const ScopeExit back([this] { --runDepth_; });
    (void)RunScenario();  // infallible
}
