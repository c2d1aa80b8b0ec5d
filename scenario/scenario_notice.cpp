#include "scenario/scenario_notice.h"

#include "foundation/error_report.h"

namespace {

ScenarioNoticeMaker& Maker() {
    static ScenarioNoticeMaker maker;
    return maker;
}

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
    bool lineEnded_ = true;
};

}  // namespace

void SetScenarioNoticeMaker(ScenarioNoticeMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<ScenarioNotice> MakeScenarioNotice(ScenarioNotice::Kind kind) {
    if (Maker()) {
        if (std::unique_ptr<ScenarioNotice> notice = Maker()(kind)) return notice;
    }
    return std::make_unique<DebugOutputNotice>();
}
