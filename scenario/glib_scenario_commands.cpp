#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

namespace {

struct CommandCall {
    std::string name;  // lower case
    std::vector<std::string> params;
    const char* Param(size_t i) const { return i < params.size() ? params[i].c_str() : ""; }
};

using CommandHandler = GLIB_SC_SEQ_RESULT (*)(GLibScenario& player, const CommandCall& call, bool check);

struct BuiltinCommand {
    const char* name;
    size_t minParams;
    size_t maxParams;
    CommandHandler handler;
};

GLIB_SC_SEQ_RESULT Go(GLibScenario& player, const CommandCall& call, bool check) {
    player.DoGoLabel(call.Param(0), check);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Gosub(GLibScenario& player, const CommandCall& call, bool check) {
    player.DoGosubLabel(call.Param(0), call.Param(1), check);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Return(GLibScenario& player, const CommandCall&, bool check) {
    player.DoReturnLabel(check);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Exit(GLibScenario& player, const CommandCall& call, bool check) {
    if (!check) player.DoExitScenario(call.params.empty() || call.params[0].empty() ? nullptr : call.Param(0), false);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT Fset(GLibScenario& player, const CommandCall& call, bool check) {
    if (!check) player.SetFlag(call.Param(0), player.EvalOperand(call.Param(1)));
    return GLIB_SC_SEQ_CONTINUE;
}

template <FlagOp op>
GLIB_SC_SEQ_RESULT Arithmetic(GLibScenario& player, const CommandCall& call, bool check) {
    if (check) return GLIB_SC_SEQ_CONTINUE;
    return player.ChangeFlag(call.name.c_str(), call.Param(0), op, player.EvalInt(call.Param(1)));
}

constexpr BuiltinCommand kBuiltins[] = {
    {"$go", 1, 1, Go},
    {"$gosub", 2, 2, Gosub},
    {"$return", 0, 0, Return},
    {"$exit", 0, 1, Exit},
    {"$fset", 2, 2, Fset},
    {"$fadd", 2, 2, Arithmetic<FlagOp::Add>},
    {"$fsub", 2, 2, Arithmetic<FlagOp::Sub>},
    {"$fmul", 2, 2, Arithmetic<FlagOp::Mul>},
    {"$fdiv", 2, 2, Arithmetic<FlagOp::Div>},
    {"$fmod", 2, 2, Arithmetic<FlagOp::Mod>},
};

}  // namespace

GLIB_SC_SEQ_RESULT GLibScenario::ExecSequenceCommand(bool check) {
    IGCDBNode* page = page_.page.Get();
    const std::string written = FindCDBString(page, "sequence/command");
    CommandCall call{ToLowerSjis(written), {}};
    IGCDBData* data = page->FindData("sequence/param");
    if (data && data->GetType() == kCDBStringArray) {
        auto* params = static_cast<IGCDBDataStringArray*>(data);
        for (uint32_t i = 0; i < params->GetCount(); ++i) call.params.emplace_back(params->GetAt(static_cast<int32_t>(i)));
    }

    for (const BuiltinCommand& command : kBuiltins) {
        if (call.name != command.name) continue;
        const size_t count = call.params.size();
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

    if (check) {
        LogScriptError(kMsgUnknownCommand, written.c_str());
        return GLIB_SC_SEQ_CONTINUE;
    }
    return director_ ? director_->ExecGameCommand(page) : GLIB_SC_SEQ_CONTINUE;
}
