/*
 * Runs the effect commands under a page's "effect/line" node and keeps a map, by name, of the
 * continual effects that go on from page to page. Each command's parameters are read into a table,
 * checked and completed with defaults, and the command is then run unless only a check was asked
 * for. Commands come first and reconciling second, because a command may ask the player to add or
 * remove a continual effect.
 */
#include "director/director/sc_effect_line.h"

#include <optional>

#include "director/director/director_messages.h"
#include "director/director/effect_params.h"
#include "director/effects/sc_effect_host.h"
#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"

namespace {

// The node's children, each held, so that a command may rewrite the tree they sit in
// (a macro copies whole pages over the current one) while they are visited.
std::vector<ref_ptr<IGCDBNode>> HeldChildren(IGCDBNode* node) {
    std::vector<ref_ptr<IGCDBNode>> children;
    CDBChildIterator* it = node->FirstChild();
    while (IGCDBNode* child = node->NextChild(it)) children.emplace_back(child);
    (void)node->FreeChildIterator(it);  // infallible
    return children;
}

// The string items of the node's "param" child.
ScEffectLine::ParamTable ReadParams(IGCDBNode* node) {
    ScEffectLine::ParamTable params;
    IGCDBNode* param = node->GetOrCreateNode("param");
    CDBDataIterator* it = param->FirstData();
    while (IGCDBData* data = param->NextData(it)) {
        // An item of another type is left out, so a parameter stored as a number counts as
        // missing, and CheckParams either rejects the line or uses the default.
        if (data->GetType() != kCDBString) continue;
        const char* text = static_cast<IGCDBDataString*>(data)->GetString();
        params[data->GetName()] = text ? text : "";
    }
    (void)param->FreeDataIterator(it);  // infallible
    return params;
}

}  // namespace

GResult ScEffectLine::StartPageEffects(IGCDBNode* page) {
    if (!page) return kGOk;
    IGScPlayer* player = host_.GetPlayer();
    // The lines come from the given page but write to the player's current page; without a player
    // both are the same.
    RunLines(page, player ? player->GetPageNode() : page, false);
    ReconcileContinualEffects(page);
    return kGOk;
}

void ScEffectLine::CheckPageEffects(IGCDBNode* page) {
    if (page) RunLines(page, page, true);
}

void ScEffectLine::RunLines(IGCDBNode* page, IGCDBNode* current, bool checkOnly) {
    // A failing line does not keep the later ones from running.
    for (const ref_ptr<IGCDBNode>& line : HeldChildren(page->GetOrCreateNode("effect/line")))
        (void)ExecEffectLine(line.Get(), current, checkOnly);  // best-effort
}

// Mark and sweep over the map: with a and b running and a page that lists b (lifetime not 0) and
// c, b is set up again from its new node, c is started and a is stopped.
void ScEffectLine::ReconcileContinualEffects(IGCDBNode* page) {
    for (const ref_ptr<IGCDBNode>& node : HeldChildren(page->GetOrCreateNode("effect/continual"))) {
        const auto found = continual_.find(node->GetName());
        if (found != continual_.end()) {
            if (FindCDBLong(node.Get(), "sys/lifetime") != 0) {
                (void)found->second.effect->Setup(node.Get(), page);  // best-effort
                found->second.seen = true;
                continue;
            }
            // Added anew on this page: the old effect stops and a new one takes its place.
            (void)found->second.effect->Setup(nullptr, page);  // teardown
            continual_.erase(found);
        }
        StartContinualEffect(node.Get(), page);
    }
    for (auto it = continual_.begin(); it != continual_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
            continue;
        }
        (void)it->second.effect->Setup(nullptr, page);  // teardown
        it = continual_.erase(it);
    }
}

void ScEffectLine::StartContinualEffect(IGCDBNode* node, IGCDBNode* page) {
    ref_ptr<GLibScEffect> effect = host_.CreateEffect(node);
    // Here, as after a failed setup, nothing goes into the map, so no effect of this name runs,
    // even if an older one was just stopped for it.
    if (!effect) return;
    (void)effect->Bind(FindCDBString(node, "command").c_str(), &host_);  // infallible
    // An effect that cannot take its settings is left out; the page goes on without it.
    if (GFailed(effect->Setup(node, page))) {
        GetSystemLog().Print("effects: the continual effect %s cannot start", node->GetName());
        return;
    }
    if (GLibSprite* root = host_.GetSprite()) (void)root->AddChild(effect.Get(), 0);  // infallible
    // Starts out marked, or the sweep that follows in the same pass would stop it at once.
    continual_[node->GetName()] = Continual{true, effect};
}

// The pointer is borrowed: the map holds the reference and may drop it at the next reconciling.
GLibScEffect* ScEffectLine::FindContinualEffect(const std::string& name) const {
    const auto found = continual_.find(name);
    return found == continual_.end() ? nullptr : found->second.effect.Get();
}

GResult ScEffectLine::ExecEffectLine(IGCDBNode* node, IGCDBNode* page, bool checkOnly) {
    if (!node) return kGOk;
    const std::string word = FindCDBString(node, "command");
    const EffectCommandRule* rule = word.empty() ? nullptr : FindEffectCommand(word);
    if (!rule) return kGOk;
    // The table is a copy: defaults filled in by the check do not reach the node, so a command
    // whose effect reads the node itself must write them back.
    ParamTable params = ReadParams(node);
    if (!CheckParams(*rule, word, params)) return kGFail;
    if (checkOnly) return kGOk;
    return RunCommand(*rule, node, params, page);
}

bool ScEffectLine::CheckParams(const EffectCommandRule& command, const std::string& word, ParamTable& params) {
    // Only a missing required parameter ends the check. Bad lists and non-numeric texts are
    // reported but do not stop the command, and a filled-in default goes through the same two
    // tests.
    for (const EffectParamRule& rule : command.params) {
        auto found = params.find(rule.name);
        if (found == params.end()) {
            if (rule.kind == EffectParamRule::Kind::kRequired) {
                host_.ScriptError(FormatToString(kMsgParamMissing, rule.name));
                return false;
            }
            found = params.emplace(rule.name, rule.defaultText).first;
        }
        if (rule.kind == EffectParamRule::Kind::kList) CheckListParam(word, found->second);
        if (rule.numeric && !IsNumericParam(found->second))
            host_.ScriptError(FormatToString(kMsgParamNotNumeric, word.c_str(), found->second.c_str()));
    }
    return true;
}

void ScEffectLine::CheckListParam(const std::string& word, const std::string& value) {
    std::vector<std::string> elements;
    // A malformed list is reported twice: by ParseParamList in general terms, and here with the
    // command and the text.
    if (GFailed(ParseParamList(value.c_str(), elements)))
        host_.ScriptError(FormatToString(kMsgParamBadFormat, word.c_str(), value.c_str()));
    if (elements.size() > 3) host_.ScriptError(FormatToString(kMsgParamTooMany, word.c_str(), value.c_str()));
}

GResult ScEffectLine::ParseParamPairs(const char* text, ParamTable& out) {
    std::optional<ParamTable> pairs = SplitParamPairs(text);
    if (!pairs) {
        host_.ScriptError(kMsgParamParse);
        return kGFail;
    }
    out = std::move(*pairs);
    return kGOk;
}

GResult ScEffectLine::ParseParamList(const char* text, std::vector<std::string>& out) {
    if (SplitParamList(text, out)) return kGOk;
    host_.ScriptError(kMsgListFormat);
    return kGFail;
}
