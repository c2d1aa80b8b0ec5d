/*
 * Wraps the parsers for command lines and markup tags so that a format error goes to the script
 * log, while the result code passes to the caller unchanged.
 */
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

GResult GLibScenario::ParseCommand(const char* text, SequenceCommand& out) {
    const GResult result = ParseCommandLine(text, out);
    // Other failures are returned without a log entry.
    if (result == kGFormatError) LogScriptError(kMsgCommandFormat, text);
    return result;
}

GResult GLibScenario::ParseTag(const char* text, std::vector<MarkupTag>& out) {
    int32_t error = 0;
    const GResult result = ParseMarkupTags(text, out, error);
    if (result == kGFormatError) LogScriptError(kMsgTagFormat, static_cast<int>(error));
    return result;
}
