// Any bytes as a debug link message: taking it and reading its command never fails the
// program, and the sheet of an "exec_this" is whole rows with no empty line among them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/sjis.h"
#include "scenario/debug_link_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)IsDebugDataMessage(text);
    const DebugCommand command = ParseDebugData(text);
    if (command.kind != DebugCommand::Kind::kExecThis) return 0;
    const std::string& rows = command.sheetText;
    if (rows.find("\r\n\r\n") != std::string::npos) std::abort();
    // Line ends are "\r\n" and nothing else; a double-byte character is copied whole,
    // whatever its second byte.
    for (size_t i = 0; i < rows.size(); i += SjisCharSize(rows, i)) {
        if (rows[i] == '\r' && (i + 1 == rows.size() || rows[i + 1] != '\n')) std::abort();
        if (rows[i] == '\r') ++i;
        else if (rows[i] == '\n') std::abort();
    }
    return 0;
}
