/*
 * Holds the script's flags and expands the defines in its text. Flags are integers under "flags/"
 * in the local or the global data, and FindFlagItem decides which of the two a name means for
 * GetFlag, SetFlag and FlagExists. InitVariables builds the local flags together with a second
 * set, localDefaults_, from which ResetLocalFlags later refills them. ChangeFlag reads, calculates
 * and writes back through the same lookup.
 */
#include <string>
#include <string_view>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

namespace {

std::string FlagPath(const char* name) { return std::string("flags/") + (name ? name : ""); }


// The value of a define: a String item "define/<name>" of the node, if there is one.
bool FindDefine(IGCDBNode* node, const std::string& name, std::string& value) {
    if (!node) return false;
    IGCDBData* data = node->FindData(("define/" + name).c_str());
    // An item of another type counts as no define, while an empty string is a valid one and puts
    // nothing in the text.
    if (!data || data->GetType() != kCDBString) return false;
    const char* text = static_cast<IGCDBDataString*>(data)->GetString();
    value = text ? text : "";
    return true;
}

}  // namespace

bool GLibScenario::DefineFlag(const char* name, bool local, int32_t value, bool overwrite) {
    const std::string path = FlagPath(name);
    IGCDBNode* node = local ? local_.Get() : global_.Get();
    if (node) {
        IGCDBDataLong* item = IGCDBNode::FindLongData(node, path.c_str());
        if (!item) (void)node->GetLongData(path.c_str())->SetValue(value);  // infallible
        else if (overwrite) (void)item->SetValue(value);  // infallible
    }
    // The default is written even when the flag exists and overwrite is false, so the current
    // value can stay as it is while the value a reset brings back changes.
    if (local && localDefaults_) (void)localDefaults_->GetLongData(path.c_str())->SetValue(value);  // infallible
    return true;
}

IGCDBDataLong* GLibScenario::FindFlagItem(const char* name) {
    const std::string path = FlagPath(name);
    IGCDBNode* first = local_.Get();
    IGCDBNode* second = global_.Get();
    // Local data is searched first, but a name starting with '$' looks in the global data first.
    // The '$' stays part of the path, and the other node is still tried when the first has no such
    // flag.
    if (name && name[0] == '$') std::swap(first, second);
    for (IGCDBNode* node : {first, second})
        if (IGCDBDataLong* item = node ? IGCDBNode::FindLongData(node, path.c_str()) : nullptr) return item;
    return nullptr;
}

bool GLibScenario::FlagExists(const char* name) { return FindFlagItem(name) != nullptr; }

int32_t GLibScenario::GetFlag(const char* name) {
    if (IGCDBDataLong* item = FindFlagItem(name)) return item->GetValue();
    LogScriptError(kMsgUndefinedFlag, name ? name : "");
    return 0;
}

GResult GLibScenario::SetFlag(const char* name, int32_t value) {
    IGCDBDataLong* item = FindFlagItem(name);
    if (!item) {
        ReportFormatted(kMsgUndefinedFlag, name ? name : "");
        return kGFail;
    }
    (void)item->SetValue(value);  // infallible
    return kGOk;
}

GLIB_SC_SEQ_RESULT GLibScenario::ChangeFlag(const char* command, const char* flag, FlagOp op, int32_t operand) {
    // On a division by zero or an overflow the flag keeps its old value, because nothing is
    // written before the result has been checked.
    const FlagOpResult result = ApplyFlagOp(op, GetFlag(flag), operand);
    if (result.error != FlagOpError::None) {
        LogScriptError(result.error == FlagOpError::DivideByZero ? kMsgFlagDivideByZero : kMsgFlagOverflow, command,
                       flag);
        return GLIB_SC_SEQ_ERROR;
    }
    // An undefined flag has been reported by GetFlag above and again by SetFlag.
    (void)SetFlag(flag, result.value);  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

GResult GLibScenario::ResetLocalFlags() {
    if (!local_) local_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    if (localDefaults_) (void)local_->CopyFrom(localDefaults_.Get());  // infallible
    return kGOk;
}

GResult GLibScenario::InitVariables() {
    localDefaults_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    local_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    // These two are defined before the table is looked at, so they exist even without declared
    // variables. As local flags they go into both local_ and localDefaults_.
    DefineFlag("%cmp_flag%", true, 0, true);
    DefineFlag("%jump%", true, 0, true);
    IGCDBNode* declared = table_ ? table_->GetNode("/variable/local") : nullptr;
    if (!declared) return kGOk;
    CDBDataIterator* it = declared->FirstData();
    while (IGCDBData* item = declared->NextData(it)) {
        if (item->GetType() == kCDBLong)
            DefineFlag(item->GetName(), true, static_cast<IGCDBDataLong*>(item)->GetValue(), true);
    }
    (void)declared->FreeDataIterator(it);  // infallible
    return kGOk;
}

// Each "<!name>" is replaced by its define: with x defined as 1, "a<!x>b" becomes "a1b". Inserted
// values are not searched again, so a reference inside a define stays as text. Blanks around the
// whole text and around each name are trimmed.
std::string GLibScenario::ReplaceDefines(const char* text) {
    const std::string trimmed = TrimString(text ? text : "");
    const std::string_view source(trimmed);
    std::string result;
    size_t pos = 0;
    while (pos < source.size()) {
        if (source.compare(pos, 2, "<!") != 0) {
            // The plain stretch up to the next reference goes over in one piece.
            const size_t start = pos;
            while (pos < source.size() && source.compare(pos, 2, "<!") != 0) pos = NextSjisChar(source, pos);
            result.append(source.substr(start, pos - start));
            continue;
        }
        pos += 2;
        // An unterminated reference takes the rest of the text as its name.
        size_t close = FindSjisChar(source, '>', pos);
        // For "<!x" the name is x, and pos then lands on the end of the text, not one past it,
        // which ends the loop.
        if (close == std::string_view::npos) close = source.size();
        const std::string name = TrimString(std::string(source.substr(pos, close - pos)));
        pos = close < source.size() ? close + 1 : close;
        std::string value;
        // A local define hides one of the same name in the table; a name found in neither puts
        // kMsgDefineMissing in the result.
        if (FindDefine(local_.Get(), name, value) || FindDefine(table_.Get(), name, value)) result += value;
        else result += kMsgDefineMissing;
    }
    return result;
}
