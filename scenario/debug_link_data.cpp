/*
 * Recognises a debug link message by its two markers and turns it into one DebugCommand. The
 * parser strips the start marker and then the command word from its view, so each test looks at
 * what the one before it left. Sheet text goes on to CollectSheet, which stops at the sheet's own
 * "end" line; only IsDebugDataMessage looks for the closing marker.
 */
#include "scenario/debug_link_data.h"

#include "foundation/sjis.h"
#include "scenario/plain_number.h"

namespace {

constexpr std::string_view kBegin = "###AVG_DEBUG_EXCEL_DATA_BEGIN###";
constexpr std::string_view kEnd = "###AVG_DEBUG_EXCEL_DATA_END###";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kExecThis = "exec_this\r\n";
constexpr std::string_view kSheetBegin = "begin\r\n";
constexpr std::string_view kSheetEnd = "end\r\n";
constexpr std::string_view kExecFrom = "exec_from,";

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The rows between "begin" and a line that is "end" (in any case): every run of line
// breaks becomes one "\r\n".
DebugCommand CollectSheet(std::string_view text) {
    DebugCommand command;
    size_t pos = 0;
    bool lineStart = true;
    for (;;) {
        // The line break is part of the match: "END\r\n" at a line start closes the sheet, while
        // "end,1" is copied as a row.
        if (lineStart && EqualsNoCaseSjis(text.substr(pos, kSheetEnd.size()), kSheetEnd)) {
            command.kind = DebugCommand::Kind::kExecThis;
            return command;
        }
        if (pos >= text.size()) {
            command.kind = DebugCommand::Kind::kSheetError;
            command.errorCase = 1;
            return command;
        }
        // For example "a\r\n\r\n\nb" is stored as "a\r\nb".
        if (IsLineBreak(text[pos])) {
            while (pos < text.size() && IsLineBreak(text[pos])) ++pos;
            command.sheetText += kLineEnd;
            lineStart = true;
            continue;
        }
        const size_t size = SjisCharSize(text, pos);
        command.sheetText.append(text.substr(pos, size));
        pos += size;
        lineStart = false;
    }
}

}  // namespace

bool IsDebugDataMessage(std::string_view text) {
    if (!text.starts_with(kBegin)) return false;
    for (size_t pos = kBegin.size(); pos < text.size(); pos = NextSjisChar(text, pos))
        if (text.substr(pos).starts_with(kEnd)) return true;
    return false;
}

DebugCommand ParseDebugData(std::string_view text) {
    DebugCommand command;
    if (!text.starts_with(kBegin) || !text.substr(kBegin.size()).starts_with(kLineEnd)) {
        command.kind = DebugCommand::Kind::kMalformed;
        return command;
    }
    text.remove_prefix(kBegin.size() + kLineEnd.size());
    if (text.starts_with(kExecThis)) {
        text.remove_prefix(kExecThis.size());
        if (!text.starts_with(kSheetBegin)) {
            // errorCase keeps its default 0 here, which tells a missing "begin" from a missing
            // "end".
            command.kind = DebugCommand::Kind::kSheetError;
            return command;
        }
        // The view still holds the end marker. With no "end" line before it, the marker is copied
        // like a row until the text runs out, and the result is errorCase 1.
        return CollectSheet(text.substr(kSheetBegin.size()));
    }
    if (text.starts_with(kExecFrom)) {
        text.remove_prefix(kExecFrom.size());
        const size_t comma = FindSjisChar(text, ',');
        command.kind = DebugCommand::Kind::kExecFrom;
        // Without a comma the length is npos: the whole rest becomes the name and row stays 0.
        command.sheetName = std::string(text.substr(0, comma));
        if (comma != std::string_view::npos) command.row = PlainNumber(std::string(text.substr(comma + 1)).c_str());
        return command;
    }
    return command;
}
