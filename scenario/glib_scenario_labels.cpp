/*
 * Moves the script player between labels: it resolves names in labels_, applies the block rules
 * and changes the top frame of callStack_. A go replaces the place in the top frame, a gosub first
 * moves the caller to its return label and then pushes a frame, a return pops one, and an exit
 * clears them. SetPosition makes the move for these and for labels met on the way. With check set,
 * a command is tested and logged without calling SetPosition. JumpToPosition finds a place from
 * the label key, line and row within the line that a snapshot frame holds.
 */
#include <algorithm>
#include <string>

#include "foundation/cdb_data.h"
#include "foundation/sjis.h"
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

const LabelRecord* GLibScenario::FindLabel(const std::string& key) const {
    const auto it = labels_.find(key);
    return it == labels_.end() ? nullptr : &it->second;
}

void GLibScenario::PushFreshFrame() { callStack_.emplace_back(); }

// With the frame inside block "a", the name "b" is tried as "a.b" first and as plain "b" after
// that, so a label of the same block hides an outer one of that name. A full key such as "c.b" is
// found by the second lookup.
const LabelRecord* GLibScenario::FindLabelInScope(const std::string& name) const {
    if (const CallFrame* frame = GetCurrentFrame())
        if (const LabelRecord* scoped = FindLabel(frame->label.enclosing + "." + name)) return scoped;
    return FindLabel(name);
}

const LabelRecord* GLibScenario::FindGoTarget(const char* name, bool& freshFrame) {
    // Looked up before a fresh frame is pushed: a fresh frame has no block around it.
    const LabelRecord* target = FindLabelInScope(name);
    // Tells GoToLabel that there was no place to leave, so its block rules do not apply. The
    // target stays valid across the push because it points into labels_, not into callStack_.
    freshFrame = callStack_.empty();
    if (freshFrame) PushFreshFrame();
    return target;
}

GResult GLibScenario::DoGoLabel(const char* name, bool check) { return GoToLabel(name, check, true); }

GResult GLibScenario::DoGoLabelEx(const char* name, bool check) { return GoToLabel(name, check, false); }

GResult GLibScenario::GoToLabel(const char* name, bool check, bool blockRules) {
    if (!name) name = "";
    bool fresh = false;
    const LabelRecord* target = FindGoTarget(name, fresh);
    if (!target) {
        LogScriptError(kMsgGoNotFound, name);
        return kGFail;
    }
    // A "*" label can be reached only from its own block: with the frame in "a", "a.b" passes and
    // "c.b" is refused. For other targets, both ends must lie outside a sub label. DoGoLabelEx
    // skips these tests.
    if (blockRules && !fresh) {
        const LabelRecord& here = CurrentFrame()->label;
        if (!target->small.empty()) {
            if (target->enclosing != here.enclosing) {
                LogScriptError(kMsgGoOtherBlock, name);
                return kGFail;
            }
        } else if (here.InSubLabel()) {
            LogScriptError(kMsgGoFromSubLabel, name);
            return kGFail;
        } else if (target->InSubLabel()) {
            LogScriptError(kMsgGoToSubLabel, name);
            return kGFail;
        }
    }
    // Each refusal has returned by now, so a failed go leaves the frame's place as it was.
    if (!check) SetPosition(*target);
    return kGOk;
}

GResult GLibScenario::DoGosubLabel(const char* target, const char* returnLabel, bool check) {
    if (!target) target = "";
    if (!returnLabel) returnLabel = "";
    // Tested before the caller is moved, so a refused call leaves its place alone. With exactly
    // kMaxCallDepth frames on the stack, no further one is pushed here.
    if (!check && callStack_.size() >= kMaxCallDepth) {
        LogScriptError(kMsgCallTooDeep, static_cast<int>(kMaxCallDepth), target);
        StopRuns();
        return kGFail;
    }
    // Without its return place the calling frame would stay on the gosub row and meet
    // the same gosub again after the subroutine returns: stop here instead.
    if (GFailed(DoGoLabel(returnLabel, check))) {
        LogScriptError(kMsgGosubReturnFailed, returnLabel);
        return kGFail;
    }
    // Looked up by full key alone, unlike a go: a "*" label needs its block name here. In play the
    // caller already stands at its return label and stays there if the target is refused.
    const LabelRecord* label = FindLabel(target);
    if (!label) {
        LogScriptError(kMsgGosubNotFound, target);
        return kGFail;
    }
    if (!label->InSubLabel()) {
        LogScriptError(kMsgGosubNotSubLabel, target);
        return kGFail;
    }
    if (check) {
        if (CallsItselfUnconditionally(*label)) LogScriptError(kMsgGosubCallsItself, target);
        return kGOk;
    }
    const LabelRecord entered = *label;
    // The new frame goes above a caller that already stands at its return label, so DoReturnLabel
    // only has to pop it to resume there.
    PushFreshFrame();
    SetPosition(entered);
    return kGOk;
}

// Looks for a straight path from the label down to the call. For a label on row 10 and a gosub on
// row 14 it reads rows 11 to 13; if none holds a listed command, each entry would meet the same
// gosub again. A label in another sheet or block, or not above the call, gives false.
bool GLibScenario::CallsItselfUnconditionally(const LabelRecord& target) const {
    const CallFrame* frame = GetCurrentFrame();
    if (!frame || !frame->sheet || frame->sheet->Number() != target.sheet) return false;
    if (frame->label.enclosing != target.enclosing || target.row >= frame->row) return false;
    // Any of these between the entry and the call may lead around it.
    static const char* const kBranching[] = {"$go",         "$return",      "$event_return", "$exit",
                                             "$true",       "$false",       "$true_begin",   "$false_begin",
                                             "$menu_begin", "$jump_begin",  "$request_proc"};
    for (int32_t row = target.row + 1; row < frame->row; ++row) {
        SequenceCommand command;
        if (ParseCommandLine(frame->sheet->Cell(kColSeq, row).c_str(), command) == kGFail) continue;
        const std::string name = ToLowerSjis(command.name);
        for (const char* branching : kBranching)
            if (name == branching) return false;
    }
    return true;
}

GResult GLibScenario::DoReturnLabel(bool check) {
    if (check || callStack_.empty()) return kGOk;
    callStack_.pop_back();
    ExpireContinualEffects();
    return kGOk;
}

GResult GLibScenario::DoExitScenario(const char* code, bool check) {
    if (check) return kGOk;
    callStack_.clear();
    // Written on each exit in play, so a null code clears what an earlier exit left.
    if (system_) (void)system_->GetStringData("exit/code")->SetString(code ? code : "");  // infallible
    ExpireContinualEffects();
    return kGOk;
}

void GLibScenario::SetPosition(const LabelRecord& label) {
    CallFrame* frame = CurrentFrame();
    if (!frame) return;
    frame->label = label;
    const auto sheet = sheets_.find(label.sheet);
    // An unknown sheet leaves a null sheet beside a valid row and line; EnterLabel and
    // JumpToPosition test for it before they read rows.
    frame->sheet = sheet == sheets_.end() ? ref_ptr<SheetRecord>() : sheet->second;
    frame->row = label.row;
    frame->line = label.line;
    UpdateReadMark();
    ExpireContinualEffects();
}

void GLibScenario::EnterLabel() {
    CallFrame* frame = CurrentFrame();
    if (!frame || !frame->sheet) return;
    const std::string seq = frame->sheet->Cell(kColSeq, frame->row);
    if (seq.empty()) return;
    const std::string name = seq.substr(1);
    // The first character marks the kind of label and is not part of the key. A "*b" row inside
    // "a" gives "a.b"; a row with another mark gives the bare name.
    const std::string key = seq[0] == '*' ? frame->label.enclosing + "." + name : name;
    const LabelRecord* label = FindLabel(key);
    if (!label) return;
    SetPosition(*label);
    if (director_) (void)director_->OnEnterLabel(key.c_str());  // best-effort
}

GResult GLibScenario::JumpToPosition(const char* key, int32_t line, int32_t rowInLine) {
    if (callStack_.empty()) PushFreshFrame();
    const LabelRecord* label = FindLabel(key ? key : "");
    if (!label) return kGFail;
    // From here on, a failure leaves the frame at the label's own row, not at its former place.
    SetPosition(*label);
    CallFrame* frame = CurrentFrame();
    if (!frame->sheet) return kGFail;
    const SheetRecord& sheet = *frame->sheet;
    for (int32_t row = frame->row; row < sheet.RowCount(); ++row) {
        if (sheet.IsContinuationRow(row) || sheet.LineNumber(row) != line) continue;
        const int32_t target = row + std::max(rowInLine, 0);
        // The offset must stay inside the line. If the line starts on row 20 and rowInLine is 2,
        // row 22 is taken only when it is row 2 of that same line; a line that is too short fails
        // instead of resuming in the next one.
        if (target >= sheet.RowCount() || sheet.RowInLine(target) != target - row) return kGFail;
        frame->row = target;
        frame->line = line;
        return kGOk;
    }
    return kGFail;
}

GResult GLibScenario::JumpToSheetRow(const char* sheetName, int32_t row) {
    const std::string wanted = sheetName ? sheetName : "";
    const auto found = std::find_if(sheets_.begin(), sheets_.end(),
                                    [&](const auto& entry) { return EqualsNoCaseSjis(entry.second->Name(), wanted); });
    if (found == sheets_.end()) return kGFail;
    const SheetRecord& sheet = *found->second;

    int32_t line = 0;
    std::string small;
    std::string enclosing;
    bool smallFound = false;
    bool enclosingFound = false;
    // Rows past the end are empty: the scan starts at the last one.
    for (int32_t r = std::min(row, sheet.RowCount() - 1); r >= 1; --r) {
        if (line == 0) line = sheet.LineNumber(r);
        const std::string seq = sheet.Cell(kColSeq, r);
        if (seq.empty()) continue;
        // The scan goes upwards, so the first "*" met is the nearest, and the "@" or "&" above it
        // ends the search. With "@a" on row 3, "*b" on row 7 and row 9 asked for, the key becomes
        // "a.b".
        if (seq[0] == '*' && !smallFound) {
            small = seq.substr(1);
            smallFound = true;
        } else if (seq[0] == '@' || seq[0] == '&') {
            enclosing = seq.substr(1);
            enclosingFound = true;
            break;
        }
    }

    std::string key;
    if (enclosingFound) {
        key = smallFound ? enclosing + "." + small : enclosing;
    } else {
        // No big or sub label above: the label of this sheet nearest above the row, not one
        // on the row itself. With none above (the first row), the sheet's first label by row:
        // the first by name could lie further down and start the sheet past the given row.
        const LabelRecord* first = nullptr;
        const LabelRecord* nearest = nullptr;
        for (const auto& [name, label] : labels_) {
            if (label.sheet != sheet.Number()) continue;
            if (!first || label.row < first->row) first = &label;
            if (label.row < row && (!nearest || label.row > nearest->row)) nearest = &label;
        }
        if (const LabelRecord* chosen = nearest ? nearest : first) key = chosen->key;
    }
    if (key.empty()) return kGFail;
    // JumpToPosition searches downwards from the label, so the key has to name a label at or above
    // the line.
    return JumpToPosition(key.c_str(), line);
}
