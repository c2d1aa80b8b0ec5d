#include "scenario/glib_scenario_directed_run.h"

#include "foundation/scope_exit.h"

GLibScenario::DirectedRun::DirectedRun(GLibScenario& scenario, IGScDirector* director, OnAbort onAbort)
    : scenario_(scenario), onAbort_(onAbort) {
    scenario_.director_ = ref_ptr<IGScDirector>(director);
    if (scenario_.director_) scenario_.director_->Init(&scenario_);
}

GLibScenario::DirectedRun::~DirectedRun() {
    if (closed_) return;
    if (onAbort_ == OnAbort::kSaveThenClose) (void)scenario_.SaveGlobalData();  // logged
    Close();
}

void GLibScenario::DirectedRun::Finish() {
    scenario_.StepFrame();
    Close();
}

void GLibScenario::DirectedRun::Close() {
    closed_ = true;
    if (scenario_.director_) scenario_.director_->Term();
    scenario_.director_.Release();
}

void GLibScenario::RunScenarioDeeper() {
    ++runDepth_;
    const ScopeExit back([this] { --runDepth_; });
    (void)RunScenario();  // infallible
}
