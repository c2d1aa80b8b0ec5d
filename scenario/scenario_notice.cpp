/*
 * Decides where a notice's text goes: the registered maker is asked first, and the debugger output
 * takes over when there is no maker or it returns null. The caller owns the notice, so its
 * lifetime is the time the text is shown.
 */
#include "scenario/scenario_notice.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"

namespace {

// Each text as it comes, and a line end when the notice goes.
class DebugOutputNotice final : public ScenarioNotice {
public:
    ~DebugOutputNotice() override {
        if (!lineEnded_) DebugOutput("\n");
    }
    void Add(const std::string& text) override {
        if (text.empty()) return;
        DebugOutput(text);
        lineEnded_ = text.back() == '\n';
    }

private:
    // Starts true so that a notice that never got any text writes no line end.
    bool lineEnded_ = true;
};

}  // namespace

std::unique_ptr<ScenarioNotice> MakeScenarioNotice(ScenarioNotice::Kind kind) {
    if (const ref_ptr<IGScenarioNoticeMaker> maker = FindInstance<IGScenarioNoticeMaker>(kInstanceScenarioNoticeMaker)) {
        if (std::unique_ptr<ScenarioNotice> notice = maker->MakeNotice(kind)) return notice;
    }
    return std::make_unique<DebugOutputNotice>();
}
