/*
 * Keeps the page's continual effects, one node per name under "effect/continual", and drops them
 * once the script has left the place they belong to. That place is the run depth, call stack level
 * and enclosing label stored in the effect's "sys" items. ContinueContinualEffect marks an effect
 * to outlive one such departure, and ExpireContinualEffects uses up the mark.
 */
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"

namespace {

std::string EffectPath(const char* name) { return std::string("effect/continual/") + (name ? name : ""); }

}  // namespace

GResult GLibScenario::AddContinualEffect(const char* name, IGCDBNode* effect) {
    if (!page_.page) return kGFail;
    (void)RemoveContinualEffect(name);  // infallible
    IGCDBNode* node = page_.page->GetOrCreateNode(EffectPath(name).c_str());
    return effect ? node->CopyFrom(effect) : kGOk;
}

GResult GLibScenario::RemoveContinualEffect(const char* name) {
    if (page_.page) (void)page_.page->RemoveNode(EffectPath(name).c_str());  // optional
    return kGOk;
}

GResult GLibScenario::ContinueContinualEffect(const char* name) {
    IGCDBNode* effect = page_.page ? page_.page->GetNode(EffectPath(name).c_str()) : nullptr;
    if (effect) (void)effect->GetLongData("sys/continual")->SetValue(1);  // infallible
    return kGOk;
}

void GLibScenario::ExpireContinualEffects() {
    if (!page_.page) return;
    const auto depth = static_cast<uint32_t>(callStack_.size());
    const int32_t runDepth = runDepth_;
    const CallFrame* frame = GetCurrentFrame();
    // Without a frame the place is the empty depth with no enclosing label.
    const std::string enclosing = frame ? frame->label.enclosing : std::string();

    IGCDBNode* continual = page_.page->GetOrCreateNode("effect/continual");
    std::vector<std::string> expired;
    CDBChildIterator* it = continual->FirstChild();
    while (IGCDBNode* effect = continual->NextChild(it)) {
        if (FindCDBLong(effect, "sys/exec_count") != runDepth) continue;
        const auto level = static_cast<uint32_t>(FindCDBLong(effect, "sys/stack_level"));
        // At depth 2, an effect of level 3 is due, one of level 2 is due only under another label,
        // and one of level 1 stays.
        const bool due = level > depth || (level == depth && FindCDBString(effect, "sys/label") != enclosing);
        if (!due) continue;
        // An unmarked effect is dropped. A marked one loses its mark and is moved to the current
        // place, so it is due again when that is left.
        if (FindCDBLong(effect, "sys/continual") == 0) {
            expired.emplace_back(effect->GetName());
            continue;
        }
        (void)effect->GetLongData("sys/continual")->SetValue(0);  // infallible
        (void)effect->GetLongData("sys/stack_level")->SetValue(static_cast<int32_t>(depth));  // infallible
        (void)effect->GetLongData("sys/exec_count")->SetValue(runDepth);  // infallible
        (void)effect->GetStringData("sys/label")->SetString(enclosing.c_str());  // infallible
    }
    (void)continual->FreeChildIterator(it);  // infallible
    // Names are collected during the walk and deleted after it, so the iterator does not have
    // nodes removed from under it.
    for (const std::string& name : expired) (void)continual->DeleteChild(name.c_str());  // infallible
}
