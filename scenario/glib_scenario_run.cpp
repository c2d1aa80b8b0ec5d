#include <list>
#include <utility>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "scenario/glib_scenario.h"

GResult GLibScenario::Run(IGScDirector* director) {
    SetFlag("%memory%", 0);
    (void)SaveGlobalData();  // logged
    StepFrame();
    director_ = ref_ptr<IGScDirector>(director);
    if (director_) director_->Init(this);
    StepFrame();

    ++runDepth_;
    try {
        RunScenario();
    } catch (...) {
        --runDepth_;
        // Saved before the director's Term as well, so what the run reached is kept even
        // when the director's closing fails.
        (void)SaveGlobalData();  // logged
        if (director_) director_->Term();
        director_.Release();
        (void)SaveGlobalData();  // logged
        throw;
    }
    --runDepth_;

    StepFrame();
    if (director_) director_->Term();
    director_.Release();
    (void)SaveGlobalData();  // logged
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
            local_->GetStringData(FormatToString("define/arg%d", i + 1).c_str())->SetString(value ? value : "");
        }
    };
    // The interrupted run gets its call stack, depth and director back whatever happens.
    int32_t addedDepth = 0;
    const auto restore = [&] {
        snapshotEnabled_ = savedSnapshotEnabled;
        callStack_ = std::move(savedStack);
        runDepth_ -= addedDepth;
        director_ = savedDirector;
    };

    if (macro) {
        ++runDepth_;
        ++addedDepth;
    }
    if (GSucceeded(GoLabelEx(label))) {
        if (macro && local_) setArguments(args);
        if (!macro) SetFlag("%memory%", memoryMode);
        snapshotEnabled_ = false;
        const bool ownsRun = !hadDirector && director_;
        if (ownsRun) {
            director_->Init(this);
            StepFrame();
        }
        if (!macro) {
            ++runDepth_;
            ++addedDepth;
        }
        try {
            RunScenario();
        } catch (...) {
            if (ownsRun) director_->Term();
            restore();
            throw;
        }
        if (!macro) {
            --runDepth_;
            --addedDepth;
        }
        if (ownsRun) {
            StepFrame();
            director_->Term();
        }
        if (macro && local_) setArguments(nullptr);
        if (!macro) SetFlag("%memory%", 0);
    }
    restore();
    return kGOk;
}
