#include "foundation/glib_if_debug.h"

#include "foundation/error_report.h"

namespace {
// "エラー" (error)
constexpr char kLeakCaption[] = "\x83\x47\x83\x89\x81\x5b";
}  // namespace

GLibIfDebug::~GLibIfDebug() {
    if (live_ >= 2) {
        std::string list = "DWORD breakpoint[]={\n";
        int written = 0;
        for (const auto& [id, state] : states_) {
            if (state != kCreated) continue;
            list += FormatToString("0x%08x,", id);
            if (++written % 10 == 0) list += "\n";
        }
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
        ReportError("Interface resource 0x%08x was created twice.", id);
    states_[id] = kCreated;
    ++live_;
}

void GLibIfDebug::OnRelease(uint32_t id) {
    auto it = states_.find(id);
    if (it == states_.end() || it->second != kCreated)
        ReportError("Interface resource 0x%08x was released without being created.", id);
    states_[id] = kReleased;
    --live_;
}

void GLibIfDebug::SetWatchList(const uint32_t* ids) {
    watch_.clear();
    for (; ids && *ids != 0; ++ids) watch_[*ids] = 1;
}
