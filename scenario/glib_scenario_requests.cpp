#include <string>

#include "foundation/error_report.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

GResult GLibScenario::RegisterRequestProc(const char* name, GLibScRequestProc* proc, GLibScRequestKind kind) {
    const std::string key = name ? name : "";
    if (!proc) {
        requests_.erase(key);
        return kGOk;
    }
    requests_[key] = RequestEntry{ref_ptr<GLibScRequestProc>(proc), false, kind};
    return kGOk;
}

GResult GLibScenario::SetRequestDisabled(const char* name, bool disabled) {
    const auto it = requests_.find(name ? name : "");
    if (it == requests_.end()) return kGFail;
    it->second.disabled = disabled;
    return kGOk;
}

bool GLibScenario::IsRequestDisabled(const char* name) {
    const auto it = requests_.find(name ? name : "");
    return it != requests_.end() && it->second.disabled;
}

GResult GLibScenario::SetRequestsEnabled(bool enabled) {
    requestsEnabled_ = enabled;
    return kGOk;
}

GResult GLibScenario::PostRequest(const char* name, const char* param) {
    if (requestsEnabled_ && !IsRequestDisabled(name)) {
        pendingRequest_ = name ? name : "";
        pendingParam_ = param ? param : "";
    }
    return kGOk;
}

const char* GLibScenario::GetPendingRequest() {
    if (pendingRequest_.empty() || IsRequestRunning()) return nullptr;
    return pendingRequest_.c_str();
}

GResult GLibScenario::ClearPendingRequest() {
    pendingRequest_.clear();
    pendingParam_.clear();
    return kGOk;
}

GLIB_SC_SEQ_RESULT GLibScenario::DispatchRequest() {
    // What a nested run meets while its runs are ending is the end of the run.
    if (runsEnding_) return GLIB_SC_SEQ_EXIT;
    const char* pending = GetPendingRequest();
    if (runDepth_ < 1 || !pending) return GLIB_SC_SEQ_CONTINUE;
    if (runDepth_ > 1) {
        const auto entry = requests_.find(pending);
        if (entry == requests_.end() || entry->second.kind != GLibScRequestKind::kMayEndRun)
            return GLIB_SC_SEQ_CONTINUE;
    }
    // A request that comes before the page has settled takes the page's thumbnail as the
    // screen is now, before the request draws screens of its own.
    (void)CapturePendingThumbnail();  // infallible
    runningRequest_ = std::move(pendingRequest_);
    runningParam_ = std::move(pendingParam_);
    (void)ClearPendingRequest();  // infallible

    // The procedure may post, clear or re-register requests while it runs: it works on
    // copies, and its entry is held until it returns.
    const std::string name = runningRequest_;
    const std::string param = runningParam_;
    GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_ERROR;
    const auto it = requests_.find(name);
    if (it == requests_.end()) {
        DebugLog("SC", kMsgUndefinedRequest, name.c_str(), param.c_str());
    } else {
        ref_ptr<GLibScRequestProc> proc = it->second.proc;
        result = proc->Invoke(name.c_str(), param.c_str(), this);
    }
    runningRequest_.clear();
    runningParam_.clear();
    // The nested run ends through this result; RunNested then unwinds the runs around it.
    if (result == GLIB_SC_SEQ_EXIT && runDepth_ > 1) runsEnding_ = true;
    return result;
}
