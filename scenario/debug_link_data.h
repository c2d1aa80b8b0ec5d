#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The messages of the debug link, in the program's code page: a start marker, one
// command and, somewhere after it, an end marker.

// The most a message may hold; a larger one is refused unread.
inline constexpr size_t kDebugDataMaxBytes = size_t(4) << 20;

// The link's answer to a message it took; any other answer says why it refused one.
inline constexpr char kDebugDataAccepted[] = "accepted";

// Whether the link takes a message: it starts with the start marker and the end marker
// follows it (found character by character, so a trail byte never starts it).
bool IsDebugDataMessage(std::string_view text);

// What a taken message asks for.
struct DebugCommand {
    enum class Kind {
        kMalformed,   // the start marker is not followed by a line end
        kSheetError,  // "exec_this" without "begin" (errorCase 0) or without "end" (1)
        kExecThis,    // play sheetText as a sheet of its own
        kExecFrom,    // play the sheet named sheetName from the row numbered row (the header is 1)
        kInvalid,     // any other command
    };
    Kind kind = Kind::kInvalid;
    int32_t errorCase = 0;
    std::string sheetText;  // its rows, each ending in "\r\n"; empty lines are gone
    std::string sheetName;
    int32_t row = 0;
};
DebugCommand ParseDebugData(std::string_view text);
