/*
 * Runs the command of the current script row. ExecSequenceCommand takes the name and parameters
 * from the page record, looks the name up in kBuiltins, tests the parameter count and calls the
 * handler; comparisons go to Compare and other names to the game's director. Handlers are thin:
 * they turn text parameters into calls on the player and return what the run does next. Each gets
 * a check flag, and with it set they leave flags and database items alone, while those that jump
 * or open a block pass it on so that the player can test the target.
 */
#include <random>
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/random_seed.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_messages.h"

namespace {

struct CommandCall {
    std::string name;  // lower case
    std::vector<std::string> params;
    // A parameter beyond the end reads as an empty string, so handlers can read optional ones
    // without testing the count. The pointer lives only as long as this call's params stay
    // unchanged.
    const char* Param(size_t i) const { return i < params.size() ? params[i].c_str() : ""; }
};

using CommandHandler = GLIB_SC_SEQ_RESULT (*)(GLibScenario& player, const CommandCall& call, bool check);

struct BuiltinCommand {
    const char* name;
    // Both bounds are inclusive and are tested before the handler runs, so a handler can rely on
    // its required parameters being there.
    size_t minParams;
    size_t maxParams;
    CommandHandler handler;
};

// Passes the check flag on to the jump. The result is dropped, so the script carries on with
// CONTINUE even if the label could not be reached.
GLIB_SC_SEQ_RESULT Go(GLibScenario& player, const CommandCall& call, bool check) {
    (void)player.DoGoLabel(call.Param(0), check);  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Gosub(GLibScenario& player, const CommandCall& call, bool check) {
    (void)player.DoGosubLabel(call.Param(0), call.Param(1), check);  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Return(GLibScenario& player, const CommandCall&, bool check) {
    (void)player.DoReturnLabel(check);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Exit(GLibScenario& player, const CommandCall& call, bool check) {
    // Leaves before the snapshot, so a check neither records a state nor ends the run.
    if (check) return GLIB_SC_SEQ_CONTINUE;
    // Whoever the run ends for may go on from here later, as from a save made now.
    player.SnapshotAtExit();
    (void)player.DoExitScenario(call.params.empty() || call.params[0].empty() ? nullptr : call.Param(0), false);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Fset(GLibScenario& player, const CommandCall& call, bool check) {
    // SetFlag reports an undefined flag itself; the script goes on as with any script error.
    if (!check) (void)player.SetFlag(call.Param(0), player.EvalOperand(call.Param(1)));  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

// Returns like $return, but in play only while the flag %memory% is not 0; otherwise the run goes
// on with the next row. A check always passes through to DoReturnLabel.
GLIB_SC_SEQ_RESULT EventReturn(GLibScenario& player, const CommandCall&, bool check) {
    if (check || player.GetFlag("%memory%") != 0) (void)player.DoReturnLabel(check);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

// One body serves $true and $false. A check skips nothing, so the rows of both outcomes get
// checked.
template <bool onTrue>
GLIB_SC_SEQ_RESULT SkipRows(GLibScenario& player, const CommandCall&, bool check) {
    return check ? GLIB_SC_SEQ_CONTINUE : player.SkipConditionalRows(onTrue);
}

// As with SkipRows, a check opens no block here, so the rows inside are visited whatever the
// condition would have been.
template <bool onTrue>
GLIB_SC_SEQ_RESULT BeginBlock(GLibScenario& player, const CommandCall&, bool check) {
    return check ? GLIB_SC_SEQ_CONTINUE : player.BeginConditionalBlock(onTrue);
}

template <bool onTrue>
GLIB_SC_SEQ_RESULT EndBlock(GLibScenario& player, const CommandCall&, bool check) {
    return check ? GLIB_SC_SEQ_CONTINUE : player.EndConditionalBlock(onTrue);
}

// Sets the flag to a number from 0 to range - 1. With range 10 and a drawn value of 32767 the flag
// becomes 7. A range of 0 gives 0 instead of dividing by zero, and a range above 32768 still
// yields at most 32767.
GLIB_SC_SEQ_RESULT Frand(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    const int32_t range = PlainNumber(call.Param(1));
    // Only the spread of 0..32767 matters, not a particular generator.
    static std::minstd_rand generator(NewRandomSeed());
    const auto value = static_cast<int32_t>(generator() % 32768);
    (void)player.SetFlag(call.Param(0), range == 0 ? 0 : value % range);  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

enum class Scope { Local, Global, Table };

// Picks the database root that a scope stands for. The result may be null, so CdbGet and CdbSet
// test it before searching.
IGCDBNode* ScopeNode(GLibScenario& player, Scope scope) {
    switch (scope) {
        case Scope::Local: return player.GetLocalCDB();
        case Scope::Global: return player.GetGlobalCDB();
        case Scope::Table: return player.GetTableCDB();
    }
    return nullptr;
}

// Parameter 0 is the flag to set and parameter 1 the path of the item. If the root or the item is
// not found, the flag keeps its old value and no error is logged here.
template <Scope scope>
GLIB_SC_SEQ_RESULT CdbGet(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    IGCDBNode* node = ScopeNode(player, scope);
    if (IGCDBDataLong* item = node ? IGCDBNode::FindLongData(node, call.Param(1)) : nullptr)
        (void)player.SetFlag(call.Param(0), item->GetValue());  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

// The parameters are the other way round from CdbGet: 0 is the item's path and 1 the operand for
// its new value. If the lookup finds no item, nothing is written.
template <Scope scope>
GLIB_SC_SEQ_RESULT CdbSet(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    IGCDBNode* node = ScopeNode(player, scope);
    if (IGCDBDataLong* item = node ? IGCDBNode::FindLongData(node, call.Param(0)) : nullptr)
        (void)item->SetValue(player.EvalOperand(call.Param(1)));  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

template <bool enabled>
GLIB_SC_SEQ_RESULT RequestsEnabled(GLibScenario& player, const CommandCall&, bool check) {
    if (!check) (void)player.SetRequestsEnabled(enabled);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Request(GLibScenario& player, const CommandCall& call, bool check) {
    // The second parameter is optional and goes on as an empty string when left out.
    if (!check) (void)player.PostRequest(call.Param(0), call.Param(1));  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

// Takes the snapshot before dispatching, so it holds the state from before the request. The
// dispatch decides how the run continues, so its result is returned instead of CONTINUE.
GLIB_SC_SEQ_RESULT RequestProc(GLibScenario& player, const CommandCall&, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    (void)player.Snapshot();  // infallible
    return player.DispatchRequest();
}

// Stores a value under cloth_info in the page node, keyed by the first parameter. "default" stands
// in only when the second parameter is absent; one that is present but empty is stored as empty.
GLIB_SC_SEQ_RESULT Stand(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    const std::string path = std::string("cloth_info/") + call.Param(0);
    (void)player.GetPageNode()->GetStringData(path.c_str())->SetString(call.params.size() > 1 ? call.Param(1) : "default");  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT StandReset(GLibScenario& player, const CommandCall&, bool check) {
    // Removes the whole node, and with it every value that Stand has put there, not just one key.
    if (!check) (void)player.GetPageNode()->RemoveNode("cloth_info");  // optional
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT MenuBegin(GLibScenario& player, const CommandCall& call, bool check) {
    return player.ExecMenuBlock(call.params, check);
}

GLIB_SC_SEQ_RESULT JumpBegin(GLibScenario& player, const CommandCall&, bool check) {
    return player.ExecJumpBlock(check);
}

// Shared by $menu_item and $jump_item; the command name passed along tells the player which of
// them it is. Param(2) is the third parameter, which both require.
GLIB_SC_SEQ_RESULT ItemRow(GLibScenario& player, const CommandCall& call, bool check) {
    return player.CheckItemRow(call.name.c_str(), call.Param(2), check);
}

// Stand-alone block ends are met only when a run lands on them.
GLIB_SC_SEQ_RESULT Nothing(GLibScenario&, const CommandCall&, bool) { return GLIB_SC_SEQ_CONTINUE; }

// A gosub with arguments. Parameters 0 and 1 go to the gosub, and 2 to 10 become define/arg1 to
// define/arg9 in the local database, written before the jump so that the called rows find them.
// Missing ones are written as empty, so with a single argument arg2 to arg9 do not keep values
// from an earlier macro. A check sets no arguments and only passes the label on.
GLIB_SC_SEQ_RESULT Macro(GLibScenario& player, const CommandCall& call, bool check) {
    if (!check) {
        IGCDBNode* local = player.GetLocalCDB();
        for (size_t i = 1; i <= 9 && local; ++i) {
            const std::string path = "define/arg" + std::to_string(i);
            (void)local->GetStringData(path.c_str())->SetString(call.Param(i + 1));  // infallible
        }
    }
    (void)player.DoGosubLabel(call.Param(0), call.Param(1), check);  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

// The operator is fixed by the table entry. Unlike the other flag commands, it returns the result
// of ChangeFlag, so the player decides whether the script goes on.
template <FlagOp op>
GLIB_SC_SEQ_RESULT Arithmetic(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    return player.ChangeFlag(call.name.c_str(), call.Param(0), op, player.EvalInt(call.Param(1)));
}

// Names must be in lower case, because the lookup compares them with the lowered command name. The
// limit of 11 for $macro is its two gosub parameters plus nine arguments, so the loop in Macro and
// this number have to change together.
constexpr BuiltinCommand kBuiltins[] = {
    {"$go", 1, 1, Go},
    {"$gosub", 2, 2, Gosub},
    {"$return", 0, 0, Return},
    {"$event_return", 0, 0, EventReturn},
    {"$exit", 0, 1, Exit},
    {"$true", 0, 0, SkipRows<true>},
    {"$false", 0, 0, SkipRows<false>},
    {"$true_begin", 0, 0, BeginBlock<true>},
    {"$true_end", 0, 0, EndBlock<true>},
    {"$false_begin", 0, 0, BeginBlock<false>},
    {"$false_end", 0, 0, EndBlock<false>},
    {"$fset", 2, 2, Fset},
    {"$frand", 2, 2, Frand},
    {"$fadd", 2, 2, Arithmetic<FlagOp::Add>},
    {"$fsub", 2, 2, Arithmetic<FlagOp::Sub>},
    {"$fmul", 2, 2, Arithmetic<FlagOp::Mul>},
    {"$fdiv", 2, 2, Arithmetic<FlagOp::Div>},
    {"$fmod", 2, 2, Arithmetic<FlagOp::Mod>},
    {"$fcdb_get_local", 2, 2, CdbGet<Scope::Local>},
    {"$fcdb_get_global", 2, 2, CdbGet<Scope::Global>},
    {"$fcdb_get_table", 2, 2, CdbGet<Scope::Table>},
    {"$fcdb_set_local", 2, 2, CdbSet<Scope::Local>},
    {"$fcdb_set_global", 2, 2, CdbSet<Scope::Global>},
    {"$fcdb_set_table", 2, 2, CdbSet<Scope::Table>},
    {"$request_enable", 0, 0, RequestsEnabled<true>},
    {"$request_disable", 0, 0, RequestsEnabled<false>},
    {"$request", 1, 2, Request},
    {"$request_proc", 0, 0, RequestProc},
    {"$stand", 1, 2, Stand},
    {"$stand_reset", 0, 0, StandReset},
    {"$menu_begin", 0, 2, MenuBegin},
    {"$menu_item", 3, 4, ItemRow},
    {"$menu_end", 0, 0, Nothing},
    {"$jump_begin", 0, 0, JumpBegin},
    {"$jump_item", 3, 3, ItemRow},
    {"$jump_end", 0, 0, Nothing},
    {"$macro", 2, 11, Macro},
};

}  // namespace

// Expects the page record to be filled from the row already. Both modes take the same path through
// the lookup and the parameter count, so a wrong count is reported in a check as well as in play.
GLIB_SC_SEQ_RESULT GLibScenario::ExecSequenceCommand(bool check) {
    IGCDBNode* page = page_.page.Get();
    const std::string written = FindCDBString(page, "sequence/command");
    // The lowered name is only for the lookup; the spelling as written is kept for the director
    // and the error message.
    CommandCall call{ToLowerSjis(written), {}};
    IGCDBData* data = page->FindData("sequence/param");
    // Anything but a string array, or no data at all, counts as no parameters; a command that
    // needs some then fails the minimum test below.
    if (data && data->GetType() == kCDBStringArray) {
        auto* params = static_cast<IGCDBDataStringArray*>(data);
        for (uint32_t i = 0; i < params->GetCount(); ++i) call.params.emplace_back(params->GetAt(static_cast<int32_t>(i)));
    }

    for (const BuiltinCommand& command : kBuiltins) {
        if (call.name != command.name) continue;
        const size_t count = call.params.size();
        // The handler is not called on a wrong count: $go with two parameters exceeds its maximum
        // of 1, logs both numbers and returns an error.
        if (count > command.maxParams) {
            LogScriptError(kMsgTooManyParams, call.name.c_str(), static_cast<int>(count),
                           static_cast<int>(command.maxParams));
            return GLIB_SC_SEQ_ERROR;
        }
        if (count < command.minParams) {
            LogScriptError(kMsgTooFewParams, call.name.c_str());
            return GLIB_SC_SEQ_ERROR;
        }
        return command.handler(*this, call, check);
    }

    // These three are not in the table, so Compare receives the parameters without a count test
    // made here.
    if (call.name == "$cmp" || call.name == "$and_cmp" || call.name == "$or_cmp")
        return Compare(call.name, call.params, check);

    if (check) {
        // What the director runs is checked when it runs.
        if (!director_ || !director_->IsGameCommand(written.c_str())) LogScriptError(kMsgUnknownCommand, written.c_str());
        return GLIB_SC_SEQ_CONTINUE;
    }
    // The director gets the page node instead of the parsed call, so it reads the name and
    // parameters from there itself. Without a director the command is passed over and the script
    // goes on.
    return director_ ? director_->ExecGameCommand(page) : GLIB_SC_SEQ_CONTINUE;
}

// Reads from the row that the current frame points at. With no frame or no sheet it gives an empty
// string, which callers cannot tell from an empty cell.
std::string GLibScenario::CurrentCell(int32_t column) const {
    const CallFrame* frame = GetCurrentFrame();
    return frame && frame->sheet ? frame->sheet->Cell(column, frame->row) : std::string();
}

// Without a frame or a sheet the answer is false, so a caller never follows a continuation that
// has no row behind it.
bool GLibScenario::IsCurrentRowContinued() const {
    const CallFrame* frame = GetCurrentFrame();
    return frame && frame->sheet && frame->sheet->IsContinuationRow(frame->row);
}
