/*
 * Runs the scenario's condition commands, which share one integer in the local data, the condition
 * flag. Compare writes the flag; SkipConditionalRows and BeginConditionalBlock read it to decide
 * whether the rows that follow are played or stepped over. A block that is entered pushes its flag
 * on conditionStack_, and EndConditionalBlock puts that value back, so comparisons inside the
 * block do not disturb the branch that follows it.
 */
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

namespace {

// This is the path FlagPath builds for the "%cmp_flag%" that InitVariables defines, so resetting
// the local flags resets the condition too.
constexpr const char* kConditionPath = "flags/%cmp_flag%";

bool IsBlockBegin(const std::string& seq) { return seq == "$true_begin" || seq == "$false_begin"; }
bool IsBlockEnd(const std::string& seq) { return seq == "$true_end" || seq == "$false_end"; }

}  // namespace

int32_t GLibScenario::GetConditionFlag() {
    IGCDBDataLong* item = local_ ? IGCDBNode::FindLongData(local_.Get(), kConditionPath) : nullptr;
    return item ? item->GetValue() : 0;
}

void GLibScenario::SetConditionFlag(int32_t value) {
    if (local_) (void)local_->GetLongData(kConditionPath)->SetValue(value);  // infallible
}

// When the flag does not match, rows are passed until the next one is no continuation row or
// carries the opposite command. The loop looks one row ahead, so the AdvanceLine after it is what
// moves onto that row.
GLIB_SC_SEQ_RESULT GLibScenario::SkipConditionalRows(bool onTrue) {
    if ((GetConditionFlag() != 0) == onTrue) return GLIB_SC_SEQ_CONTINUE;
    const char* stop = onTrue ? "$false" : "$true";
    for (;;) {
        const CallFrame* frame = GetCurrentFrame();
        if (!frame || !frame->sheet) return GLIB_SC_SEQ_CONTINUE;
        const int32_t next = frame->row + 1;
        if (!frame->sheet->IsContinuationRow(next) || frame->sheet->Cell(kColSeq, next) == stop) break;
        if (AdvanceLine() == 2) return GLIB_SC_SEQ_CONTINUE;
    }
    AdvanceLine();
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScenario::BeginConditionalBlock(bool onTrue) {
    const int32_t flag = GetConditionFlag();
    if ((flag != 0) == onTrue) {
        // The stored value is 1 or 0 even when the flag held another number: a flag of 5 is
        // restored as 1.
        conditionStack_.push_back(onTrue ? 1 : 0);
        return GLIB_SC_SEQ_CONTINUE;
    }
    const char* command = onTrue ? "$true_begin" : "$false_begin";
    const char* closer = onTrue ? "$true_end" : "$false_end";
    int32_t depth = 1;
    // Stepping past the end of a block returns from the frame; with no frame left there
    // is nothing more to scan.
    for (;;) {
        if (AdvanceLine() == 2) return GLIB_SC_SEQ_ERROR;
        const std::string seq = CurrentCell(kColSeq);
        const bool inBlock = IsCurrentRowContinued();
        if (inBlock) {
            // Begins and ends of both kinds count, so inner blocks are passed whole: $true_begin,
            // $false_begin, $false_end, $true_end takes depth through 1, 2, 1, 0.
            if (IsBlockBegin(seq)) ++depth;
            if (IsBlockEnd(seq)) --depth;
            if (seq == closer && depth == 0) break;
        }
        if (!inBlock || depth < 0) {
            LogScriptError(kMsgScopeMismatch, command);
            // The skip of $false_begin stops at the first row that leaves the block.
            if (!onTrue) return GLIB_SC_SEQ_ERROR;
        }
    }
    // The closer is stepped over as well. A skipped block pushed nothing, so its end command must
    // not reach EndConditionalBlock.
    AdvanceLine();
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScenario::EndConditionalBlock(bool onTrue) {
    if (conditionStack_.empty()) {
        LogScriptError(kMsgScopeMismatch, onTrue ? "$true_end" : "$false_end");
        return GLIB_SC_SEQ_ERROR;
    }
    SetConditionFlag(conditionStack_.back());
    conditionStack_.pop_back();
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScenario::Compare(const std::string& name, const std::vector<std::string>& params, bool check) {
    if (params.size() != 3) {
        LogScriptError("%s", kMsgCmpParams);
        return GLIB_SC_SEQ_ERROR;
    }
    const int32_t left = EvalOperand(params[0].c_str());
    const int32_t right = EvalOperand(params[2].c_str());
    const std::string& op = params[1];
    bool holds = false;
    if (op == "==") holds = left == right;
    else if (op == "!=") holds = left != right;
    else if (op == "<") holds = left < right;
    else if (op == "<=") holds = left <= right;
    else if (op == ">") holds = left > right;
    else if (op == ">=") holds = left >= right;
    else if (op == "||") holds = left != 0 || right != 0;
    else if (op == "&&") holds = left != 0 && right != 0;
    else {
        LogScriptError("%s", kMsgCmpOperator);
        return GLIB_SC_SEQ_ERROR;
    }
    if (check) return GLIB_SC_SEQ_CONTINUE;
    const bool flag = GetConditionFlag() != 0;
    // $and_cmp and $or_cmp join the result with the flag so far: with flag 1, "3 < 2" under
    // $and_cmp gives 0 and under $or_cmp keeps 1.
    if (name == "$and_cmp") holds = flag && holds;
    else if (name == "$or_cmp") holds = flag || holds;
    SetConditionFlag(holds ? 1 : 0);
    return GLIB_SC_SEQ_CONTINUE;
}
