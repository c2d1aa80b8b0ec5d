/*
 * Tracks resources by identifier, reporting a second creation or an unmatched release when it
 * happens and the leftovers on destruction. The state map remembers each identifier's last event,
 * while live_ counts events, so the two can differ: creating one identifier twice gives a count of
 * 2 but one entry in the list.
 */
#include "foundation/glib_if_debug.h"

#include "foundation/error_report.h"

namespace {
// "エラー" (error)
constexpr char kLeakCaption[] = "\x83\x47\x83\x89\x81\x5b";
// "インターフェイスリソースが二重に作成されました 0x%08x": the resource's id
constexpr char kCreatedTwice[] =
    "\x83\x43\x83\x93\x83\x5E\x81\x5B\x83\x74\x83\x46\x83\x43\x83\x58\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xAA"
    "\x93\xF1\x8F\x64\x82\xC9\x8D\xEC\x90\xAC\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD 0x%08x";
// "作成されていないインターフェイスリソースが解放されました 0x%08x": the resource's id
constexpr char kReleasedUncreated[] =
    "\x8D\xEC\x90\xAC\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x83\x43\x83\x93\x83\x5E\x81\x5B\x83\x74"
    "\x83\x46\x83\x43\x83\x58\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC"
    "\x82\xB5\x82\xBD 0x%08x";
}  // namespace

GLibIfDebug::~GLibIfDebug() {
    if (live_ >= 2) {
        std::string list = "DWORD breakpoint[]={\n";
        int written = 0;
        for (const auto& [id, state] : states_) {
            if (state != kCreated) continue;
            list += FormatToString("0x%08x,", id);
            // Breaks the line after every tenth identifier.
            if (++written % 10 == 0) list += "\n";
        }
        // The closing 0 is the same end mark that SetWatchList stops at.
        if (written > 0) list += "0 };\n";
        if (GetDebugSink().enabled) DebugOutput(list);
        ShowMessageBox(FormatToString("InterfaceResource Left:( %d )", live_), kLeakCaption, MessageBoxKind::Ok);
    }
    states_.clear();
    watch_.clear();
}

void GLibIfDebug::OnCreate(uint32_t id) {
    // A watched id is where a debugger breakpoint would go; nothing to do here.
    auto it = states_.find(id);
    if (it != states_.end() && it->second == kCreated)
        ReportError(kCreatedTwice, id);
    states_[id] = kCreated;
    ++live_;
}

void GLibIfDebug::OnRelease(uint32_t id) {
    auto it = states_.find(id);
    if (it == states_.end() || it->second != kCreated)
        ReportError(kReleasedUncreated, id);
    // The state and count change even after a report, so an unmatched release can take live_ below
    // zero.
    states_[id] = kReleased;
    --live_;
}

// Replaces the previous list; null just empties it, and 0 ends the list, so it cannot itself be
// watched.
void GLibIfDebug::SetWatchList(const uint32_t* ids) {
    watch_.clear();
    for (; ids && *ids != 0; ++ids) watch_[*ids] = 1;
}
