/*
 * Writes out the scenario's state and its script errors. DumpState prints the parts chosen by its
 * flags to a stream, and DumpToFile does the same into a file. LogScriptError formats its message
 * and passes it to ScriptErrorLog, which adds the script position and picks the outputs set by
 * SetErrorLog. ReportFormatted goes straight to ReportError, with no position and regardless of
 * those outputs.
 */
#include <cstdarg>
#include <string>

#include "foundation/error_report.h"
#include "foundation/file_stream.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

namespace {

void WriteText(IGStream* out, const std::string& text) {
    out->Write(text.data(), static_cast<uint32_t>(text.size()));
}

void DumpSection(IGStream* out, const char* heading, IGCDBNode* node) {
    // A part that does not exist is left out along with its heading.
    if (!node) return;
    WriteText(out, heading);
    node->Dump(out, 0);
}

}  // namespace

GResult GLibScenario::DumpState(IGStream* out, uint32_t flags) {
    if (!out) return kGFail;
    if (flags & kDumpCallStack) {
        WriteText(out, kMsgDumpSequence);
        // The title is read once from the local data, so the same chapter is printed for every
        // frame, not the one in which that frame was entered.
        const std::string chapter = FindCDBString(local_.Get(), "system/chaptor/title");
        int index = 0;
        for (const CallFrame& frame : callStack_) {
            // Frames are told apart by address, so only the last one on the stack is marked as
            // current, even if another holds equal values.
            const bool current = &frame == &callStack_.back();
            WriteText(out, FormatToString(current ? kMsgDumpCurrentFrame : kMsgDumpFrame, index++));
            WriteText(out, frame.label.key);
            WriteText(out, FormatToString(kMsgDumpLine, frame.line));
            WriteText(out, FormatToString(kMsgDumpChapter, chapter.c_str()));
        }
    }
    if (flags & kDumpPage) DumpSection(out, kMsgDumpPage, page_.page.Get());
    if (flags & kDumpPrevPage) DumpSection(out, kMsgDumpPrevPage, page_.previous.Get());
    if (flags & kDumpHistory) {
        WriteText(out, kMsgDumpHistory);
        // At most ten entries are written, numbered from [00] to [09] in the order history_ holds
        // them.
        for (size_t i = 0; i < history_.size() && i < 10; ++i) {
            IGCDBNode* entry = history_[i].Get();
            WriteText(out, FormatToString("[%02d]", static_cast<int>(i)) + FindCDBString(entry, "text/name") +
                               kFullWidthSpace + FindCDBString(entry, "text/text") + "\n");
        }
    }
    if (flags & kDumpLocal) DumpSection(out, kMsgDumpLocal, local_.Get());
    if (flags & kDumpGlobal) DumpSection(out, kMsgDumpGlobal, global_.Get());
    if (flags & kDumpTable) DumpSection(out, kMsgDumpTable, table_.Get());
    if (flags & kDumpSystem) DumpSection(out, kMsgDumpSystem, system_.Get());
    return kGOk;
}

GResult GLibScenario::DumpToFile(const char* path, uint32_t flags) {
    ref_ptr<GLibFileStream> file(new GLibFileStream());
    // A dump that cannot be written is a failure the caller can see.
    if (!path || !file->Open(path, "wb")) return kGFail;
    return DumpState(file.Get(), flags);
}

GResult GLibScenario::ScriptErrorLog(const char* text) {
    std::string entry;
    if (const CallFrame* frame = GetCurrentFrame()) {
        entry = frame->sheet ? FormatToString("[%s(%d):%d] ", frame->sheet->Name().c_str(), frame->row, frame->line)
                             : FormatToString("[memory(%d):%d] ", frame->row, frame->line);
    }
    entry += text ? text : "";
    if (errorLog_) WriteText(errorLog_.Get(), entry + "\r\n");
    if (showReports_) ReportError("%s", entry.c_str());
    // A modal box for every error is for authors' development builds; players get the log.
    if (!errorLog_ && !showReports_) scriptErrorFile_.Print("%s", entry.c_str());
    return kGOk;
}

void GLibScenario::LogScriptError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    (void)ScriptErrorLog(text.c_str());  // infallible
}

void GLibScenario::ReportFormatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    // The finished text is passed as an argument to "%s", so a percent sign in a sheet name or
    // script text is not read as a format again.
    ReportError("%s", text.c_str());
}

void GLibScenario::SetErrorLog(IGStream* stream, bool showReports) {
    // A null stream with showReports false sends later errors to scriptErrorFile_.
    errorLog_ = ref_ptr<IGStream>(stream);
    showReports_ = showReports;
}
