/*
 * Plays and checks the two kinds of choice block, menus and jump lists, whose rows must all lie on
 * one script line. In play, StepInBlock moves the player row by row to the closer while the items
 * are collected in a temporary node. The director's window gets that node and leaves the chosen id
 * in it, and the label of that item becomes the target of a go. A check goes through CheckBlock
 * instead, which reads the rows without moving. Flags decide whether a window opens at all or an
 * id already known is used.
 */
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_frame_pump.h"
#include "scenario/scenario_messages.h"

namespace {

// Id of the extra entry that ExecJumpBlock puts first in its list. It has no label of its own and
// stands for the value of %jump%.
constexpr int32_t kJumpFollowFlagId = 99999;
// The "show" value of an item that can be chosen. A failed condition stores 0 and $menu_disable
// stores 2, and neither counts as choosable.
constexpr int32_t kShown = 1;
// Kept in the local data: a mem_only menu writes the chosen id here and a mem_no menu takes it up
// later.
constexpr const char* kPreSelectPath = "system/menu/memory/pre_select";

// The names of one kind of block.
struct BlockNames {
    const char* opener;
    const char* item;
    const char* closer;
};
constexpr BlockNames kMenuBlock{"$menu_begin", "$menu_item", "$menu_end"};
constexpr BlockNames kJumpBlock{"$jump_begin", "$jump_item", "$jump_end"};

// Creates the node on first use, so two rows with the same id write to one item and the later row
// wins.
IGCDBNode* ItemNode(IGCDBNode* menu, int32_t id) {
    return menu->GetOrCreateNode(FormatToString("menu_item/%d", id).c_str());
}

std::string ItemJump(IGCDBNode* menu, int32_t id) {
    return FindCDBString(menu, FormatToString("menu_item/%d/jump", id).c_str());
}

// True when at least one listed item is shown and not disabled.
bool HasChoosableItem(IGCDBNode* menu, int32_t count) {
    // The array holds item ids in the order of their rows, so position i has to be turned into an
    // id before the item can be read.
    IGCDBDataLongArray* order = menu->GetLongArrayData("menu_info/order");
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = order->GetAt(i);
        if (FindCDBLong(menu, FormatToString("menu_item/%d/show", id).c_str()) == kShown) return true;
    }
    return false;
}

// Steps to the next row of a block in play; false (reported when the block was broken)
// when the row does not continue the block's line or no row is left.
bool StepInBlock(GLibScenario& player, const char* opener, SequenceCommand& command) {
    // Running out of rows ends the block without a message; only a row that starts a new line is
    // reported.
    if (player.AdvanceLine() == 2) return false;
    if (!player.IsCurrentRowContinued()) {
        player.LogScriptError(kMsgSameLineRequired, opener);
        return false;
    }
    // Cleared first, so that a row which does not parse cannot pass for the previous row's item or
    // closer.
    command = SequenceCommand();
    (void)player.ParseCommand(player.CurrentCell(kColSeq).c_str(), command);  // best-effort
    return true;
}

// The check of a block: scans its rows without moving, testing the items' labels. The
// scan also ends where the sheet ends.
GLIB_SC_SEQ_RESULT CheckBlock(GLibScenario& player, const BlockNames& names) {
    const CallFrame* frame = player.GetCurrentFrame();
    if (!frame || !frame->sheet) return GLIB_SC_SEQ_CONTINUE;
    // Holds its own reference, so the scan does not depend on the frame for the sheet.
    const ref_ptr<SheetRecord> sheet = frame->sheet;
    for (int32_t row = frame->row + 1; row < sheet->RowCount(); ++row) {
        // The scan goes on after this report, so a block without its closer logs a message for
        // each later row that starts a line.
        if (!sheet->IsContinuationRow(row)) player.LogScriptError(kMsgSameLineRequired, names.opener);
        SequenceCommand command;
        (void)player.ParseCommand(sheet->Cell(kColSeq, row).c_str(), command);  // best-effort
        if (command.name == names.closer) return GLIB_SC_SEQ_CONTINUE;
        if (command.name != names.item) {
            player.LogScriptError(kMsgBlockCommand, names.opener, names.closer, command.name.c_str());
        } else if (command.params.size() < 3) {
            // Id, text and label are required. The label is then tested by a go in check mode,
            // which applies the block rules but does not move.
            player.LogScriptError(kMsgBadItemParams, names.item);
        } else if (GFailed(player.DoGoLabel(command.params[2].c_str(), true))) {
            player.LogScriptError(kMsgItemLabelProblem, names.item);
        }
    }
    return GLIB_SC_SEQ_CONTINUE;
}

}  // namespace

GLIB_SC_SEQ_RESULT GLibScenario::CheckItemRow(const char* command, const char* label, bool check) {
    // Outside a check an item row does nothing here: the block methods consume their items
    // themselves.
    if (check && GFailed(DoGoLabel(label, true))) LogScriptError(kMsgItemLabelProblem, command);
    return GLIB_SC_SEQ_CONTINUE;
}

// The mode and %memory% together decide what happens. A mem_only menu is passed over while the
// flag is 0; otherwise it is shown and its answer stored without a jump. A mem_no menu is shown
// and jumps while the flag is 0; otherwise it takes the stored answer without a window. With
// another mode, or none, the menu is shown and jumps.
GLIB_SC_SEQ_RESULT GLibScenario::ExecMenuBlock(const std::vector<std::string>& params, bool check) {
    if (IsCurrentRowContinued()) LogScriptError(kMsgLineTopRequired, kMenuBlock.opener);
    if (check) return CheckBlock(*this, kMenuBlock);

    const std::string mode = params.size() > 1 ? ToLowerSjis(params[1]) : std::string();
    const int32_t memory = GetFlag("%memory%");
    bool show = true;
    if ((mode == "mem_only" && memory == 0) || (mode == "mem_no" && memory != 0)) show = false;

    // The snapshot below has to come before StepInBlock moves the frame: it records the line on
    // which the block begins, and a save made from it goes back there.
    PumpScenarioFrame();
    (void)Snapshot();  // infallible

    ref_ptr<IGCDBNode> menu(new GLibCDBNode());
    if (!params.empty()) (void)menu->GetStringData("menu_info/title")->SetString(params[0].c_str());  // infallible
    if (params.size() > 1) (void)menu->GetStringData("menu_info/param")->SetString(params[1].c_str());  // infallible
    IGCDBDataLongArray* order = menu->GetLongArrayData("menu_info/order");
    int32_t count = 0;

    SequenceCommand row;
    // The rows are read even when the menu is not shown: the player has to get past the closer,
    // and a mem_no menu needs the labels of its items.
    for (;;) {
        if (!StepInBlock(*this, kMenuBlock.opener, row)) return GLIB_SC_SEQ_ERROR;
        if (row.name == kMenuBlock.closer) break;
        if (row.name == kMenuBlock.item) {
            if (row.params.size() < 3 || row.params.size() > 4) {
                LogScriptError(kMsgBadItemParams, kMenuBlock.item);
                continue;
            }
            const int32_t id = PlainNumber(row.params[0].c_str());
            const std::string& label = row.params[2];
            // Resolved in the same way as a go, so the read mark belongs to the label that
            // choosing this item would reach.
            const LabelRecord* target = FindLabelInScope(label);
            // The search does not create the entry, so its mere presence means read. A null target
            // or missing global data counts as unread.
            IGCDBDataLong* read =
                target && global_ ? IGCDBNode::FindLongData(global_.Get(), ("labels/" + target->key).c_str()) : nullptr;
            // A gallery replay of level 2 offers only branches already read.
            if (memory == 2 && !read) continue;
            IGCDBNode* item = ItemNode(menu.Get(), id);
            (void)item->GetStringData("text")->SetString(row.params[1].c_str());  // infallible
            (void)item->GetStringData("jump")->SetString(label.c_str());  // infallible
            (void)item->GetLongData("jumpflag")->SetValue(read ? 1 : 0);  // infallible
            // A three-parameter item is shown unconditionally. One whose condition gives 0 is
            // still listed and counted, only hidden. SetAt takes the value first and the position
            // second, so ids 7 and 3 are stored as 7 at position 0 and 3 at position 1. A
            // $menu_disable has to follow its item, as the item row would overwrite the 2.
            const bool shown = row.params.size() < 4 || EvalOperand(row.params[3].c_str()) != 0;
            (void)item->GetLongData("show")->SetValue(shown ? kShown : 0);  // infallible
            (void)order->SetAt(id, count++);  // infallible
        } else if (row.name == "$menu_disable" && row.params.size() == 1) {
            (void)ItemNode(menu.Get(), PlainNumber(row.params[0].c_str()))->GetLongData("show")->SetValue(2);  // infallible
        }
    }

    // A menu that lists nothing ends the run; this is also how a replay of read branches
    // ends where nothing was read yet.
    if (show && count == 0) {
        (void)ExitScenario(nullptr);  // infallible
        return GLIB_SC_SEQ_CONTINUE;
    }
    // Here count is above 0. Two items whose conditions both give 0 end up here with count 2,
    // while a block without items has already ended the run above.
    if (show && !HasChoosableItem(menu.Get(), count)) {
        // Items that are all hidden or disabled make a menu that could never be answered,
        // an authoring slip: the game in progress goes on after the block rather than
        // waiting for ever.
        LogScriptError(kMsgMenuNoChoice, kMenuBlock.opener);
        return GLIB_SC_SEQ_ERROR;
    }
    if (show) {
        if (!director_) {
            LogScriptError(kMsgMenuNoWindow, kMenuBlock.opener);
            (void)ExitScenario(nullptr);  // infallible
            return GLIB_SC_SEQ_ERROR;
        }
        ShowPicturesBeforeFirstPage();
        const GLIB_SC_SEQ_RESULT shown = director_->OpenMenuWindow(menu.Get());
        rowsWithoutPage_ = 0;
        if (shown != GLIB_SC_SEQ_CONTINUE) return shown;
        // Searched for rather than created, so a window that left no answer is told apart from an
        // answer of 0.
        IGCDBDataLong* result = IGCDBNode::FindLongData(menu.Get(), "result/id");
        if (!result) {
            LogScriptError(kMsgMenuResult, 1);
            return GLIB_SC_SEQ_ERROR;
        }
        // The choice is only remembered. No jump is made, so the script goes on behind this block
        // and a later mem_no menu acts on the id.
        if (mode == "mem_only" && memory != 0) {
            if (local_) (void)local_->GetLongData(kPreSelectPath)->SetValue(result->GetValue());  // infallible
            return GLIB_SC_SEQ_CONTINUE;
        }
        const std::string jump = ItemJump(menu.Get(), result->GetValue());
        if (jump.empty()) {
            LogScriptError(kMsgMenuResult, 0);
            return GLIB_SC_SEQ_ERROR;
        }
        (void)DoGoLabel(jump.c_str(), false);  // best-effort
        // A refused go has been logged by GoToLabel and leaves the player on the closer.
        return GLIB_SC_SEQ_CONTINUE;
    }
    if (mode == "mem_no" && memory != 0) {
        // The id was chosen in another menu but is looked up among the items of this one, so both
        // must number their branches alike. After choosing 2 there, the label of item 2 here is
        // taken. At level 2 an unread item was never stored, so its id finds no label.
        const int32_t id = local_ ? local_->GetLongData(kPreSelectPath)->GetValue() : 0;
        const std::string jump = ItemJump(menu.Get(), id);
        if (jump.empty()) {
            LogScriptError(kMsgMemNoLabel, id);
            return GLIB_SC_SEQ_ERROR;
        }
        (void)DoGoLabel(jump.c_str(), false);  // best-effort
    }
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScenario::ExecJumpBlock(bool check) {
    if (IsCurrentRowContinued()) LogScriptError(kMsgLineTopRequired, kJumpBlock.opener);
    if (check) return CheckBlock(*this, kJumpBlock);

    PumpScenarioFrame();
    (void)Snapshot();  // infallible

    ref_ptr<IGCDBNode> menu(new GLibCDBNode());
    IGCDBDataLongArray* order = menu->GetLongArrayData("menu_info/order");
    IGCDBNode* follow = ItemNode(menu.Get(), kJumpFollowFlagId);
    (void)follow->GetStringData("text")->SetString(FormatToString(kMsgJumpFollowFlag, GetFlag("%jump%")).c_str());  // infallible
    (void)follow->GetLongData("show")->SetValue(kShown);  // infallible
    (void)order->SetAt(kJumpFollowFlagId, 0);  // infallible
    // Position 0 is taken by the entry that follows the flag.
    int32_t count = 1;

    SequenceCommand row;
    for (;;) {
        if (!StepInBlock(*this, kJumpBlock.opener, row)) return GLIB_SC_SEQ_ERROR;
        if (row.name == kJumpBlock.closer) break;
        if (row.name != kJumpBlock.item) continue;
        // Jump items take no condition, so a fourth parameter is an error here, unlike in a menu.
        if (row.params.size() != 3) {
            LogScriptError(kMsgBadItemParams, kJumpBlock.item);
            continue;
        }
        const int32_t id = PlainNumber(row.params[0].c_str());
        IGCDBNode* item = ItemNode(menu.Get(), id);
        (void)item->GetStringData("text")->SetString(row.params[1].c_str());  // infallible
        (void)item->GetStringData("jump")->SetString(row.params[2].c_str());  // infallible
        (void)item->GetLongData("show")->SetValue(kShown);  // infallible
        (void)order->SetAt(id, count++);  // infallible
    }

    int32_t id = 0;
    // An undefined %debug% counts as off, and then the flag alone picks the item without a window.
    if (FlagExists("%debug%") && GetFlag("%debug%") == 1) {
        if (!director_) {
            LogScriptError(kMsgMenuNoWindow, kJumpBlock.opener);
            (void)ExitScenario(nullptr);  // infallible
            return GLIB_SC_SEQ_ERROR;
        }
        const GLIB_SC_SEQ_RESULT shown = director_->OpenMenuWindow(menu.Get());
        rowsWithoutPage_ = 0;
        if (shown != GLIB_SC_SEQ_CONTINUE) return shown;
        IGCDBDataLong* result = IGCDBNode::FindLongData(menu.Get(), "result/id");
        if (!result) {
            LogScriptError(kMsgMenuResult, 1);
            return GLIB_SC_SEQ_ERROR;
        }
        // The extra entry has no label, so its id must be replaced before the lookup. With %jump%
        // at 3, choosing it turns 99999 into 3 and leads to the label of item 3.
        if (result->GetValue() == kJumpFollowFlagId) (void)result->SetValue(GetFlag("%jump%"));  // infallible
        id = result->GetValue();
    } else {
        id = GetFlag("%jump%");
    }
    const std::string jump = ItemJump(menu.Get(), id);
    // An id without a label is not reported here: the player just moves on by one row.
    if (jump.empty()) {
        AdvanceLine();
    } else {
        (void)DoGoLabel(jump.c_str(), false);  // best-effort
    }
    return GLIB_SC_SEQ_CONTINUE;
}
